// Every page a user reaches, walked with the keyboard as it opens against the development
// backend: Tab goes round controls that each have a name and a role that says what they are,
// and Escape leads where the page's back arrow leads.
#include "core/widget/custom_app_bar.h"
#include "core/widget/icon_button.h"
#include "core/widget/package_list_item.h"
#include "features/catalogue/api/routes.h"
#include "features/online_exam/api/routes.h"
#include "features/profile/api/routes.h"
#include "features/question_bank/api/routes.h"
#include "features/settings/api/routes.h"
#include "features/shell/api/routes.h"
#include "features/store/api/cart_routes.h"
#include "features/store/api/subscriptions_routes.h"
#include "features/support/api/routes.h"
#include "tests/screens/fit_checks.h"
#include "tests/screens/screens_fixture.h"
#include "tests/test_support/tab_round.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QKeyEvent>
#include <QTest>

#include <any>
#include <sstream>

namespace zendor::test {
namespace {

// Roles that tell a user what a Tab stop does.
bool isControlRole(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::RadioButton:
    case QAccessible::CheckBox:
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::PageTab:
    case QAccessible::Link:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::ListItem:
        return true;
    default:
        return false;
    }
}

std::string who(const QWidget* widget)
{
    if (!widget)
        return "nothing";
    const QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(widget));
    const QString name = accessible ? accessible->text(QAccessible::Name) : QString();
    return describe(*widget, name);
}

// The child of `common` that holds `widget` (or is it).
const QWidget* branchOf(const QWidget& widget, const QWidget& common)
{
    const QWidget* branch = &widget;
    while (branch->parentWidget() && branch->parentWidget() != &common)
        branch = branch->parentWidget();
    return branch;
}

const QWidget* commonAncestor(const QWidget& a, const QWidget& b)
{
    for (const QWidget* at = &a; at; at = at->parentWidget())
        if (at == &b || at->isAncestorOf(&b))
            return at;
    return nullptr;
}

// Two controls stand on one line when they share at least half the height of the smaller one:
// controls of different heights centred in one row share all of it, and consecutive lines share
// at most the few pixels of a margin. Along a line, 4 pixels (half the smallest spacing the
// layouts put between controls) absorb the rounding of centred and stretched controls.
constexpr int kEdgeTolerance = 4;

// Whether `later`, reached by Tab right after `earlier`, stands before it in reading order: on
// an earlier line, or on the same line nearer its start side (the right in right to left). The
// two are compared where they part, as the blocks that hold them, so a list scrolled under a
// footer still reads before it.
bool readsBefore(const QWidget& later, const QWidget& earlier)
{
    if (later.isAncestorOf(&earlier) || earlier.isAncestorOf(&later))
        return later.isAncestorOf(&earlier);
    const QWidget* common = commonAncestor(later, earlier);
    if (!common)
        return false;
    const QRect a = branchOf(later, *common)->geometry();
    const QRect b = branchOf(earlier, *common)->geometry();
    const int shared = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) + 1;
    if (shared * 2 < std::min(a.height(), b.height()))
        return a.top() < b.top();
    if (common->layoutDirection() == Qt::RightToLeft)
        return a.right() > b.right() + kEdgeTolerance;
    return a.left() < b.left() - kEdgeTolerance;
}

// Enter presses a button as Space does. Its signals are held meanwhile, so the press starts
// nothing and the walk goes on where it stands.
void expectEnterPresses(QWidget* stop)
{
    auto* button = qobject_cast<QAbstractButton*>(stop);
    if (!button)
        return;
    const bool wasChecked = button->isChecked();
    const QSignalBlocker held(button);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(button, &enter);
    EXPECT_TRUE(enter.isAccepted()) << who(stop) << " does nothing on Enter";
    if (button->isChecked() != wasChecked)
        button->setChecked(wasChecked);
}

struct RouteCase {
    QString route;
    std::any arguments;
};

class KeyboardWalkTest : public ScreensFixture {
protected:
    void open(const RouteCase& c)
    {
        navigator().pushNamedAndRemoveUntil(kBase, noRouteStays);
        settle();
        navigator().pushNamed(c.route, c.arguments);
        settle();
    }

    // Where the user stands: the pages, and the dialog or sheet over them.
    QString place()
    {
        const OverlayRoute* top = topOverlay();
        return navigator().routeNames().join(u' ') +
               (top ? QStringLiteral(" + ") + QString::fromLatin1(top->metaObject()->className()) : QString());
    }

    // The place the page's own back arrow leads to, or none for a page without one.
    std::optional<QString> placeAfterBackArrow(const RouteCase& c)
    {
        open(c);
        const auto bars = currentPage()->findChildren<CustomAppBar*>();
        const auto shown = std::find_if(bars.begin(), bars.end(), [](CustomAppBar* bar) {
            return bar->isVisible() && bar->backButton() && bar->backButton()->isVisible();
        });
        if (shown == bars.end())
            return std::nullopt;
        (*shown)->backButton()->click();
        settle();
        return place();
    }
};

