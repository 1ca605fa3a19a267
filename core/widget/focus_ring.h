#pragma once

#include <QWidget>

namespace zendor {

// A rounded outline over a control while the keyboard has brought the focus to it. It lies
// above the control's own children (a card filling the control would hide a ring the control
// painted itself) and lets the mouse through.
class FocusRing : public QWidget {
    Q_OBJECT
public:
    static FocusRing* attach(QWidget& control, qreal radius);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    FocusRing(QWidget& control, qreal radius);

    QWidget& control_;
    const qreal radius_;
};

} // namespace zendor
