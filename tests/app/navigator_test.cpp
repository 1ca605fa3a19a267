/*
 * Drives an AppNavigator through pushes, pops, replacements and removals, and checks the stack,
 * the arguments and holders of its pages, the results handed to callers, the focus and the open
 * dialogs. Pages come from a probe table and record what they were given. A page leaves the stack
 * at once but its widget is deleted later, so tests that check for deletion flush the deferred
 * deletes or wait. The last fixture turns the page transitions on and interrupts them halfway;
 * whatever happened, only the pages on the stack may remain.
 */
#include "core/app/navigation/main_navigator_key.h"
#include "core/app/navigation/navigator_logout.h"
#include "core/app/navigation/page_transition.h"
#include "core/widget/dialog_route.h"
#include "core/widget/overlay_host.h"
#include "core/widget/route_closer.h"
#include "core/widget/text_label.h"
#include "tests/app/app_fixture.h"
#include "tests/test_support/eventually.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVariantAnimation>

#include <algorithm>
#include <functional>

namespace zendor::test {
namespace {

using RouteTableTest = NavigatorFixture;
using NavigatorTest = NavigatorFixture;

// Names are matched character by character. An unknown one still pushes a route, under the name
// asked for, whose page says so; only wrong arguments push nothing.
TEST_F(RouteTableTest, NamesDifferingInCaseOrByATrailingBlankAreUndefined)
{
    for (const QString name : {"/cartpage", "/cartPage ", "/CartPage", "cartPage", "/nowhere"}) {
        SCOPED_TRACE(name.toStdString());
        navigator().pushNamed(name);
        ASSERT_EQ(navigator().currentRoute()->name, name);
        const auto* label = navigator().currentContent()->findChild<TextLabel*>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), "No route defined for " + name);
    }
    EXPECT_TRUE(developerLog().isEmpty()) << "an undefined name is not an error";
}

TEST_F(RouteTableTest, OptionalArgumentsMayBeAbsent)
{
    // The flag is optional in the probe page, so this tells a route that turns a missing argument
    // into false from one that passes on nothing, as the purchase result does below.
    navigator().pushNamed("/myOnlineExamListPage");
    EXPECT_EQ(currentPage()->flag, false) << "none counts as false";

    navigator().pushNamed("/myOnlineExamListPage", true);
    EXPECT_EQ(currentPage()->flag, true);

    navigator().pushNamed("/packagesListPage");
    EXPECT_EQ(currentPage()->name, "/packagesListPage");
    EXPECT_EQ(currentPage()->id, std::nullopt);
    EXPECT_EQ(currentPage()->title, std::nullopt);

    // The arguments go by position, id first and title second, so an absent id needs an empty
    // std::any to hold its place.
    navigator().pushNamed("/packagesListPage", RouteArgumentList{std::any(), QStringLiteral("فیزیک")});
    EXPECT_EQ(currentPage()->id, std::nullopt);
    EXPECT_EQ(currentPage()->title, QStringLiteral("فیزیک"));

    // An absent value may also come as an empty optional of the expected type; both forms end up
    // as nullopt.
    navigator().pushNamed("/packagesListPage", RouteArgumentList{7, std::optional<QString>()});
    EXPECT_EQ(currentPage()->id, 7) << "an int is a whole number too";
    EXPECT_EQ(currentPage()->title, std::nullopt);

    navigator().pushNamed("/purchaseResultPage", RouteArgumentList{std::any(), std::optional<PurchaseType>()});
    EXPECT_EQ(currentPage()->flag, std::nullopt);
    EXPECT_EQ(currentPage()->purchaseType, std::nullopt);
}

