#pragma once

#include <QWidget>

#include <functional>

namespace zendor {

// A widget whose whole rectangle, empty space included, reacts to a tap (a click released
// inside it). It is a Tab stop that Enter and Space activate, and it is named by its own texts
// unless given an accessible name.
class TapArea : public QWidget {
    Q_OBJECT
public:
    explicit TapArea(std::function<void()> onTap, QWidget* parent = nullptr);

    void tap() { onTap_(); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    std::function<void()> onTap_;
    bool pressed_ = false;
};

} // namespace zendor
