// Every control that buys or pays, double clicked as an impatient user does, in the default
// window against the development backend: the first click opens one sheet, and the second one,
// landing on whatever that sheet shows under the pointer, neither opens another nor pays.
#include "core/utils/url_launcher.h"
#include "core/widget/package_list_item.h"
#include "features/catalogue/api/routes.h"
#include "features/online_exam/api/routes.h"
#include "features/online_exam/presentation/online_exam_info_sheet.h"
#include "features/online_exam/presentation/online_exam_list_item.h"
#include "features/store/api/cart_routes.h"
#include "features/store/api/subscriptions_routes.h"
#include "features/store/cart/presentation/cart_texts.h"
#include "features/store/subscriptions/presentation/subscription_texts.h"
#include "tests/screens/fit_checks.h"
#include "tests/screens/screens_fixture.h"

#include <QAbstractButton>
#include <QTest>

#include <regex>

namespace zendor::test {
namespace {

class RecordingLauncher final : public UrlLauncher {
public:
    QCoro::Task<> launch(QString url) override
    {
        opened.push_back(url);
        co_return;
    }
    std::vector<QString> opened;
};

// A shown, enabled button inside `within` named or titled `title`.
QAbstractButton* shownButton(const QWidget& within, const QString& title)
{
    for (QAbstractButton* button : within.findChildren<QAbstractButton*>()) {
        if (button->isVisible() && button->isEnabled() &&
            (button->text() == title || button->accessibleName() == title))
            return button;
    }
    return nullptr;
}

class DoubleClickTest : public ScreensFixture {
public:
    void SetUp() override
    {
        ScreensFixture::SetUp();
        installUrlLauncher(launcher);
    }
    void TearDown() override
    {
        installUrlLauncher(nullptr);
        ScreensFixture::TearDown();
    }

    void open(const QString& route)
    {
        navigator().pushNamedAndRemoveUntil(kBase, noRouteStays);
        settle();
        navigator().pushNamed(route);
        settle();
    }

    template <class Row>
    QList<Row*> shownRows()
    {
        QList<Row*> rows;
        EXPECT_TRUE(eventually([&] {
            rows.clear();
            for (Row* row : currentPage()->findChildren<Row*>())
                if (row->isVisible())
                    rows.append(row);
            return !rows.isEmpty();
        })) << "the page shows no row";
        return rows;
    }

    // Taps the route's rows one by one until the sheet a row opens holds the titled button.
    template <class Row>
    QAbstractButton* buttonInSheetOfARow(const QString& route, const QString& title)
    {
        open(route);
        const QList<Row*> rows = shownRows<Row>();
        for (qsizetype i = 0; i < rows.size(); ++i) {
            Row* row = shownRows<Row>().value(i);
            if (!row)
                break;
            QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
            if (!eventually([&] { return topOverlay() != nullptr; }))
                continue;
            settle();
            if (QAbstractButton* button = shownButton(*topOverlay(), title))
                return button;
            OverlayHost::of(&window()).popTop();
            settle();
        }
        return nullptr;
    }

    QAbstractButton* buttonOnPage(const QString& route, const QString& title)
    {
        open(route);
        QAbstractButton* button = nullptr;
        EXPECT_TRUE(eventually([&] { return (button = shownButton(*currentPage(), title)) != nullptr; }));
        return button;
    }

    QAbstractButton* walletBoxOfTheMenu()
    {
        open(routes::home);
        QAbstractButton* menu = buttonOnPage(routes::home, QStringLiteral("منو"));
        if (!menu)
            return nullptr;
        menu->click();
        settle();
        QAbstractButton* box = nullptr;
        EXPECT_TRUE(eventually([&] {
            const OverlayRoute* drawer = topOverlay();
            if (!drawer)
                return false;
            // The drawer slides in; the box is clicked where it comes to rest.
            for (QAbstractButton* button : drawer->findChildren<QAbstractButton*>())
                if (button->isVisible() && button->accessibleName().startsWith(QStringLiteral("موجودی")) &&
                    window().rect().contains(inTop(*button, window())))
                    box = button;
            return box != nullptr;
        }));
        return box;
    }

    // Both clicks of a double click on the part of the control shown, through the window as the
    // system sends them.
    void doubleClick(QWidget& control)
    {
        QTest::mouseDClick(window().windowHandle(), Qt::LeftButton, {}, shownPart(control, window()).center());
    }

    // The payment requests the backend has answered: from the wallet, by the gateway, a charge.
    std::size_t payments()
    {
        static const std::regex pay("POST /api/v1/financial/(direct-pay|pay-order|charge-wallet) .*");
        const auto lines = backend->log().lines();
        return static_cast<std::size_t>(std::count_if(
            lines.begin(), lines.end(), [](const std::string& line) { return std::regex_match(line, pay); }));
    }

    std::shared_ptr<RecordingLauncher> launcher = std::make_shared<RecordingLauncher>();
};

struct BuyControl {
    const char* name;
    std::function<QAbstractButton*(DoubleClickTest&)> find;
};

TEST_F(DoubleClickTest, ADoubleClickOnABuyOrPayControlOpensOneSheetAndPaysNothing)
{
    const BuyControl controls[] = {
        {"buy package",
         [](DoubleClickTest& t) {
             return t.buttonInSheetOfARow<PackageListItem>(routes::packagesList, QStringLiteral("خرید بسته"));
         }},
        {"buy plan",
         [](DoubleClickTest& t) {
             return t.buttonInSheetOfARow<PackageListItem>(routes::buySubscription, store::subscription_texts::buy);
         }},
        {"buy exam",
         [](DoubleClickTest& t) {
             return t.buttonInSheetOfARow<online_exam::OnlineExamListItem>(
                 routes::onlineExamList, online_exam::OnlineExamInfoContent::kBuyText);
         }},
        {"pay the cart", [](DoubleClickTest& t) { return t.buttonOnPage(routes::cartPage, store::cart_texts::pay); }},
        {"charge the wallet", [](DoubleClickTest& t) { return t.walletBoxOfTheMenu(); }},
    };
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    for (const BuyControl& c : controls) {
        SCOPED_TRACE(c.name);
        QAbstractButton* control = c.find(*this);
        ASSERT_NE(control, nullptr) << "the control is not shown";
        scrollIntoView(*control, window());
        ASSERT_FALSE(shownPart(*control, window()).isEmpty()) << "the control is not on screen";
        launcher->opened.clear();
        const int before = OverlayHost::of(&window()).routeCount();
        const QPointer<OverlayRoute> topBefore = topOverlay();
        const std::size_t paidBefore = payments();
        doubleClick(*control);
        settle();
        EXPECT_TRUE(topOverlay() && topOverlay() != topBefore.data()) << "the first click opened no sheet";
        EXPECT_LE(OverlayHost::of(&window()).routeCount(), before + 1) << "the second click opened another sheet";
        EXPECT_EQ(payments(), paidBefore) << "the second click paid";
        EXPECT_TRUE(launcher->opened.empty()) << "the second click went to the gateway";
        navigator().pushNamedAndRemoveUntil(kBase, noRouteStays);
        settle();
    }
}

} // namespace
} // namespace zendor::test