TEST_F(RouteTableTest, AWrongArgumentTypePushesNothingAndIsLogged)
{
    navigator().pushNamed("/");
    // Each row breaks one rule: a wrong type for the single argument, something other than a list,
    // a wrong type inside the list, a list that is too short, or a required argument left out. A
    // number is not taken for a bool, nor the text "7" for an id.
    const struct {
        const char* route;
        std::any arguments;
    } cases[] = {
        {"/myOnlineExamListPage", 1},
        {"/myOnlineExamListPage", QStringLiteral("false")},
        {"/packagesListPage", QStringLiteral("not a list")},
        {"/packagesListPage", RouteArgumentList{QStringLiteral("7"), QStringLiteral("title")}},
        {"/packagesListPage", RouteArgumentList{7}},
        {"/commentPage", std::any()},
        {"/commentPage", 2.5},
        {"/purchaseResultPage", std::any()},
        {"/purchaseResultPage", RouteArgumentList{true, QStringLiteral("exam")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.route);
        // The log grows over the loop, so comparing sizes proves that this very case wrote
        // something, where a search could find an earlier case's line.
        const QString logBefore = developerLog();
        navigator().pushNamed(c.route, c.arguments);
        EXPECT_EQ(navigator().routeNames(), QStringList{"/"});
        EXPECT_GT(developerLog().size(), logBefore.size());
    }
    EXPECT_TRUE(developerLog().contains("Route /commentPage: argument is not"));
}

TEST_F(RouteTableTest, EveryPushGetsItsOwnHolderClosedWhenTheRouteLeaves)
{
    navigator().pushNamed("/");
    navigator().pushNamed("/cartPage");
    // Kept by the test so that the holder can still be asked whether it is closed after its page
    // has left.
    const auto first = currentPage()->controller;
    navigator().pushNamed("/cartPage");
    const auto second = currentPage()->controller;
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);

    // The stack is "/", cart, cart; only the upper cart leaves, so only the second holder closes.
    EXPECT_TRUE(navigator().popPage());
    EXPECT_TRUE(second->isClosed());
    EXPECT_FALSE(first->isClosed());

    // The remaining cart is replaced, which has to close its holder just as a pop does.
    navigator().pushReplacementNamed("/loginPage");
    EXPECT_TRUE(first->isClosed()) << "a replaced route leaves too";
    EXPECT_EQ(navigator().routeNames(), (QStringList{"/", "/loginPage"}));
}

TEST_F(NavigatorTest, APoppedRouteGivesItsResultToTheAwaitingCaller)
{
    navigator().pushNamed("/");
    std::optional<QVariant> result;
    // The lambda is kept in a variable because the coroutine reaches its captures through it after
    // suspending; a temporary would be gone by then.
    auto waiter = [&]() -> QCoro::Task<> { result = co_await navigator().pushNamedForResult("/loginPage"); };
    // The task runs up to its first co_await at once, so the login page is already pushed when the
    // next line looks, while the result is still empty.
    auto running = waiter();
    EXPECT_EQ(navigator().currentRoute()->name, "/loginPage");
    EXPECT_FALSE(result);

    navigator().pop(QStringLiteral("done"));
    // Runs the events until the coroutine has resumed and stored the result, which must happen
    // before it is compared.
    test::awaitTask(std::move(running));
    EXPECT_EQ(result, QVariant(QStringLiteral("done")));

    // Removed or replaced without a value: the caller gets none.
    auto replaced = navigator().pushNamedForResult("/cartPage");
    navigator().pushNamedAndRemoveUntil("/loginPage", noRouteStays);
    // An invalid QVariant is how a caller sees that its page went without a value.
    EXPECT_FALSE(test::awaitTask(std::move(replaced)).isValid());
    EXPECT_EQ(navigator().routeNames(), QStringList{"/loginPage"});
}

TEST_F(NavigatorTest, APageClosesItselfWhereverItStandsAndItsCallerGetsTheResult)
{
    navigator().pushNamed("/");
    auto asked = navigator().pushNamedForResult("/cartPage");
    const QPointer<QWidget> cart = navigator().currentContent();
    navigator().pushNamed("/settingsPage");
    const QPointer<QWidget> settings = navigator().currentContent();

    // Closed from a widget inside it while another page is on top.
    AppNavigator::installAsPageRouteCloser();
    // The new widget is a child of the cart page and is deleted with it. The route is found from
    // where the widget stands, not from the top of the stack, so the cart closes with 7 although
    // the settings page covers it.
    EXPECT_TRUE(closeCurrentRoute(new QWidget(cart), 7));
    EXPECT_EQ(test::awaitTask(std::move(asked)), QVariant(7));
    EXPECT_EQ(navigator().routeNames(), (QStringList{"/", "/settingsPage"}));
    EXPECT_EQ(navigator().currentContent(), settings.data()) << "the top page stays";
    EXPECT_TRUE(settings->isVisible());

    // A page that has already left closes nothing, not the page now on top.
    EXPECT_FALSE(navigator().closePage(cart, 8));
    // Deferred deletes are not carried out by a plain sendPostedEvents(); asking for that event
    // type runs them without returning to the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(cart.isNull());
    EXPECT_EQ(navigator().routeNames(), (QStringList{"/", "/settingsPage"}));

    EXPECT_TRUE(navigator().closePage(settings));
    // The settings page has just left, so "/" is the only route and closing it is refused.
    EXPECT_FALSE(navigator().closePage(navigator().currentContent())) << "never the only page";
    EXPECT_EQ(navigator().routeNames(), QStringList{"/"});
}

