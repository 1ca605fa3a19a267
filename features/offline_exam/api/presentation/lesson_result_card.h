#pragma once

#include "features/offline_exam/api/data/offline_exam_records.h"

#include <QWidget>

#include <memory>

namespace zendor {
class TextLabel;
} // namespace zendor

namespace zendor::offline_exam {

// A rounded panel in the neutral colour, the shape of the result cards.
class ResultCardFrame : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCornerRadius = 15;
    static constexpr int kPadding = 12;

    explicit ResultCardFrame(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A label and value pair in one row, the value after the label.
QWidget* labelledValue(const QString& label, const QString& value, QWidget* parent);
// A percent score laid out left to right ("% 43.75"), whatever the page's direction.
TextLabel* percentScoreLabel(std::optional<double> score, bool boldRed, QWidget* parent);

// One lesson's result: its name (and balance, when it has one), the count, weight and score,
// then the correct, wrong and unanswered counts.
class LessonResultCard : public ResultCardFrame {
    Q_OBJECT
public:
    explicit LessonResultCard(const std::shared_ptr<OfflineExamLessonModel>& lesson, QWidget* parent = nullptr);
};

} // namespace zendor::offline_exam
