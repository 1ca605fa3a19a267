#pragma once

#include <QAbstractButton>

#include <functional>

namespace zendor::home {

// A shortcut of the dashboard: the icon at 32 × 32 with its title centred 16 px below. A press
// shades it with corner radius 10; Space and Enter tap it.
class DashboardTile : public QAbstractButton {
    Q_OBJECT
public:
    DashboardTile(const QString& title, const QString& icon, std::function<void()> onTap, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The dashboard's package search: it looks like a filled search field but cannot be typed
// into; a tap (Space, Enter) opens the package search page.
class DashboardSearchEntry : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kMaxHeight = 48;

    DashboardSearchEntry(const QString& hint, std::function<void()> onTap, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace zendor::home
