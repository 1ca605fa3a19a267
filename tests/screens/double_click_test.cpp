// Every control that buys or pays, double clicked as an impatient user does, in the default
// window against the development backend: the first click opens one sheet, and the second one,
// landing on whatever that sheet shows under the pointer, neither opens another nor pays. Every
// control that sends a request which creates, pays or deletes sends one for a double click,
// however quickly the answer comes back, and what the answer closes takes the second click
// to nothing beneath; the backend's log is the witness.
#include "core/utils/url_launcher.h"
#include "core/widget/app_text_field.h"
#include "core/widget/package_list_item.h"
#include "features/catalogue/api/routes.h"
#include "features/catalogue/presentation/catalogue_texts.h"
#include "features/online_exam/api/routes.h"
#include "features/online_exam/presentation/online_exam_info_sheet.h"
#include "features/online_exam/presentation/online_exam_list_item.h"
#include "features/store/api/cart_routes.h"
#include "features/store/api/subscriptions_routes.h"
#include "features/store/cart/presentation/cart_texts.h"
#include "features/store/subscriptions/presentation/subscription_texts.h"
#include "features/support/api/routes.h"
#include "features/support/presentation/ticket_texts.h"
#include "tests/screens/fit_checks.h"
#include "tests/screens/screens_fixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTest>

#include <regex>

namespace zendor::test {
namespace {

// A ticket of the seeded user's, still open.
constexpr int kOpenTicket = 101;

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

    // A double click whose first click's request is answered before the second click comes, as
    // a quick server answers one. QTest moves its clock a double-click interval on after each
    // release, so that clicks never pair; here the two are let pair.
    void doubleClickAnsweredBetween(QWidget& control)
    {
        QWindow* shown = window().windowHandle();
        const QPoint at = shownPart(control, window()).center();
        QTest::mousePress(shown, Qt::LeftButton, {}, at);
        QTest::mouseRelease(shown, Qt::LeftButton, {}, at);
        QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
        settle();
        QTest::mousePress(shown, Qt::LeftButton, {}, at);
        QTest::mouseRelease(shown, Qt::LeftButton, {}, at);
    }

    // The payment requests the backend has answered: from the wallet, by the gateway, a charge.
    std::size_t payments() { return requests("POST /api/v1/financial/(direct-pay|pay-order|charge-wallet) .*"); }

    // The requests of the backend's log that match `pattern`.
    std::size_t requests(const std::string& pattern)
    {
        const std::regex matching(pattern);
        const auto lines = backend->log().lines();
        return static_cast<std::size_t>(std::count_if(
            lines.begin(), lines.end(), [&](const std::string& line) { return std::regex_match(line, matching); }));
    }

    QAbstractButton* buttonInTopOverlay(const QString& title)
    {
        QAbstractButton* button = nullptr;
        EXPECT_TRUE(eventually([&] { return topOverlay() && (button = shownButton(*topOverlay(), title)); }))
            << "no overlay shows " << title.toStdString();
        return button;
    }

    // The wallet's charge sheet, opened from the menu, with an amount chosen.
    QAbstractButton* chargeSheetPay()
    {
        QAbstractButton* box = walletBoxOfTheMenu();
        if (!box)
            return nullptr;
        box->click();
        settle();
        QAbstractButton* amount = buttonInTopOverlay(QStringLiteral("100.000 تومان"));
        if (!amount)
            return nullptr;
        amount->click();
        return buttonInTopOverlay(QStringLiteral("پرداخت"));
    }

    // A new ticket's form, filled in.
    QAbstractButton* newTicketSend()
    {
        open(routes::createTicketPage);
        QComboBox* departments = currentPage()->findChild<QComboBox*>();
        EXPECT_TRUE(departments && eventually([&] { return departments->isEnabled() && departments->count() > 0; }));
        if (!departments)
            return nullptr;
        emit departments->activated(0);
        for (AppTextField* field : currentPage()->findChildren<AppTextField*>())
            field->setText(QStringLiteral("دانلود بسته"));
        return shownButton(*currentPage(), support::ticket_texts::sendTicket);
    }

