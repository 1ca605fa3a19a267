/*
 * Tests sign-in from the typed phone number to the stored tokens, against a scripted server and a
 * clock the tests move by hand. Some tests work through the pages and the navigator; others call a
 * LoginController directly and look at its state. In both cases the controller comes from
 * makeController(), which takes its use cases from the services built by buildLayers(), so those
 * must be built first. A number goes to the login endpoint, a code to the verify endpoint, and a
 * successful verify leaves the tokens in the preferences. Granted packages are collected in a list
 * so that the tests can inspect them.
 */
#include "core/widget/app_text_field.h"
#include "core/widget/primary_button.h"
#include "core/widget/route_scope.h"
#include "core/widget/snack_bar_host.h"
#include "core/widget/submit_button.h"
#include "core/widget/text_label.h"
#include "features/auth/api/auth_module.h"
#include "features/auth/domain/phone_number.h"
#include "features/auth/presentation/login_controller.h"
#include "features/auth/presentation/login_page.h"
#include "features/auth/presentation/sign_in_texts.h"
#include "features/auth/presentation/verify_page.h"
#include "tests/test_support/first_screens_fixture.h"
#include "tests/test_support/render_to_png.h"

#include "core/utils/digits.h"

#include <QSysInfo>

namespace zendor::test {
using namespace zendor::auth;
namespace {

using test::ScriptedAnswer;

// A complete answer for a new user, without a package. It is the default verify answer of the
// fixture.
constexpr const char* kVerifyAnswer =
    R"({"data":{"created":true,"refresh":"refresh-1","access":"access-1"},"metadata":{}})";
// An existing user with a package whose category 100 has the parent 10, which has no parent
// itself, so the chain is two long.
constexpr const char* kVerifyAnswerWithPackage =
    R"({"data":{"created":false,"refresh":"refresh-1","access":"access-1",
        "quiz_package":{"id":7,"title":"بسته هدیه","category":{"id":100,"title":"ریاضیات","parent":{"id":10,"title":"ریاضی فیزیک","parent":null}}}}})";

class SignInTest : public FirstScreensFixture {
protected:
    void SetUp() override
    {
        FirstScreensFixture::SetUp();
        // These are defaults. A test that needs another answer scripts the same path again before
        // it sends the request.
        server.answer(api("accounts/login/"), ScriptedAnswer::json(200, R"({"data":{"phone":"x"}})"));
        server.answer(api("accounts/verify/"), ScriptedAnswer::json(200, kVerifyAnswer));
        buildLayers();
    }

    // The module's use cases over the gate as it is now.
    void buildLayers() { authServices = wiredLocator({auth::registerServices}); }

    // The module's holder with the test's clock, and a granted package recorded, not installed.
    std::shared_ptr<LoginController> makeController()
    {
        LoginController::Options options;
        // The resend countdown reads this clock, so two minutes pass in a test without waiting.
        options.clock = &clock;
        // Takes the package by value, so it can be moved into the list. The body does not suspend,
        // so nothing is left running after the call.
        options.installGrantedPackage = [this](question_bank::TestPackageEntity package) -> QCoro::Task<void> {
            installed.push_back(std::move(package));
            co_return;
        };
        return std::make_shared<LoginController>(authServices->getShared<LoginUseCase>(),
                                                 authServices->getShared<VerifyUseCase>(), locator, options);
    }

    // The sign-in route pair and a home page, each route with its own controller.
    AppNavigator& signInNavigator()
    {
        // Registered as a factory, so the login route and the verify route do not share a
        // controller or its state. What the verify page needs to know, the phone number, travels
        // as the route's argument.
        locator.registerFactory<LoginController>([this](ServiceLocator&) { return makeController(); });
        return navigatorWith({
            {QStringLiteral("/loginPage"),
             [this](const RouteArguments&) -> PageBuilder {
                 return [this](RouteScope& scope) { return new LoginPage(scope.holder<LoginController>(), appUtil); };
             }},
            {QStringLiteral("/verifyPage"),
             [this](const RouteArguments& arguments) -> PageBuilder {
                 // The phone is read in the capture, that is when the route's arguments are read
                 // and before the page is built. A missing or wrong argument fails there.
                 return [this, phone = arguments.required<QString>()](RouteScope& scope) {
                     return new VerifyPage(scope.holder<LoginController>(), phone, appUtil);
                 };
             }},
        });
    }

    QString snackBarMessage() { return SnackBarHost::of(window.get(), clock).currentMessage(); }

