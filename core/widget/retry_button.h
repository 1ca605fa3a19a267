#pragma once

#include <QAbstractButton>

#include <functional>

namespace zendor {

inline const QString kRetryText = QStringLiteral("تلاش مجدد");

// A flat button: the refresh icon in foreground, a 6-pixel gap and "تلاش مجدد" in px15.
class RetryButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit RetryButton(std::function<void()> onPressed, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace zendor