    // A reply typed into one of the user's tickets.
    QAbstractButton* replySend()
    {
        navigator().pushNamedAndRemoveUntil(kBase, noRouteStays);
        settle();
        navigator().pushNamed(routes::ticketDetailPage,
                              RouteArgumentList{std::any(kOpenTicket), std::any(std::optional<QString>())});
        settle();
        auto* reply = currentPage()->findChild<QPlainTextEdit*>();
        if (!reply)
            return nullptr;
        reply->setPlainText(QStringLiteral("هنوز دانلود نمی شود"));
        return shownButton(*currentPage(), support::ticket_texts::sendReply);
    }

    // The wallet's row of the payment sheet a pack's plan opens.
    QAbstractButton* planWalletPay()
    {
        QAbstractButton* buy =
            buttonInSheetOfARow<PackageListItem>(routes::buySubscription, store::subscription_texts::buy);
        if (!buy)
            return nullptr;
        buy->click();
        settle();
        return buttonInTopOverlay(QStringLiteral("کیف پول"));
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

struct RequestControl {
    const char* name;
    std::function<QAbstractButton*(DoubleClickTest&)> find;
    // The requests of the backend's log that the control's press sends.
    std::string request;
};

TEST_F(DoubleClickTest, ADoubleClickOnAControlThatCreatesPaysOrDeletesSendsOneRequest)
{
    const std::string cartChange = "(POST /api/v1/financial/add|DELETE /api/v1/financial/list/[0-9]+) .*";
    const RequestControl controls[] = {
        {"charge the wallet", [](DoubleClickTest& t) { return t.chargeSheetPay(); },
         "POST /api/v1/financial/charge-wallet .*"},
        {"send a ticket", [](DoubleClickTest& t) { return t.newTicketSend(); }, "POST /api/v1/ticket/create .*"},
        {"send a reply", [](DoubleClickTest& t) { return t.replySend(); }, "POST /api/v1/ticket/detail/[0-9]+ .*"},
        {"add a package to the cart",
         [](DoubleClickTest& t) {
             return t.buttonInSheetOfARow<PackageListItem>(routes::packagesList, catalogue::catalogue_texts::addToCart);
         },
         cartChange},
        {"add a plan to the cart",
         [](DoubleClickTest& t) {
             return t.buttonInSheetOfARow<PackageListItem>(routes::buySubscription,
                                                           store::subscription_texts::addToCart);
         },
         cartChange},
        {"pay a plan from the wallet", [](DoubleClickTest& t) { return t.planWalletPay(); },
         "POST /api/v1/financial/direct-pay .*"},
    };
    // Opening a pack's sheet asks for its plans: a second click that reached the list beneath.
    const std::string packOpened = "GET /api/v1/subscribe-packs/list/[0-9]+ .*";
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    for (const RequestControl& c : controls) {
        SCOPED_TRACE(c.name);
        QAbstractButton* control = c.find(*this);
        ASSERT_NE(control, nullptr) << "the control is not shown";
        settle();
        scrollIntoView(*control, window());
        ASSERT_FALSE(shownPart(*control, window()).isEmpty()) << "the control is not on screen";
        // The last step's message floats over the bottom of the window for a while.
        ASSERT_TRUE(eventually(
            [&] {
                const QWidget* under = window().childAt(shownPart(*control, window()).center());
                return under && (under == control || control->isAncestorOf(under));
            },
            std::chrono::seconds(10)))
            << "the control stays covered";
        const std::size_t sentBefore = requests(c.request);
        const std::size_t packsBefore = requests(packOpened);
        const int overlaysBefore = OverlayHost::of(&window()).routeCount();
        doubleClickAnsweredBetween(*control);
        settle();
        EXPECT_EQ(requests(c.request), sentBefore + 1) << "a double click sent " << requests(c.request) - sentBefore;
        EXPECT_EQ(requests(packOpened), packsBefore) << "the second click opened a pack beneath";
        EXPECT_LE(OverlayHost::of(&window()).routeCount(), overlaysBefore) << "the second click opened a sheet";
        navigator().pushNamedAndRemoveUntil(kBase, noRouteStays);
        settle();
    }
}

} // namespace
} // namespace zendor::test