    static Json bodyOf(const test::RecordedRequest& request) { return Json::parse(request.body.toStdString()); }

    // The source of the use cases for makeController(). A call to buildLayers() replaces it, which
    // affects controllers made afterwards.
    WiredLocator authServices;
    // Packages in the order in which they were granted; it stays empty when an answer has none.
    std::vector<question_bank::TestPackageEntity> installed;
};

TEST(PhoneNumber, AcceptsOnlyZeroNineAndNineMoreDigits)
{
    // The accepted form is eleven digits starting with 09. A space between digits does no harm,
    // but blanks alone are refused, and so is a letter in place of the last digit.
    const struct {
        QString typed;
        bool accepted;
    } cases[] = {
        {"09123456789", true},
        {"0912 345 6789", true},
        {"0912345678", false}, // ten digits
        {"08123456789", false}, // another first pair
        {"091234567890", false},
        {"0912345678a", false},
        {"           ", false},
        {QStringLiteral("۰۹۱۲۳۴۵۶۷۸۹"), true}, // Persian digits count once normalised
        {QStringLiteral("٠٩١٢٣٤٥٦٧٨٩"), true}, // Arabic-Indic digits too
    };
    for (const auto& c : cases)
        EXPECT_EQ(isValidPhoneNumber(toLatinDigits(c.typed)), c.accepted) << c.typed.toStdString();
    // The leading 0 gives way to 98: 09123456789 becomes 989123456789.
    EXPECT_EQ(internationalPhoneNumber("09123456789"), "989123456789");
}

TEST_F(SignInTest, TheLoginPageSendsAValidNumberAsNinetyEightAndRefusesTheRest)
{
    // An empty sent means that the number must be refused on the page, before a request is made.
    const struct {
        QString typed;
        std::optional<std::string> sent;
    } cases[] = {
        {"09123456789", "989123456789"},
        {QStringLiteral("۰۹۳۵۱۲۳۴۵۶۷"), "989351234567"},
        {"0912345678", std::nullopt},
        {"08123456789", std::nullopt},
    };
    AppNavigator& nav = signInNavigator();
    nav.pushNamed("/loginPage");
    // Counts the requests expected so far. The server's count runs on through all cases, so a
    // refused number must leave it where it was.
    int requests = 0;
    for (const auto& c : cases) {
        auto* page = window->findChild<LoginPage*>();
        ASSERT_NE(page, nullptr);
        page->phoneField()->setText(c.typed);
        page->submitButton()->button()->click();
        if (c.sent) {
            ++requests;
            ASSERT_TRUE(server.waitForRequests(api("accounts/login/"), requests)) << c.typed.toStdString();
            // The whole body is compared, so an additional field would fail the test too.
            EXPECT_EQ(bodyOf(server.requests(api("accounts/login/")).last()), (Json{{"phone", *c.sent}}));
            ASSERT_TRUE(eventually([&] { return nav.routeNames().last() == "/verifyPage"; }));
            // Goes back from the verify page, so the next case types into the login page again.
            nav.popPage();
        } else {
            // Gives the page a turn of the event loop to show its message, and a request sent by
            // mistake a chance to start.
            QCoreApplication::processEvents();
            EXPECT_EQ(snackBarMessage(), sign_in_texts::invalidPhone) << c.typed.toStdString();
            EXPECT_EQ(server.requestCount(api("accounts/login/")), requests);
        }
    }
}

TEST_F(SignInTest, OfflineTheLoginEndsInAnErrorWithoutARequest)
{
    // The order matters: the use cases must be built again after the connection is gone, and the
    // controller made after that, or it would still hold the use cases from SetUp().
    goOffline();
    buildLayers();
    const auto controller = makeController();
    test::awaitTask(controller->login("09123456789"));
    QCoreApplication::processEvents();
    const auto* failed = controller->state().as<LoginStates::onError>();
    ASSERT_NE(failed, nullptr);
    // The error is held through a base type, so the cast shows that the precise cause, no
    // connection, reached the state.
    EXPECT_NE(dynamic_cast<const NoInternetException*>(failed->error.error().get()), nullptr);
    EXPECT_EQ(server.requestCount(api("accounts/login/")), 0);
}

