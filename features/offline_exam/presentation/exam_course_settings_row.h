#pragma once

#include "core/utils/debouncer.h"

#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;

namespace zendor {
class AppTextField;
class WidgetClock;
} // namespace zendor

namespace zendor::offline_exam {

// What the builder gives a course row; a change is applied with setInputs.
struct ExamCourseRowInputs {
    bool ticked = false;
    bool coefficientsShown = false;
    std::optional<QString> title;
    std::optional<qint64> count;
};

struct ExamCourseRowCallbacks {
    std::function<void(bool)> tickedChanged;
    std::function<void(const QString&)> coefficientChanged;
    std::function<void(const QString&)> randomCountChanged;
};

// One course of the builder: its tick, its coefficient (1..7) and, while ticked, how
// many of its questions to draw (1..count; an empty field means all of them).
class ExamCourseSettingsRow : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds randomCountDelay{500};

    ExamCourseSettingsRow(ExamCourseRowInputs inputs, ExamCourseRowCallbacks callbacks,
                          WidgetClock& clock = WidgetClock::system(), QWidget* parent = nullptr);

    void setInputs(ExamCourseRowInputs inputs);

    QCheckBox* checkBox() const { return check_; }
    AppTextField* coefficientField() const { return coefficient_; }
    AppTextField* randomCountField() const { return randomCount_; }
    // Runs the pending normalisations now, as "شروع" needs settled values.
    void settlePending();

private:
    void applyInputs();
    void normaliseCoefficient();
    void normaliseRandomCount();
    void reportRandomCount();
    QString randomCountLabel() const;

    ExamCourseRowInputs inputs_;
    ExamCourseRowCallbacks callbacks_;
    QCheckBox* check_ = nullptr;
    AppTextField* coefficient_ = nullptr;
    AppTextField* randomCount_ = nullptr;
    Debouncer coefficientDebounce_;
    Debouncer randomCountDebounce_;
    bool writing_ = false; // our own writes into a field are no edits
};

} // namespace zendor::offline_exam
