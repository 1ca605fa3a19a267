#pragma once

#include <QWidget>

namespace zendor {

// A rounded outline over a control while the keyboard has brought the focus to it (Tab, a
// shortcut, or the focus moved for a user on the keyboard: a page opened with Enter, a row
// deleted with Delete) or a key has reached it. It lies above the control's own children (a card filling the control
// would hide a ring the control painted itself) and lets the mouse through. Its two lines take
// the theme's focus colours. The shared buttons and rows attach one with their own radius;
// any other control that takes Tab gets one with the default radius when it first takes the
// focus, so no control shows its focus in a way of its own.
class FocusRing : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kDefaultRadius = 8;

    static FocusRing* attach(QWidget& control, qreal radius);

    // Whether the last thing the user did was on the keyboard (a key), not the pointer.
    static bool keyboardInUse();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    FocusRing(QWidget& control, qreal radius);

    QWidget& control_;
    const qreal radius_;
};

} // namespace zendor