TEST_F(NavigatorTest, ClosingTheTopRouteClosesADialogBeforeThePage)
{
    navigator().pushNamed("/");
    navigator().pushNamed("/cartPage");
    auto* dialog = new DialogRoute(OverlayRoute::Options{});
    auto shown = navigator().showOverlay(dialog);
    ASSERT_EQ(OverlayHost::of(&window()).routeCount(), 1);

    // The widget handed over belongs to the page, yet the dialog above it closes first and its
    // caller gets 42.
    EXPECT_TRUE(closeCurrentRoute(navigator().currentContent(), 42));
    EXPECT_EQ(test::awaitTask(std::move(shown)), QVariant(42));
    EXPECT_EQ(navigator().depth(), 2) << "the page under the dialog stays";

    // With the dialog gone, the same kind of request now reaches the page, taking the depth from 2
    // to 1.
    EXPECT_TRUE(navigator().pop());
    EXPECT_EQ(navigator().routeNames(), QStringList{"/"});
    EXPECT_FALSE(navigator().pop()) << "the only page is never popped";
}

TEST_F(NavigatorTest, ClearingTheStackClosesOpenDialogsAndEveryHolder)
{
    navigator().pushNamed("/");
    navigator().pushNamed("/cartPage");
    const auto holder = currentPage()->controller;
    // A dialog that a click outside cannot dismiss still has to go when the stack is cleared.
    QPointer<OverlayRoute> dialog = new DialogRoute(OverlayRoute::Options{.barrierDismissible = false});
    // Pushed on the window's overlay host directly, not through showOverlay(), so clearing must
    // reach dialogs the navigator did not open itself.
    OverlayHost::of(&window()).push(dialog);

    navigator().pushNamedAndRemoveUntil("/packagesListPage", noRouteStays);
    EXPECT_EQ(navigator().routeNames(), QStringList{"/packagesListPage"});
    EXPECT_TRUE(holder->isClosed());
    EXPECT_EQ(OverlayHost::of(&window()).routeCount(), 0);

    navigator().pushNamed("/cartPage");
    // Routes are removed from the top until the predicate accepts one, and that one stays: from
    // packages list, cart the cart goes, and the login page lands on the packages list.
    navigator().pushNamedAndRemoveUntil("/loginPage",
                                        [](const RouteSettings& route) { return route.name == "/packagesListPage"; });
    EXPECT_EQ(navigator().routeNames(), (QStringList{"/packagesListPage", "/loginPage"}));
}

TEST_F(NavigatorTest, CoveredPagesStayAliveAndComeBackOnPop)
{
    navigator().pushNamed("/");
    const QPointer<QWidget> home = navigator().currentContent();
    navigator().pushNamed("/loginPage");
    // A covered page is hidden, not destroyed, so the same widget can come back below.
    EXPECT_FALSE(home->isVisible());
    const QPointer<QWidget> login = navigator().currentContent();

    navigator().popPage();
    EXPECT_EQ(navigator().currentContent(), home.data());
    EXPECT_TRUE(home->isVisible());
    // The popped page is only marked for deletion, so the pointer clears once the deferred deletes
    // have run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(login.isNull()) << "a popped page goes";
}

