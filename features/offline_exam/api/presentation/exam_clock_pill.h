#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

namespace zendor {
struct AppColors;
} // namespace zendor

namespace zendor::offline_exam {

// The clock's colour: red in the last 3 minutes, yellow in the 2 before, else the primary
// colour. Without a value, and for an untimed exam (which counts up), the foreground colour.
QColor examClockColor(std::optional<qint64> seconds, bool timed, const AppColors& colors);

// The exam clock: a pill with the time drawn as an outlined text in the clock colour.
class ExamClockPill : public QWidget {
    Q_OBJECT
public:
    static constexpr double kOutlineWidth = 1.3;

    explicit ExamClockPill(bool timed, QWidget* parent = nullptr);

    void setTime(const std::optional<QString>& time, std::optional<qint64> seconds);
    QString time() const { return time_; }
    QColor clockColor();
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const bool timed_;
    QString time_;
    std::optional<qint64> seconds_;
};

} // namespace zendor::offline_exam
