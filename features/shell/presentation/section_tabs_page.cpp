/*
 * Stacks a two-tab bar over a page view and paints a faint picture behind them. A tap travels from
 * the bar to an animated page change, and the page view's signal travels back to the bar, so the
 * selected tab follows the pages. Both bodies are built in the constructor and share one scope.
 */
#include "features/shell/presentation/section_tabs_page.h"

#include "core/widget/page_view.h"
#include "core/widget/route_scope.h"
#include "core/widget/svg_icon.h"
#include "core/widget/theme/app_spacing.h"
#include "features/shell/presentation/pill_tab_bar.h"
#include "features/shell/presentation/section_body.h"

#include <QPainter>
#include <QVBoxLayout>

namespace zendor::shell {
namespace {

constexpr int kTabBarTopGap = 12;
constexpr int kTabBarBottomGap = 8;
constexpr std::chrono::milliseconds kTabSwitchDuration{300};

QStringList labelsOf(const SectionLayout& layout)
{
    return {layout.tabs[0].label, layout.tabs[1].label};
}

} // namespace

SectionTabsPage::SectionTabsPage(SectionLayout layout, ServiceLocator& locator, WidgetClock& clock, QWidget* parent)
    : QWidget(parent),
      scope_(new RouteScope(locator, this)),
      tabBar_(new PillTabBar(labelsOf(layout), layout.tabBarWidth, this)),
      pages_(new PageView(clock, this)),
      background_(assetResourcePath(layout.backgroundPicture)),
      backgroundAlignment_(layout.backgroundAlignment)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Spacing::none, kTabBarTopGap, Spacing::none, Spacing::none);
    column->setSpacing(kTabBarBottomGap);
    column->addWidget(tabBar_, 0, Qt::AlignHCenter);
    column->addWidget(pages_, 1);
    // Pages are added in tab order because the handlers below use the tab index as the page index.
    for (const SectionTab& tab : layout.tabs)
        pages_->addPage(sectionBody(tab.bodyRoute, *scope_));

    connect(tabBar_, &PillTabBar::tabTapped, this,
            [this](int index) { pages_->animateToPage(index, kTabSwitchDuration, QEasingCurve::InOutCubic); });
    // The return path sets the bar from the page view, which covers page changes that did not
    // begin with a tap.
    connect(pages_, &PageView::pageChanged, tabBar_, &PillTabBar::setCurrentIndex);
}

QWidget* SectionTabsPage::body(int index) const
{
    return pages_->livePage(index);
}

int SectionTabsPage::currentTab() const
{
    return pages_->currentPage();
}

QRect SectionTabsPage::backgroundRect(const QRect& area, const QSize& picture, double alignment)
{
    const int x = area.left() + (area.width() - picture.width()) / 2;
    // The alignment shares out the spare height. With an area 800 high and a picture 200 high, 600
    // is spare: alignment 0 gives 300, 0.5 gives 450 and 1 gives 600. A picture taller than the
    // area makes the spare height negative, so at 1 its top is cut off.
    const int y = area.top() + static_cast<int>((area.height() - picture.height()) * (alignment + 1) / 2);
    return {QPoint(x, y), picture};
}

void SectionTabsPage::paintEvent(QPaintEvent*)
{
    // Without a picture the page simply has no background drawing.
    if (background_.isNull())
        return;
    QPainter painter(this);
    painter.setOpacity(kBackgroundOpacity);
    const QSize size = background_.deviceIndependentSize().toSize();
    painter.drawPixmap(backgroundRect(rect(), size, backgroundAlignment_), background_);
}

} // namespace zendor::shell

#include "moc_section_tabs_page.cpp"