TEST_F(KeyboardWalkTest, TabReachesNamedControlsAndEscapeLeadsWhereBackDoes)
{
    const RouteCase cases[] = {
        {routes::home, {}},           {routes::cartPage, {}},          {routes::packagesList, {}},
        {routes::category, {}},       {routes::buySubscription, {}},   {routes::mySubscriptions, {}},
        {routes::onlineExamList, {}}, {routes::myOnlineExamList, {}},  {routes::onlineExamResultList, {}},
        {routes::receipt, {}},        {routes::purchasedPackages, {}}, {routes::profile, {}},
        {routes::settings, {}},       {routes::ticketPage, {}},        {routes::createTicketPage, {}},
    };
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.route.toStdString());
        const std::optional<QString> backLeadsTo = placeAfterBackArrow(c);

        open(c);
        ASSERT_EQ(navigator().routeNames().last(), c.route) << "the page stays open";
        QWidget* page = currentPage();
        ASSERT_NE(page, nullptr);
        ASSERT_NE(QApplication::focusWidget(), nullptr) << "the page opens with the focus on nothing";
        const QList<QWidget*> round = tabRound();
        for (QWidget* stop : round) {
            ASSERT_NE(stop, nullptr);
            const std::string who = QString::fromLatin1(stop->metaObject()->className()).toStdString() + "#" +
                                    stop->objectName().toStdString();
            EXPECT_TRUE(page->isAncestorOf(stop)) << who << " lies outside the page";
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(stop);
            ASSERT_NE(accessible, nullptr) << who;
            EXPECT_FALSE(accessible->text(QAccessible::Name).trimmed().isEmpty()) << who << " has no name";
            EXPECT_TRUE(isControlRole(accessible->role())) << who << " is reported as role " << accessible->role();
        }

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        settle();
        if (backLeadsTo)
            EXPECT_EQ(place().toStdString(), backLeadsTo->toStdString()) << "Escape and the back arrow part";
        else
            EXPECT_NE(place().toStdString(), (kBase + u' ' + c.route).toStdString()) << "Escape leaves nothing";
    }
}

// A row opens its sheet with Enter; when the sheet closes with Escape the focus is back on the
// row, ring and all, so the user goes on down the list from where they were.
TEST_F(KeyboardWalkTest, ASheetOpenedFromARowGivesTheFocusBackToTheRow)
{
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    for (const QString& route : {routes::packagesList, routes::buySubscription, routes::category}) {
        SCOPED_TRACE(route.toStdString());
        open({route, {}});
        ASSERT_TRUE(eventually([&] { return !currentPage()->findChildren<PackageListItem*>().isEmpty(); }));
        for (int tabs = 0; tabs < 30 && !qobject_cast<PackageListItem*>(QApplication::focusWidget()); ++tabs)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* row = QApplication::focusWidget();
        ASSERT_TRUE(qobject_cast<PackageListItem*>(row)) << "Tab never reaches a row";
        QTest::keyClick(row, Qt::Key_Return);
        settle();
        if (navigator().routeNames().last() != route) {
            // A row of fields opens the next list: back leads to the row.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        } else {
            ASSERT_TRUE(eventually([&] { return topOverlay() != nullptr; })) << "Enter opened nothing";
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            ASSERT_TRUE(eventually([&] { return topOverlay() == nullptr; }));
        }
        settle();
        EXPECT_EQ(QApplication::focusWidget(), row) << "the focus is on " << who(QApplication::focusWidget());
        EXPECT_TRUE(showsKeyboardFocus(*row)) << "the row shows no ring";
    }
}

// Every route of the route table, opened as its example arguments make it against the
// development backend: the first focus is on a named control, and Tab goes round named stops,
// each showing the focus on screen inside the window once it has it, in reading order, each
// button pressed by Enter.
TEST_F(KeyboardWalkTest, EveryRouteTabsThroughNamedStopsOnScreenInReadingOrder)
{
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    for (const RouteRow& row : table.rows()) {
        SCOPED_TRACE(row.name.toStdString());
        open({row.name, table.exampleArguments(row.name)});
        if (navigator().routeNames().last() == kBase && !topOverlay())
            continue; // the page left by itself: an example argument it cannot show
        QWidget* area = topOverlay() ? static_cast<QWidget*>(topOverlay()) : currentPage();
        ASSERT_NE(area, nullptr);
        SCOPED_TRACE(place().toStdString());
        QWidget* first = QApplication::focusWidget();
        ASSERT_TRUE(first && (first == area || area->isAncestorOf(first))) << "the first focus is on " << who(first);
        if (first == area) {
            EXPECT_FALSE(area->accessibleName().isEmpty()) << "a page without controls holds the focus unnamed";
            continue;
        }

        QList<QWidget*> stops;
        for (QWidget* stop = first; stop && !stops.contains(stop) && stops.size() < 300;
             stop = QApplication::focusWidget()) {
            // Tab brought each but the first, which it brings back last.
            EXPECT_TRUE(stops.isEmpty() || showsKeyboardFocus(*stop)) << who(stop) << " shows no focus";
            stops.append(stop);
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(stop);
            EXPECT_TRUE(accessible && !accessible->text(QAccessible::Name).trimmed().isEmpty())
                << who(stop) << " has no name";
            EXPECT_TRUE(area->isAncestorOf(stop)) << who(stop) << " lies outside the page";
            EXPECT_TRUE(stop->isVisible() && !shownPart(*stop, window()).isEmpty()) << who(stop) << " is not shown";
            EXPECT_TRUE(window().rect().contains(inTop(*stop, window()))) << who(stop) << " lies outside the window";
            expectEnterPresses(stop);
            QTest::keyClick(stop, Qt::Key_Tab);
        }
        EXPECT_EQ(QApplication::focusWidget(), first) << "Tab does not come round";
        EXPECT_TRUE(!first || showsKeyboardFocus(*first)) << who(first) << " shows no focus";
        // Round from wherever it began: reading order once, going back to its start once.
        std::vector<std::string> backwards;
        for (qsizetype i = 0; i < stops.size(); ++i) {
            const QWidget& from = *stops[i];
            const QWidget& to = *stops[(i + 1) % stops.size()];
            if (readsBefore(to, from))
                backwards.push_back(who(&to) + " comes after " + who(&from) + " but reads before it");
        }
        if (backwards.size() > 1)
            for (const std::string& step : backwards)
                ADD_FAILURE() << step;
    }
}

} // namespace
} // namespace zendor::test
