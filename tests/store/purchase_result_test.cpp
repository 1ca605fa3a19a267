/*
 * Shows the purchase result page through a real navigator and checks its text, picture and
 * buttons, then where each button leads. The page receives its outcome and purchase type as route
 * arguments, in that order. open joins the module's own route to blank pages for the places the
 * buttons lead to, so a click can be judged by the names left on the stack.
 */
#include "core/app/navigation/core_routes.h"
#include "core/app/navigation/route_table.h"
#include "core/widget/primary_button.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_theme_provider.h"
#include "features/store/api/purchase_result_module.h"
#include "features/store/purchase_result/presentation/purchase_result_page.h"
#include "tests/test_support/first_screens_fixture.h"
#include "tests/test_support/render_to_png.h"

namespace zendor::test {
using namespace zendor::store;
namespace {

class PurchaseResultTest : public FirstScreensFixture {
protected:
    AppNavigator& open()
    {
        RouteTable table;
        purchase_result::addRoutes(table);
        // The module's rows are copied so that the blank destinations can be added. Without a row
        // for its target, a button would have no page to go to.
        std::vector<RouteRow> rows = table.rows();
        for (const char* name : {"/homePage", "/purchasedPackagesPage", "/mySubscriptionPage", "/myOnlineExamListPage"})
            rows.push_back({QString::fromLatin1(name),
                            [](const RouteArguments&) { return [](RouteScope&) { return new QWidget; }; }});
        return navigatorWith(std::move(rows));
    }

    static QStringList titles(const PurchaseResultPage& page)
    {
        QStringList shown;
        // Buttons are compared by accessible name, in the order the page lists them.
        for (QAbstractButton* button : page.buttons())
            shown << button->accessibleName();
        return shown;
    }
};

TEST_F(PurchaseResultTest, TheTextAndButtonsFollowTheOutcomeAndTheType)
{
    // A missing outcome is treated like a failed one, and a failure offers only the home button
    // whatever the type. After a success, packages, subscriptions and exams get their own list
    // button before the home button; carts and wallet charges do not. A success without a type
    // leaves a gap in the sentence, hence the two spaces in that text.
    const struct {
        std::optional<bool> success;
        std::optional<PurchaseType> type;
        const char* message;
        QStringList buttons;
        const char* picture;
    } cases[] = {
        {false, PurchaseType::quizPackage, "پرداخت ناموفق بود", {"صفحه اصلی"}, "failureIcon"},
        {std::nullopt, std::nullopt, "پرداخت ناموفق بود", {"صفحه اصلی"}, "failureIcon"},
        {true, PurchaseType::cartOrder, "پرداخت سبد با موفقیت انجام شد", {"صفحه اصلی"}, "purchasedPicture"},
        {true, PurchaseType::wallet, "شارژ کیف پول با موفقیت انجام شد", {"صفحه اصلی"}, "purchasedPicture"},
        {true, std::nullopt, "پرداخت  با موفقیت انجام شد", {"صفحه اصلی"}, "purchasedPicture"},
        {true,
         PurchaseType::quizPackage,
         "پرداخت برای خرید بسته با موفقیت انجام شد",
         {"بسته های خریداری شده", "صفحه اصلی"},
         "purchasedPicture"},
        {true,
         PurchaseType::subscribePack,
         "پرداخت برای خرید اشتراک با موفقیت انجام شد",
         {"اشتراک های من", "صفحه اصلی"},
         "purchasedPicture"},
        {true,
         PurchaseType::exam,
         "پرداخت برای خرید آزمون آنلاین با موفقیت انجام شد",
         {"آزمون های آنلاین من", "صفحه اصلی"},
         "purchasedPicture"},
    };
    AppNavigator& stack = open();
    for (const auto& c : cases) {
        // noRouteStays clears the stack, so the page found below belongs to this row.
        stack.pushNamedAndRemoveUntil(routes::purchaseResult, noRouteStays, RouteArgumentList{c.success, c.type});
        QCoreApplication::processEvents();
        auto* page = dynamic_cast<PurchaseResultPage*>(stack.currentContent());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->message()->text(), QString::fromUtf8(c.message));
        EXPECT_EQ(titles(*page), c.buttons) << c.message;
        // The picture is found by its object name, which the page must keep for this check.
        EXPECT_NE(page->findChild<QWidget*>(QLatin1String(c.picture)), nullptr) << c.message;
    }
    // The loop ends on the successful exam purchase, so that is the page being rendered.
    renderToPng(*window, "purchase_result_exam_light");
    AppThemeProvider::instance().setMode(ThemeMode::dark);
    QCoreApplication::processEvents();
    renderToPng(*window, "purchase_result_exam_dark");
    // The theme is shared by all tests in the process, so light mode is put back.
    AppThemeProvider::instance().setMode(ThemeMode::light);
}

TEST_F(PurchaseResultTest, EachButtonLeavesItsRouteAloneOnTheStack)
{
    const struct {
        PurchaseType type;
        // Position in the page's button list: 0 is the list for the type, and 1 is the home button
        // after it.
        int button;
        const char* route;
    } cases[] = {
        {PurchaseType::exam, 0, "/myOnlineExamListPage"},
        {PurchaseType::quizPackage, 0, "/purchasedPackagesPage"},
        {PurchaseType::subscribePack, 0, "/mySubscriptionPage"},
        {PurchaseType::exam, 1, "/homePage"},
    };
    AppNavigator& stack = open();
    for (const auto& c : cases) {
        // Puts a route under the result page, so the test can tell clearing the stack from merely
        // replacing the top page.
        stack.pushNamed(QStringLiteral("/homePage"));
        stack.pushNamed(routes::purchaseResult, RouteArgumentList{std::optional(true), std::optional(c.type)});
        QCoreApplication::processEvents();
        auto* page = dynamic_cast<PurchaseResultPage*>(stack.currentContent());
        ASSERT_NE(page, nullptr);
        page->buttons().at(c.button)->click();
        QCoreApplication::processEvents();
        // Comparing the whole list proves that both the result page and the home page beneath it
        // are gone. For the home button, one single /homePage must remain, not two.
        EXPECT_EQ(stack.routeNames(), QStringList{QString::fromLatin1(c.route)});
    }
}

} // namespace
} // namespace zendor::test
