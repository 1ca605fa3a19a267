/*
 * Declares the page where an offline exam is put together. It shares the controller with its own
 * coroutines, which may outlast the page, and keeps the typed texts in its widgets until start.
 * Rows are found by course or package id through two maps that showCourseList maintains.
 */
#pragma once

#include "core/base/guarded_task.h"
#include "core/utils/debouncer.h"
#include "features/offline_exam/domain/course_selection.h"
#include "features/offline_exam/presentation/create_offline_exam_state.h"

#include <QWidget>

#include <map>
#include <memory>

class QCheckBox;
class QRadioButton;
class QVBoxLayout;

namespace zendor {
class AppTextField;
class AppUtil;
class PrimaryButton;
} // namespace zendor

namespace zendor::offline_exam {

class CreateOfflineExamController;
class ExamCourseSettingsRow;
class ExamPackageRangeRow;

// "ساخت آزمون آفلاین": the tester, the duration, the negative point, coefficients and the
// courses and packages that go into the exam.
class CreateOfflineExamPage : public QWidget {
    Q_OBJECT
public:
    // The clock is kept by reference and passed on to rows made later, so it must outlive the
    // page.
    CreateOfflineExamPage(std::shared_ptr<CreateOfflineExamController> controller,
                          std::optional<CourseSelections> selections, std::optional<QString> majorLabel,
                          std::shared_ptr<AppUtil> appUtil, WidgetClock& clock = WidgetClock::system(),
                          QWidget* parent = nullptr);
    ~CreateOfflineExamPage() override;

    AppTextField* nameField() const { return name_; }
    AppTextField* durationField() const { return duration_; }
    AppTextField* negativePointField() const { return negativePoint_; }
    QRadioButton* timedButton() const { return timed_; }
    QRadioButton* untimedButton() const { return untimed_; }
    QCheckBox* coefficientBox() const { return coefficients_; }
    // Null when the id has no row, for instance before the counts are loaded, as the first rows
    // are made after that.
    ExamCourseSettingsRow* courseRow(qint64 courseId) const;
    ExamPackageRangeRow* packageRow(qint64 packageId) const;
    void start();

private:
    GuardedTask<void> loadCounts(std::optional<CourseSelections> selections);
    GuardedTask<void> startExam();
    void onState(const CreateOfflineExamState& state);
    void showDuration();
    void showCourseList();
    void settlePending();
    void normaliseDuration();
    void normaliseNegativePoint();

    // Shared, because a count or a build still running holds its own copy after the page closes.
    std::shared_ptr<CreateOfflineExamController> controller_;
    std::optional<QString> majorLabel_;
    std::shared_ptr<AppUtil> appUtil_;
    WidgetClock& clock_;
    AppTextField* name_ = nullptr;
    AppTextField* duration_ = nullptr;
    AppTextField* negativePoint_ = nullptr;
    QRadioButton* timed_ = nullptr;
    QRadioButton* untimed_ = nullptr;
    QCheckBox* coefficients_ = nullptr;
    QVBoxLayout* courseList_ = nullptr;
    // The maps only point at the rows; the list widget is their parent and owns them.
    std::map<qint64, ExamCourseSettingsRow*> courseRows_;
    std::map<qint64, ExamPackageRangeRow*> packageRows_;
    Debouncer durationDebounce_;
    Debouncer negativePointDebounce_;
    // Set while the page itself writes to a field, so that the change handlers do not take the new
    // text for typing and start a pause.
    bool writing_ = false;
};

} // namespace zendor::offline_exam