TEST_F(SignInTest, TheCountdownRunsFromItsDeadlineAndEndsInTheRetryButton)
{
    AppNavigator& nav = signInNavigator();
    // Opened directly, without the login page, so no login request has been made and the one
    // counted below comes from the resend button.
    nav.pushNamed("/verifyPage", QStringLiteral("09123456789"));
    auto* page = window->findChild<VerifyPage*>();
    ASSERT_NE(page, nullptr);
    // The countdown starts with the page, at 120 seconds.
    EXPECT_TRUE(page->countdownLabel()->text().endsWith("02:00"));
    EXPECT_TRUE(page->retryButton()->isHidden());
    renderToPng(*window, "verify_page");

    clock.advance(std::chrono::seconds(1));
    QCoreApplication::processEvents();
    EXPECT_EQ(page->countdownLabel()->text(), sign_in_texts::pleaseWait + "\n01:59");
    // A stalled event loop: the next tick comes 44 seconds late and shows the time really left.
    clock.stall(std::chrono::seconds(44));
    // Stalling moves the time without running the timers that fall due; advancing by zero then
    // runs them. With 1 + 44 of the 120 seconds gone, 75 are left, which is 01:15. A countdown
    // that took one second off per tick would show 01:58.
    clock.advance(std::chrono::milliseconds(0));
    QCoreApplication::processEvents();
    EXPECT_TRUE(page->countdownLabel()->text().endsWith("01:15"));
    // The remaining 75 seconds bring the countdown to zero, where the button takes the place of
    // the label.
    clock.advance(std::chrono::seconds(75));
    QCoreApplication::processEvents();
    EXPECT_FALSE(page->retryButton()->isHidden());
    EXPECT_TRUE(page->countdownLabel()->isHidden());
    // No timer may stay behind once the countdown has ended.
    EXPECT_EQ(clock.pendingCount(), 0);

    // Resend: a new code without a loading state, and the new countdown at once, so a second
    // press before its first tick asks for no second code.
    page->codeField()->setText("123");
    QTest::mouseClick(page->retryButton(), Qt::LeftButton);
    QTest::mouseClick(page->retryButton(), Qt::LeftButton);
    ASSERT_TRUE(server.waitForRequests(api("accounts/login/"), 1));
    // The resend uses the number from the route's argument, in the same 98 form as the login page
    // sends it.
    EXPECT_EQ(bodyOf(server.requests(api("accounts/login/")).first()), (Json{{"phone", "989123456789"}}));
    // The old code no longer applies, so the digits typed above are cleared.
    EXPECT_TRUE(page->codeField()->text().isEmpty());
    EXPECT_TRUE(page->retryButton()->isHidden());
    EXPECT_TRUE(page->countdownLabel()->text().endsWith("02:00"));
    // Waits for all answers first. A count taken right after the clicks could miss a second
    // request still on its way.
    ASSERT_TRUE(eventually([&] { return everyRequestAnswered(); }));
    EXPECT_EQ(server.requestCount(api("accounts/login/")), 1);
    // Shows that the new countdown really runs and is not just a label set back to 02:00.
    clock.advance(std::chrono::seconds(1));
    QCoreApplication::processEvents();
    EXPECT_TRUE(page->countdownLabel()->text().endsWith("01:59"));
}

TEST_F(SignInTest, ALateTickAfterAStallShowsTheTimeThatIsReallyLeft)
{
    const auto controller = makeController();
    // Collects what each timer state reports. The values are whole seconds, despite the name of
    // the field they come from.
    std::vector<int> seconds;
    controller->listen(controller.get(), [&](const LoginControllerState& s) {
        if (const auto* timer = s.as<LoginStates::timer>())
            seconds.push_back(timer->milliseconds);
    });
    controller->startResendTimer();
    // The first tick, due after a second, fires only at 3.5 s.
    clock.stall(std::chrono::milliseconds(3500));
    clock.advance(std::chrono::milliseconds(0));
    QCoreApplication::processEvents();
    // 120 minus 3.5 leaves 116.5 seconds, and the rest is rounded up to 117. The ticks at 119 and
    // 118 were missed and are not made up for: there is one entry, not three.
    EXPECT_EQ(seconds, std::vector<int>{117});
    // The next falls where 116.5 s left becomes 116, half a second later.
    clock.advance(std::chrono::milliseconds(500));
    QCoreApplication::processEvents();
    EXPECT_EQ(seconds, (std::vector<int>{117, 116}));
    // A stall past the end: one last tick with 0, then nothing.
    clock.stall(std::chrono::seconds(200));
    clock.advance(std::chrono::milliseconds(0));
    QCoreApplication::processEvents();
    EXPECT_EQ(seconds.back(), 0);
    // The countdown ends even when its end was passed during a stall. Nothing negative is reported
    // and no timer is set again.
    EXPECT_EQ(clock.pendingCount(), 0);
}