// Back from a page, the keyboard carries on from the control that opened it.
TEST_F(NavigatorTest, APoppedPageGivesTheFocusBackToTheControlThatHadIt)
{
    // hasFocus() is true only in the active window, so the window must be shown and active before
    // any focus is set.
    window().show();
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    navigator().pushNamed("/");
    QWidget* home = navigator().currentContent();
    // A second button that could take the focus: without it, focus on the opener might merely mean
    // that it was the first control found.
    auto* first = new QPushButton(QStringLiteral("first"), home);
    auto* opener = new QPushButton(QStringLiteral("opener"), home);
    // Children added to a page that is already visible stay hidden until shown, and a hidden
    // widget cannot take the focus.
    first->show();
    opener->show();
    opener->setFocus();
    ASSERT_TRUE(opener->hasFocus());

    navigator().pushNamed("/loginPage");
    EXPECT_FALSE(opener->hasFocus());
    navigator().popPage();
    // The focus may come back in a later turn of the event loop, so it is waited for, not read at
    // once.
    EXPECT_TRUE(eventually([&] { return opener->hasFocus(); }));

    // A control gone meanwhile leaves the focus with the page itself.
    navigator().pushNamed("/loginPage");
    // Deleted while its page is covered, so the navigator must cope with a remembered control that
    // no longer exists.
    delete opener;
    navigator().popPage();
    // Either the page or some control inside it is accepted; what matters is that keys still
    // arrive within the page.
    EXPECT_TRUE(eventually([&] { return home->hasFocus() || home->isAncestorOf(QApplication::focusWidget()); }));
}

