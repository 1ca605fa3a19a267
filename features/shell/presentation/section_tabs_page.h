#pragma once

#include "core/base/service_locator.h"
#include "core/base/widget_clock.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <array>

namespace zendor {
class PageView;
class RouteScope;
} // namespace zendor

namespace zendor::shell {

class PillTabBar;

// A tab: its label, and the route whose page is its body (built in the section's scope).
struct SectionTab {
    QString label;
    QString bodyRoute;
};

struct SectionLayout {
    std::array<SectionTab, 2> tabs;
    int tabBarWidth = 200;
    QString backgroundPicture;
    // From -1 (top) to 1 (bottom); the picture is always centred horizontally.
    double backgroundAlignment = 1.0;
};

// A section of the main shell: the pill tab bar over two bodies that a tap or a swipe
// switches, on a faint picture. Its controllers live in its own scope and close with it.
class SectionTabsPage : public QWidget {
    Q_OBJECT
public:
    static constexpr double kBackgroundOpacity = 0.05;

    SectionTabsPage(SectionLayout layout, ServiceLocator& locator, WidgetClock& clock, QWidget* parent = nullptr);

    PillTabBar* tabBar() const { return tabBar_; }
    PageView* pages() const { return pages_; }
    QWidget* body(int index) const;
    int currentTab() const;

    // Where the picture lies in a page of `area`.
    static QRect backgroundRect(const QRect& area, const QSize& picture, double alignment);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    RouteScope* scope_;
    PillTabBar* tabBar_;
    PageView* pages_;
    QPixmap background_;
    double backgroundAlignment_;
};

} // namespace zendor::shell