TEST_F(SignInTest, TheNumberAndTheCodeFieldTakeTheFocusSoTypingAndEnterSignIn)
{
    AppNavigator& nav = signInNavigator();
    nav.pushNamed("/loginPage");
    auto* login = window->findChild<LoginPage*>();
    // Focus may arrive only after some turns of the event loop, so the test waits for it before
    // typing.
    ASSERT_TRUE(eventually([&] { return login->phoneField()->editor()->hasFocus(); }));
    // The keys go to whatever has the focus, not to the field by name, so the test fails if a user
    // would have to click first.
    QTest::keyClicks(QApplication::focusWidget(), "09123456789");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(eventually([&] { return nav.routeNames().last() == "/verifyPage"; }));

    auto* verify = window->findChild<VerifyPage*>();
    ASSERT_TRUE(eventually([&] { return verify->codeField()->editor()->hasFocus(); }));
    QTest::keyClicks(QApplication::focusWidget(), "123456");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The whole stack is compared: the login and verify pages must both be gone.
    ASSERT_TRUE(eventually([&] { return nav.routeNames() == QStringList{"/homePage"}; }));
    // One Enter must send one request, even though both the field and the button could react to
    // it.
    EXPECT_EQ(server.requestCount(api("accounts/verify/")), 1);
}

// A refused code leaves the field focused with its text selected: the next code typed
// replaces it and Enter tries again, without reaching for the mouse.
TEST_F(SignInTest, AfterARefusedCodeTheNextOneIsTypedAndSentFromTheKeyboard)
{
    // Replaces the accepting answer from SetUp(), so both codes below are refused.
    server.answer(api("accounts/verify/"),
                  ScriptedAnswer::json(400, R"({"data":null,"metadata":{"error":{"field":"code","detail":"x"}}})"));
    AppNavigator& nav = signInNavigator();
    nav.pushNamed("/verifyPage", QStringLiteral("09123456789"));
    auto* verify = window->findChild<VerifyPage*>();
    ASSERT_TRUE(eventually([&] { return verify->codeField()->editor()->hasFocus(); }));
    for (const char* code : {"111111", "222222"}) {
        // Taken before typing, so the wait below looks for exactly one more request and the first
        // round's request cannot satisfy the second.
        const int before = server.requestCount(api("accounts/verify/"));
        QTest::keyClicks(QApplication::focusWidget(), code);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_TRUE(eventually([&] { return server.requestCount(api("accounts/verify/")) == before + 1; })) << code;
        // The request has only reached the server at this point. Typing has to wait until the
        // refusal has come back and the button is ready again.
        ASSERT_TRUE(eventually([&] { return !verify->submitButton()->isLoading(); })) << code;
        ASSERT_TRUE(eventually([&] { return verify->codeField()->editor()->hasFocus(); })) << code;
    }
    // Without the selection, the second code would be added to the first instead of taking its
    // place.
    EXPECT_EQ(verify->codeField()->text(), QStringLiteral("222222")) << "the second code replaced the first";
}

TEST_F(SignInTest, CodesOfFiveAndSevenCharactersAreRefused)
{
    AppNavigator& nav = signInNavigator();
    nav.pushNamed("/verifyPage", QStringLiteral("09123456789"));
    auto* page = window->findChild<VerifyPage*>();
    // Codes one short and one too long, and six blanks, which have the right length but are no
    // code.
    for (const QString& code : {QStringLiteral("12345"), QStringLiteral("1234567"), QStringLiteral("      ")}) {
        page->codeField()->setText(code);
        page->submitButton()->button()->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(snackBarMessage(), sign_in_texts::invalidCode) << code.toStdString();
    }
    // The refusal happens on the page, so none of the three codes reaches the server.
    EXPECT_EQ(server.requestCount(api("accounts/verify/")), 0);
}