// A focused control that goes (rows rebuilt under it) leaves the focus with the page, so
// Escape still goes back.
TEST_F(NavigatorTest, AFocusedControlThatGoesLeavesTheFocusWithThePage)
{
    window().show();
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    navigator().pushNamed("/");
    navigator().pushNamed("/loginPage");
    QWidget* page = navigator().currentContent();
    auto* row = new QPushButton(QStringLiteral("ردیف"), page);
    row->show();
    row->setFocus();
    ASSERT_TRUE(row->hasFocus());

    delete row;
    // Must hold before the key is sent: the key goes to the focus widget, and with none there
    // would be nothing to send it to.
    ASSERT_TRUE(eventually([&] { return page->hasFocus(); }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // Escape takes the login page off, leaving "/" alone, so the depth falls from 2 to 1.
    EXPECT_TRUE(eventually([&] { return navigator().depth() == 1; }));
}

TEST_F(NavigatorTest, LogoutLeavesTheLoginPageAsTheOnlyPage)
{
    navigator().pushNamed("/");
    navigator().pushNamed("/cartPage");
    // A key of the test's own, so the application-wide one is not touched. It stays without a
    // navigator until attach().
    NavigatorKey key(QStringLiteral("Test Navigator"));
    NavigatorLogout logout(key);
    logout.showLoginPageOnly(); // no navigator yet: nothing happens
    EXPECT_EQ(navigator().depth(), 2);

    key.attach(&navigator());
    logout.showLoginPageOnly();
    EXPECT_EQ(navigator().routeNames(), QStringList{"/loginPage"});
}

// With the real transitions: a page is popped, replaced or cleared away while it still enters.
class NavigatorTransitionTest : public NavigatorFixture {
protected:
    void SetUp() override
    {
        NavigatorFixture::SetUp();
        // Switched on after the base has run, since the navigator comes from it.
        navigator().setTransitionsEnabled(true);
    }

    // Lets each running transition get a fifth of its way (a stalled machine may end it).
    static void midTransition(AppNavigator& stack)
    {
        // Guarded pointers, because a transition may finish and be deleted while the wait below
        // turns the event loop.
        QList<QPointer<QVariantAnimation>> running;
        for (QVariantAnimation* transition : stack.findChildren<QVariantAnimation*>())
            running.append(transition);
        // A transition that is deleted or no longer running counts as done, so a slow machine
        // cannot hang the wait. The others must reach a fifth of the duration: one of 300 ms would
        // pass at 60 ms. With nothing running it returns at once.
        EXPECT_TRUE(eventually([&] {
            return std::all_of(running.cbegin(), running.cend(), [](const QPointer<QVariantAnimation>& transition) {
                return !transition || transition->state() != QAbstractAnimation::Running ||
                       transition->currentTime() >= kPageTransitionDuration.count() / 5;
            });
        }));
    }

    // Until no transition runs and the pages that left are deleted.
    static void untilSettled(AppNavigator& stack)
    {
        // Both conditions are needed: a page may outlive its animation until its deferred delete
        // runs. The probe pages still under the navigator must then equal the routes on the stack.
        EXPECT_TRUE(eventually([&] {
            return stack.findChildren<QVariantAnimation*>().isEmpty() &&
                   stack.findChildren<ProbePage*>().size() == stack.depth();
        }));
    }
};

TEST_F(NavigatorTransitionTest, LeavesOnlyTheStackSettledWhateverHappensMidTransition)
{
    // Each row acts on a settled stack holding only "/" and names the routes that must be left.
    // The window is passed as well for the row that hides it.
    const struct {
        const char* name;
        std::function<void(AppNavigator&, QWidget&)> act;
        QStringList stays;
    } cases[] = {
        {"pop while entering",
         [](AppNavigator& stack, QWidget&) {
             stack.pushNamed("/loginPage");
             midTransition(stack);
             stack.popPage();
         },
         {"/"}},
        {"pop while entering, then push again",
         [](AppNavigator& stack, QWidget&) {
             stack.pushNamed("/loginPage");
             midTransition(stack);
             stack.popPage();
             // Catches the login page on its way out, so the cart is pushed while another page is
             // still leaving.
             midTransition(stack);
             stack.pushNamed("/cartPage");
         },
         {"/", "/cartPage"}},
        {"pop twice while two pages enter",
         [](AppNavigator& stack, QWidget&) {
             stack.pushNamed("/loginPage");
             midTransition(stack);
             stack.pushNamed("/cartPage");
             midTransition(stack);
             stack.popPage();
             // Follows the first pop without a turn of the event loop, so both pages leave
             // together, the lower one without having been uncovered for any time.
             stack.popPage();
         },
         {"/"}},
        {"replace while entering, twice",
         [](AppNavigator& stack, QWidget&) {
             stack.pushNamed("/loginPage");
             midTransition(stack);
             stack.pushReplacementNamed("/cartPage");
             midTransition(stack);
             // Replaces a page that is itself still entering in place of another, so up to two
             // departed pages must be cleaned up.
             stack.pushReplacementNamed("/packagesListPage");
         },
         {"/", "/packagesListPage"}},
        {"clear while entering",
         [](AppNavigator& stack, QWidget&) {
             stack.pushNamed("/loginPage");
             midTransition(stack);
             stack.pushNamedAndRemoveUntil("/cartPage", noRouteStays);
         },
         {"/cartPage"}},
        {"replace an entering page after the window hid",
         [](AppNavigator& stack, QWidget& shownIn) {
             // Replaces "/" itself, which is why only the cart page is left at the end.
             stack.pushReplacementNamed("/loginPage");
             midTransition(stack);
             shownIn.hide();
             // Runs while the window is hidden, and the window is shown again right after, so the
             // new page must end up visible and in place without having entered on screen.
             stack.pushReplacementNamed("/cartPage");
             shownIn.show();
         },
         {"/cartPage"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        navigator().pushNamedAndRemoveUntil("/", noRouteStays);
        // Lets the reset and whatever the previous row left behind finish first, so that
        // midTransition() meets only the animations this row starts.
        untilSettled(navigator());
        c.act(navigator(), window());
        untilSettled(navigator());

        // Stops at the first row that leaves other routes, since the page checks below assume the
        // right stack.
        ASSERT_EQ(navigator().routeNames(), c.stays);
        const QList<ProbePage*> alive = navigator().findChildren<ProbePage*>();
        EXPECT_EQ(alive.size(), navigator().depth()) << "a page that left is deleted";
        for (ProbePage* page : alive) {
            SCOPED_TRACE(page->name.toStdString());
            const bool top = page == navigator().currentContent();
            EXPECT_EQ(page->isVisible(), top) << "only the top page is shown";
            // An effect or an offset left over from a cut-off transition would keep the page drawn
            // faded or out of place, so both must be back to normal on covered pages too.
            EXPECT_EQ(page->graphicsEffect(), nullptr);
            EXPECT_EQ(page->geometry(), navigator().rect());
        }
    }
}

// Reads only the label: the tests above and the root fixture attach keys of their own.
TEST(MainNavigatorKeyTest, IsLabelledForTheWholeApplication)
{
    EXPECT_EQ(mainNavigatorKey.debugLabel(), "Main Navigator");
}

} // namespace
} // namespace zendor::test
