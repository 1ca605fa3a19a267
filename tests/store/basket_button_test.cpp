// The basket every store page puts at the end of its app bar: the count badge lies over the
// icon and wholly inside the window, in both directions.
#include "core/widget/custom_app_bar.h"
#include "core/widget/icon_button.h"
#include "core/widget/text_label.h"
#include "features/store/api/presentation/basket_button.h"
#include "tests/test_support/eventually.h"
#include "tests/widget/widget_fixture.h"

#include <QAccessible>
#include <QLabel>
#include <QVBoxLayout>

namespace zendor::test {
using namespace zendor::store;
namespace {

// Places the basket in a real app bar at the top of the window, where a badge on the icon's corner
// comes close to the window's edges.
class BasketButtonTest : public WidgetFixture {
protected:
    BasketButton& basketInAppBar(Qt::LayoutDirection direction)
    {
        // Set before the page is built, so that the new widgets inherit the direction.
        window().setLayoutDirection(direction);
        auto* page = new QWidget(&window());
        page->setGeometry(window().rect());
        auto* column = new QVBoxLayout(page);
        // Without margins the bar touches the window's edges, so a badge that sticks out too far
        // really leaves the window.
        column->setContentsMargins(0, 0, 0, 0);
        auto* basket = new BasketButton({});
        column->addWidget(new CustomAppBar(
            {.title = new TextLabel(QStringLiteral("بسته ها"), [](const AppTextStyles& s) { return s.px16; }),
             .action = basket},
            page));
        column->addStretch(1);
        page->show();
        runPostedEvents();
        return *basket;
    }
};

TEST_F(BasketButtonTest, TheBadgeSitsOnTheIconInsideTheWindow)
{
    // Zero, a negative count and no count must all hide the badge and drop the number from the
    // accessible name.
    const struct {
        std::optional<int> rows;
        bool shown;
        QString name;
    } counts[] = {
        {1, true, QStringLiteral("سبد خرید، 1")},
        {12, true, QStringLiteral("سبد خرید، 12")},
        {0, false, QStringLiteral("سبد خرید")},
        {-3, false, QStringLiteral("سبد خرید")},
        {std::nullopt, false, QStringLiteral("سبد خرید")},
    };
    for (const Qt::LayoutDirection direction : {Qt::RightToLeft, Qt::LeftToRight}) {
        BasketButton& basket = basketInAppBar(direction);
        for (const auto& c : counts) {
            SCOPED_TRACE(std::to_string(c.rows.value_or(-99)) + (direction == Qt::RightToLeft ? " rtl" : " ltr"));
            // One basket goes through the counts in turn, so the step from 12 to 0 also proves
            // that a visible badge is hidden again.
            basket.showCount(CartCount(c.rows));
            runPostedEvents();
            EXPECT_EQ(QAccessible::queryAccessibleInterface(basket.button())->text(QAccessible::Name), c.name);
            ASSERT_EQ(basket.badge()->isVisible(), c.shown);
            if (!c.shown)
                continue;
            const QRect badge(basket.badge()->mapTo(&window(), QPoint(0, 0)), basket.badge()->size());
            // The icon's rectangle is relative to the basket. With the basket at (10, 8), an icon
            // at (12, 12) moves to (22, 20) and can be compared with the badge in window
            // coordinates.
            const QRect icon = basket.iconRect().translated(basket.mapTo(&window(), QPoint(0, 0)));
            EXPECT_TRUE(badge.intersects(icon)) << "over the icon";
            EXPECT_TRUE(window().rect().contains(badge)) << "wholly in the window";
            // Qt clips a child widget to its parent, so a badge reaching beyond the basket would
            // be cut off even inside the window.
            EXPECT_TRUE(basket.rect().contains(QRect(basket.badge()->pos(), badge.size()))) << "inside the basket";
            EXPECT_GE(badge.width(), basket.badge()->fontMetrics().horizontalAdvance(basket.badge()->text()))
                << "the count fits";
            EXPECT_NE(badge.center(), icon.center()) << "at a corner, not hiding the icon";
        }
    }
}

} // namespace
} // namespace zendor::test