TEST_F(SignInTest, AVerifiedSignInStoresTokensAndFlagsAndSendsTheDeviceFields)
{
    const auto controller = makeController();
    // The code is given in Persian digits, while the body checked below carries 123456 in Latin
    // ones.
    test::awaitTask(controller->verify("09123456789", QStringLiteral("۱۲۳۴۵۶")));
    ASSERT_TRUE(controller->state().is<LoginStates::onResponse>());
    EXPECT_EQ(preferences->accessToken(), "access-1");
    EXPECT_EQ(preferences->refreshToken(), "refresh-1");
    EXPECT_TRUE(preferences->isLoggedIn());
    // Comes from "created": true in the default answer.
    EXPECT_TRUE(preferences->getBool(preference_keys::isNewUser));
    EXPECT_TRUE(installed.empty());

    const Json body = bodyOf(server.requests(api("accounts/verify/")).first());
    const std::vector<std::string> keys{"code",
                                        "phone",
                                        "device_id",
                                        "operating_system",
                                        "device_brand",
                                        "device_model",
                                        "operating_system_version",
                                        "version_name",
                                        "version_code",
                                        "fcm_token"};
    // The keys are compared as a list, so a missing key, an additional one or a changed order all
    // fail.
    std::vector<std::string> sentKeys;
    for (const auto& [key, value] : body.items())
        sentKeys.push_back(key);
    EXPECT_EQ(sentKeys, keys);
    EXPECT_EQ(body["code"], "123456");
    EXPECT_EQ(body["phone"], "989123456789");
    // Values that are not known are sent as null; the key itself stays in the body.
    EXPECT_TRUE(body["fcm_token"].is_null());
    EXPECT_TRUE(body["device_model"].is_null());
    EXPECT_EQ(body["version_name"], "1.0.30");
    // A string, not a number, although it holds digits only.
    EXPECT_EQ(body["version_code"], "30");
#ifndef Q_OS_WIN
    // On Linux kernelType() gives "linux". The value is not checked on Windows.
    EXPECT_EQ(body["operating_system"], QSysInfo::kernelType().toStdString());
#endif
}

TEST_F(SignInTest, AGrantedPackageIsInstalledWithItsCategoryChain)
{
    server.answer(api("accounts/verify/"), ScriptedAnswer::json(200, kVerifyAnswerWithPackage));
    // Starts from the opposite of the answer's "created": false. Together with the default of true
    // in the last check, this proves that false was really written and not just missing.
    preferences->setNewUser(true);
    const auto controller = makeController();
    test::awaitTask(controller->verify("09123456789", "123456"));
    ASSERT_TRUE(controller->state().is<LoginStates::onResponse>());
    ASSERT_EQ(installed.size(), 1u);
    EXPECT_EQ(installed[0].id, 7);
    EXPECT_EQ(installed[0].title, QStringLiteral("بسته هدیه"));
    // The category and its parent are held by pointer, so each is checked before use. An ASSERT
    // ends the test here, where an EXPECT would go on to read through null.
    ASSERT_NE(installed[0].category, nullptr);
    EXPECT_EQ(installed[0].category->id, 100);
    ASSERT_NE(installed[0].category->parent, nullptr);
    EXPECT_EQ(installed[0].category->parent->title, QStringLiteral("ریاضی فیزیک"));
    // "created": false is written as it is.
    EXPECT_FALSE(preferences->getBool(preference_keys::isNewUser, true));
}

TEST_F(SignInTest, AnIncompleteOrRefusedAnswerEndsInAnErrorAndStoresNothing)
{
    // The third answer has both tokens and fails only at its package. Nothing may be stored for it
    // either, so the whole answer must be understood before the first value is written.
    const struct {
        const char* name;
        ScriptedAnswer answer;
    } cases[] = {
        {"no access token", ScriptedAnswer::json(200, R"({"data":{"created":true,"refresh":"r"}})")},
        {"no data", ScriptedAnswer::json(200, R"({"data":null})")},
        {"package of the wrong kind",
         ScriptedAnswer::json(200, R"({"data":{"refresh":"r","access":"a","quiz_package":5}})")},
        {"wrong code",
         ScriptedAnswer::json(400, R"({"data":null,"metadata":{"error":{"field":"code","detail":"کد اشتباه است"}}})")},
    };
    for (const auto& c : cases) {
        server.answer(api("accounts/verify/"), c.answer);
        // A new controller for each case, so an error state left by the one before cannot pass for
        // this one. The preferences are shared by the cases.
        const auto controller = makeController();
        test::awaitTask(controller->verify("09123456789", "123456"));
        EXPECT_TRUE(controller->state().is<LoginStates::onError>()) << c.name;
        EXPECT_FALSE(preferences->isLoggedIn()) << c.name;
        EXPECT_FALSE(preferences->accessToken().has_value()) << c.name;
        // Asks for the key, not the value: a stored false would also be wrong, as no sign-in took
        // place.
        EXPECT_FALSE(preferences->containsKey(preference_keys::isNewUser)) << c.name;
        EXPECT_TRUE(installed.empty()) << c.name;
    }
}

