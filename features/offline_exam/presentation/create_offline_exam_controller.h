#pragma once

#include "core/base/guarded_task.h"
#include "core/base/state_holder.h"
#include "features/offline_exam/api/data/offline_exam_records.h"
#include "features/offline_exam/data/exam_question_source.h"
#include "features/offline_exam/domain/course_selection.h"
#include "features/offline_exam/presentation/create_offline_exam_state.h"
#include "features/offline_exam/presentation/exam_settings.h"

#include <algorithm>
#include <map>
#include <random>
#include <vector>

namespace zendor::offline_exam {

// Shuffles uniformly with `random` and keeps the first n (none below 0, all above the size).
template <class T>
std::vector<T> pickRandomQuestions(std::vector<T> list, qint64 n, std::mt19937_64& random)
{
    std::shuffle(list.begin(), list.end(), random);
    list.resize(std::size_t(std::clamp<qint64>(n, 0, qint64(list.size()))));
    return list;
}

// The texts of the builder's own fields when "شروع" is pressed.
struct OfflineExamForm {
    QString testerName;
    QString duration;
    QString negativePoint;
    std::optional<QString> majorLabel;
};

// What a press of "شروع" gave: a message to show, the exam to open, or neither while
// an earlier press is still building.
struct OfflineExamStart {
    std::optional<QString> message;
    OfflineExamResultPtr exam;
};

// The builder of an offline exam from the courses chosen in step one.
class CreateOfflineExamController : public Controller<CreateOfflineExamState> {
    Q_OBJECT
public:
    explicit CreateOfflineExamController(question_bank::LocalDataSource& localDataSource);

    // Remembers the selections and writes every course's and package's "count".
    GuardedTask<void> initQuestionCounts(std::optional<CourseSelections> selections);

    void setExamDuration(const QString& kind);
    void setCourseWeightEnabled(bool enabled);
    void selectExamCourse(bool ticked, question_bank::OptionalId courseId);
    void selectExamPackage(bool ticked, question_bank::OptionalId packageId);
    void setCourseSetting(qint64 courseId, const std::optional<QString>& value, const QString& key);
    void setPackageSetting(qint64 packageId, const std::optional<QString>& value, const QString& key);
    void clearCourseSettings(qint64 courseId);
    void clearPackageSettings(qint64 packageId);
    void removeAllWeights();
    // Yes when a listed course has no coefficient.
    bool hasCourseWithoutWeight() const;

    // The checks in order (the last: every ticked course and package has questions, their
    // number known), then the build; a second press during a build is ignored.
    GuardedTask<OfflineExamStart> startOfflineExam(OfflineExamForm form);
    GuardedTask<OfflineExamResultPtr> buildOfflineExam(std::optional<qint64> duration,
                                                       std::optional<QString> majorLabel, qint64 negativePoint,
                                                       QString testerName);

    const std::optional<CourseSelections>& selections() const { return selections_; }
    const ExamSettingsById& courseSettings() const { return courseSettings_; }
    const ExamSettingsById& packageSettings() const { return packageSettings_; }
    // A key's value read as a whole number, none when absent or not one.
    static std::optional<qint64> settingNumber(const ExamSettings* settings, const QString& key);
    bool isBuilding() const { return building_; }

    // Tests fix the draws; by default they come from an unseeded source.
    void seedRandom(std::uint64_t seed) { random_.seed(seed); }

private:
    GuardedTask<void> addCourseQuestions(qint64 courseId, OfflineExamResultPtr exam);
    GuardedTask<void> addPackageQuestions(qint64 packageId, OfflineExamResultPtr exam);
    GuardedTask<OfflineExamItems> wrapQuestions(std::vector<question_bank::TestItemData> rows,
                                                question_bank::OptionalTitle courseName);
    std::optional<QString> firstFailedCheck(const OfflineExamForm& form) const;
    std::optional<QString> choiceWithoutQuestions() const;
    question_bank::OptionalTitle courseTitle(qint64 courseId) const;
    question_bank::OptionalTitle packageTitle(qint64 packageId) const;

    ExamQuestionSource questions_;
    std::optional<CourseSelections> selections_;
    ExamSettingsById courseSettings_;
    ExamSettingsById packageSettings_;
    std::mt19937_64 random_{std::random_device{}()};
    bool building_ = false;
};

} // namespace zendor::offline_exam
