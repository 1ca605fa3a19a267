// Every page a user reaches, walked with the keyboard as it opens against the development
// backend: Tab goes round controls that each have a name and a role that says what they are,
// and Escape leads where the page's back arrow leads.
#include "core/widget/custom_app_bar.h"
#include "core/widget/icon_button.h"
#include "features/catalogue/api/routes.h"
#include "features/online_exam/api/routes.h"
#include "features/profile/api/routes.h"
#include "features/question_bank/api/purchased_packages_routes.h"
#include "features/settings/api/routes.h"
#include "features/shell/routes.h"
#include "features/store/api/cart_routes.h"
#include "features/store/api/subscriptions_routes.h"
#include "features/support/api/routes.h"
#include "tests/components/fit_checks.h"
#include "tests/components/screens_fixture.h"
#include "tests/support/tab_round.h"

#include <QAccessible>
#include <QTest>

#include <any>

namespace zendor::test {
namespace {

// Roles that tell a user what a Tab stop does.
bool isControlRole(QAccessible::Role role)
{
    // A plain QWidget reports the role Client, which falls to the default and fails, so a custom
    // control has to declare a role of its own.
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
        return true;
    default:
        return false;
    }
}

// The arguments are handed to the navigator with the route; an empty any means the page opens
// without them.
struct RouteCase {
    QString route;
    std::any arguments;
};

class KeyboardWalkTest : public ScreensFixture {
protected:
    void open(const RouteCase& c)
    {
        // Clears the stack down to the base page first, so nothing the previous case opened or
        // left behind affects this one. Settling in between lets that finish before the route is
        // pushed.
        navigator().pushNamedAndRemoveUntil(kBase, noRouteStays);
        settle();
        navigator().pushNamed(c.route, c.arguments);
        settle();
    }

    // Where the user stands: the pages, and the dialog or sheet over them.
    QString place()
    {
        // Route names are joined by spaces, and an overlay adds " + " and its class name. Opening
        // or closing a dialog therefore changes the place even when the routes stay the same.
        const OverlayRoute* top = topOverlay();
        return navigator().routeNames().join(u' ') +
               (top ? QStringLiteral(" + ") + QString::fromLatin1(top->metaObject()->className()) : QString());
    }

    // The place the page's own back arrow leads to, or none for a page without one.
    std::optional<QString> placeAfterBackArrow(const RouteCase& c)
    {
        // Leaves the navigator wherever the arrow led, so the caller must open the route again
        // before going on.
        open(c);
        const auto bars = currentPage()->findChildren<CustomAppBar*>();
        // Both the bar and its button must be visible, since a page may hold a bar that is hidden
        // or has no arrow.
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

// Each route is opened twice: once to learn where its back arrow leads, then afresh for the Tab
// round and Escape, whose result is compared with the first.
TEST_F(KeyboardWalkTest, TabReachesNamedControlsAndEscapeLeadsWhereBackDoes)
{
    const RouteCase cases[] = {
        {routes::home, {}},           {routes::cartPage, {}},          {routes::packagesList, {}},
        {routes::category, {}},       {routes::buySubscription, {}},   {routes::mySubscriptions, {}},
        {routes::onlineExamList, {}}, {routes::myOnlineExamList, {}},  {routes::onlineExamResultList, {}},
        {routes::receipt, {}},        {routes::purchasedPackages, {}}, {routes::profile, {}},
        {routes::settings, {}},       {routes::ticketPage, {}},        {routes::createTicketPage, {}},
    };
    // Qt reports a focus widget only while one of the application's windows is active, so without
    // this every Tab check would fail.
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.route.toStdString());
        const std::optional<QString> backLeadsTo = placeAfterBackArrow(c);

        open(c);
        ASSERT_EQ(navigator().routeNames().last(), c.route) << "the page stays open";
        QWidget* page = currentPage();
        ASSERT_NE(page, nullptr);
        QTest::keyClick(&window(), Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), nullptr) << "Tab reaches nothing";
        const QList<QWidget*> round = tabRound();
        for (QWidget* stop : round) {
            ASSERT_NE(stop, nullptr);
            if (isKnownTabGap(*stop))
                continue;
            const std::string who = QString::fromLatin1(stop->metaObject()->className()).toStdString() + "#" +
                                    stop->objectName().toStdString();
            // Focus must not wander to something outside the page on top, such as a page beneath
            // it.
            EXPECT_TRUE(page->isAncestorOf(stop)) << who << " lies outside the page";
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(stop);
            ASSERT_NE(accessible, nullptr) << who;
            // Trimming makes a name of nothing but spaces count as missing.
            EXPECT_FALSE(accessible->text(QAccessible::Name).trimmed().isEmpty()) << who << " has no name";
            EXPECT_TRUE(isControlRole(accessible->role())) << who << " is reported as role " << accessible->role();
        }

        // Sent to the focused control rather than the window, as a real key press would be, so a
        // control that swallows Escape is noticed.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        settle();
        // With an arrow, Escape must end in exactly the same place. Without one it only has to
        // leave the opened state, which place() writes as the base route, a space and the route.
        if (backLeadsTo)
            EXPECT_EQ(place().toStdString(), backLeadsTo->toStdString()) << "Escape and the back arrow part";
        else
            EXPECT_NE(place().toStdString(), (kBase + u' ' + c.route).toStdString()) << "Escape leaves nothing";
    }
}

} // namespace
} // namespace zendor::test