TEST_F(SignInTest, ASecondVerifyWhileOneRunsIsIgnoredEvenAfterACountdownTick)
{
    // Holds the first verify open at the server, so the second call surely comes while it runs.
    server.answer(api("accounts/verify/"), ScriptedAnswer::stalled());
    const auto controller = makeController();
    controller->startResendTimer();
    // The task is kept, not awaited: the request goes out while the test carries on. It is awaited
    // at the end, once its answer has been released.
    auto first = controller->verify("09123456789", "123456");
    ASSERT_TRUE(server.waitForRequests(api("accounts/verify/"), 1));
    clock.advance(std::chrono::seconds(1));
    QCoreApplication::processEvents();
    // The tick has put a timer state over the one the verify had set. The state alone therefore no
    // longer tells that a request is running, and the controller must know it some other way.
    ASSERT_TRUE(controller->state().is<LoginStates::timer>());
    // Has to finish while the first is still held. If it sent its own request, it would wait for
    // an answer that is stalled as well.
    test::awaitTask(controller->verify("09123456789", "123456"));
    // Set before the release, so that nothing asked from here on is held back again.
    server.answer(api("accounts/verify/"), ScriptedAnswer::json(200, kVerifyAnswer));
    server.releaseStalls();
    test::awaitTask(std::move(first));
    EXPECT_EQ(server.requestCount(api("accounts/verify/")), 1);
}

// Without a credential store to keep the tokens (auth.WithoutCredentialStore runs this without a
// session bus) the user is told over the home page that the sign-in ends with the application.
TEST_F(SignInTest, ASignInTheCredentialStoreCannotKeepIsToldToHoldForThisRunOnly)
{
    // Only the presence of the variable counts, not its value. It decides which of the two
    // outcomes this run expects.
    const bool storeMissing = qEnvironmentVariableIsSet("ZENDOR_EXPECT_NO_CREDENTIAL_STORE");
    EXPECT_EQ(preferences->tokensPersist(), !storeMissing);
    AppNavigator& nav = signInNavigator();
    nav.pushNamed("/verifyPage", QStringLiteral("09123456789"));
    auto* verify = window->findChild<VerifyPage*>();
    ASSERT_NE(verify, nullptr);
    verify->codeField()->setText("123456");
    verify->submitButton()->button()->click();
    ASSERT_TRUE(eventually([&] { return nav.routeNames() == QStringList{"/homePage"}; }));
    // Looks through the visible labels of the whole window, because the verify page is gone by now
    // and the message belongs to no page the test holds.
    const auto told = [this] {
        for (const QLabel* label : window->findChildren<QLabel*>()) {
            if (label->isVisible() && label->text() == sign_in_texts::signInForThisRunOnly)
                return true;
        }
        return false;
    };
    if (storeMissing) {
        // The message may come a little after the home page, so it is waited for. The other branch
        // gives the event loop one turn and expects no message.
        ASSERT_TRUE(eventually(told));
        renderToPng(*window, "sign_in_for_this_run_only");
    } else {
        QCoreApplication::processEvents();
        EXPECT_FALSE(told());
    }
    // A missing store must not make the sign-in fail: the token can still be read from the
    // preferences in this run.
    EXPECT_EQ(preferences->refreshToken(), "refresh-1") << "signed in for this run either way";
}

TEST_F(SignInTest, AfterSignInOnlyTheHomeRouteIsLeftAndBackCannotReturn)
{
    AppNavigator& nav = signInNavigator();
    nav.pushNamed("/loginPage");
    auto* login = window->findChild<LoginPage*>();
    login->phoneField()->setText("09123456789");
    renderToPng(*window, "login_page");
    login->submitButton()->button()->click();
    // The verify page does not exist until the login answer has come, so it may be looked up only
    // after this wait.
    ASSERT_TRUE(eventually([&] { return nav.routeNames().last() == "/verifyPage"; }));
    auto* verify = window->findChild<VerifyPage*>();
    ASSERT_NE(verify, nullptr);
    verify->codeField()->setText("123456");
    verify->submitButton()->button()->click();
    ASSERT_TRUE(eventually([&] { return nav.routeNames() == QStringList{"/homePage"}; }));
    // canPop() and pop() must agree. The refused pop returns false and leaves the home route in
    // place, as the last check confirms.
    EXPECT_FALSE(nav.canPop());
    EXPECT_FALSE(nav.pop());
    EXPECT_EQ(nav.routeNames(), QStringList{"/homePage"});
}

} // namespace
} // namespace zendor::test
