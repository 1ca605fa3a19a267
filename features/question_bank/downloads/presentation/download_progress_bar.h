#pragma once

#include <QString>
#include <QWidget>

#include <optional>

namespace zendor::question_bank {

// The download dialog's bar: 50 high, across the bottom of the dialog with its lower corners
// curved like the dialog's, filled from the leading edge, the progress text centred on it.
class DownloadProgressBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 50;

    explicit DownloadProgressBar(int cornerRadius, QWidget* parent = nullptr);

    // The share the text stands for: "37%" gives 0.37. No text, or one without a number
    // before "%", gives a full bar (1.0); the share is kept within 0 to 1.
    static double fractionOf(const std::optional<QString>& progressText);

    void setProgressText(const std::optional<QString>& progressText);
    double fraction() const { return fractionOf(progressText_); }
    QString shownText() const { return progressText_.value_or(QString()); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const int cornerRadius_;
    std::optional<QString> progressText_;
};

} // namespace zendor::question_bank
