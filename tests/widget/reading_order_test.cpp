// Tab in a dialog laid out right to left goes by what the user reads, whatever order its
// widgets were made in.
#include "core/widget/dialog_route.h"
#include "core/widget/overlay_host.h"
#include "core/widget/rounded_panel.h"
#include "tests/widget/widget_fixture.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

namespace zendor {
namespace {

// The name doubles as object name, so stops can be compared and reported by name.
QPushButton* button(const QString& name, QWidget* parent)
{
    auto* made = new QPushButton(name, parent);
    made->setObjectName(name);
    return made;
}

class ReadingOrderTest : public test::WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        window().setLayoutDirection(Qt::RightToLeft);
        // Keyboard focus exists only in the active window; without this wait focusWidget() could
        // be null and Tab would go nowhere.
        window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    }

    void TearDown() override { window().setLayoutDirection(Qt::LayoutDirectionAuto); }

    // Made from the bottom up and from the left: a footer, a list of ten rows in a short
    // scroll area, a clipped strip whose second button lies outside it, and a header line.
    DialogRoute& scrambledDialog()
    {
        auto* route = new DialogRoute({});
        QWidget* card = route->card();
        auto* column = new QVBoxLayout(card);
        QPushButton* footer = button(QStringLiteral("footer"), card);

        auto* scroll = new QScrollArea(card);
        scroll->setWidgetResizable(true);
        // Too short for ten buttons, so the later rows start out of view and must be scrolled to
        // when focus reaches them.
        scroll->setFixedHeight(120);
        auto* rows = new QWidget(scroll);
        auto* rowColumn = new QVBoxLayout(rows);
        for (int row = 1; row <= 10; ++row)
            rowColumn->addWidget(button(QStringLiteral("row%1").arg(row), rows));
        scroll->setWidget(rows);

        auto* strip = new QWidget(card);
        strip->setFixedHeight(40);
        button(QStringLiteral("shownPage"), strip)->setGeometry(0, 0, 100, 40);
        // It spans x from -400 to -300, wholly left of the strip's own area, so the strip clips it
        // entirely and Tab must pass it by.
        button(QStringLiteral("neighbourPage"), strip)->setGeometry(-400, 0, 100, 40);

        auto* header = new QWidget(card);
        auto* headerRow = new QHBoxLayout(header);
        QPushButton* left = button(QStringLiteral("headerLeft"), header);
        QPushButton* right = button(QStringLiteral("headerRight"), header);
        // Right to left, a row layout puts its first widget at the right edge. The right button is
        // therefore added first although it was made second, which sets reading order against
        // creation order.
        headerRow->addWidget(right);
        headerRow->addStretch();
        headerRow->addWidget(left);

        // From top to bottom this is the reverse of the order in which the four parts were made.
        column->addWidget(header);
        column->addWidget(strip);
        column->addWidget(scroll);
        column->addWidget(footer);
        OverlayHost::of(&window()).push(route);
        return *route;
    }
};

TEST_F(ReadingOrderTest, TabGoesTopToBottomAndRightToLeftAndScrollsToEachStop)
{
    DialogRoute& dialog = scrambledDialog();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("headerRight")) << "the first focus";

    QStringList order;
    // Tab is pressed until a name comes up twice, so the loop also ends if focus gets caught in a
    // shorter circle; the comparison below then fails.
    for (QWidget* stop = QApplication::focusWidget(); stop && !order.contains(stop->objectName());
         stop = QApplication::focusWidget()) {
        order << stop->objectName();
        EXPECT_TRUE(dialog.isAncestorOf(stop));
        // A row still scrolled out of the short area has an empty visible region, so scrolling
        // must have happened by the time focus arrives.
        EXPECT_FALSE(stop->visibleRegion().isEmpty()) << stop->objectName().toStdString() << " is out of view";
        QTest::keyClick(stop, Qt::Key_Tab);
    }
    // Fourteen stops: three above the list, ten rows and the footer. neighbourPage is left out on
    // purpose.
    QStringList expected{QStringLiteral("headerRight"), QStringLiteral("headerLeft"), QStringLiteral("shownPage")};
    for (int row = 1; row <= 10; ++row)
        expected << QStringLiteral("row%1").arg(row);
    expected << QStringLiteral("footer");
    EXPECT_EQ(order, expected);

    // After a full round focus is back on headerRight, the first stop, so one step backwards must
    // wrap to the last.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("footer")) << "Shift+Tab goes back round";
}

} // namespace
} // namespace zendor
