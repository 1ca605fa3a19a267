#pragma once

#include <QAbstractButton>

#include <functional>

namespace zendor {

// A flat text button: a 24-pixel icon in foreground, a 6-pixel gap and the text in px15; a
// press shades it lightly.
class IconTextButton : public QAbstractButton {
    Q_OBJECT
public:
    IconTextButton(const QString& iconAsset, const QString& text, std::function<void()> onPressed,
                   QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace zendor
