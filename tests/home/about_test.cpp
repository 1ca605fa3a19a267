/*
 * Exercises the about-us and contact-us dialogs inside a real window. For the first, openAbout
 * takes a controller from the service locator, hands it to a new dialog and pushes that onto the
 * window's overlay host; the tests wait on the controller's state, process events and then read
 * the widgets. The contact dialog needs no server, since it works from the settings it is given
 * and passes each tapped link to a callback.
 */
#include "core/widget/overlay_host.h"
#include "core/widget/retry_button.h"
#include "core/widget/tap_area.h"
#include "core/widget/text_label.h"
#include "features/home/api/home_module.h"
#include "features/home/api/presentation/about_dialogs.h"
#include "tests/test_support/first_screens_fixture.h"
#include "tests/test_support/render_to_png.h"

namespace zendor::test {
using namespace zendor::home;
namespace {

using test::ScriptedAnswer;

class AboutTest : public FirstScreensFixture {
protected:
    void SetUp() override
    {
        // Overriding SetUp replaces the base version, so it is called explicitly, before anything
        // here builds on it.
        FirstScreensFixture::SetUp();
        homeServices = wiredLocator({home::registerServices});
        window = std::make_unique<QWidget>();
        window->resize(420, 760);
        window->setAutoFillBackground(true);
        window->show();
    }

    static QString path() { return api("zendor-information/about-us"); }

    // The server's answer has to be scripted before this is called, because opening the dialog is
    // enough to send the request.
    AboutUsDialog* openAbout()
    {
        controller = homeServices->get<AboutUsController>();
        auto* dialog = new AboutUsDialog(controller);
        OverlayHost::of(window.get()).push(dialog);
        return dialog;
    }

    WiredLocator homeServices;
    // Replaced by each openAbout, so it belongs to the dialog opened last.
    std::shared_ptr<AboutUsController> controller;
};

TEST_F(AboutTest, TheAboutTextIsShownAndAnAnswerWithoutDataShowsAnEmptyText)
{
    server.answer(path(),
                  ScriptedAnswer::json(200, R"({"data":{"about_us_description":"زندور یک برنامه آموزشی است."}})"));
    AboutUsDialog* dialog = openAbout();
    ASSERT_TRUE(eventually([&] { return controller->state().is<about_us_state::onResponse>(); }));
    // The wait ends as soon as the state is right; pending events are handled before the label is
    // read and the picture is taken.
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog->description()->text(), QStringLiteral("زندور یک برنامه آموزشی است."));
    renderToPng(*window, "about_us_dialog");
    dialog->close();

    // Null data in a 200 answer counts as a response without a description, not as a failure.
    server.answer(path(), ScriptedAnswer::json(200, R"({"data":null})"));
    dialog = openAbout();
    ASSERT_TRUE(eventually([&] { return controller->state().is<about_us_state::onResponse>(); }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialog->description()->text().isEmpty());
    // The label looks the same for null and for an empty text; the state's own text shows that
    // null was kept.
    EXPECT_EQ(model::toText(controller->state()), "AboutUsState.onResponse(aboutUsDescription: null)");
}

TEST_F(AboutTest, AFailureShowsRetryAndRetryWhileLoadingSendsNoSecondRequest)
{
    server.answer(path(), ScriptedAnswer::json(500, R"({"data":null})"));
    AboutUsDialog* dialog = openAbout();
    // Looked up before the failure arrives, so the button has to exist from the start and only its
    // visibility changes.
    auto* retry = dialog->stateArea()->findChild<RetryButton*>();
    ASSERT_TRUE(eventually([&] { return retry->isVisible(); }));
    // The delay of 300 ms keeps the first retry under way while the second click comes in.
    server.answer(
        path(),
        ScriptedAnswer::json(200, R"({"data":{"about_us_description":"x"}})").after(std::chrono::milliseconds(300)));
    retry->click();
    retry->click();
    ASSERT_TRUE(eventually([&] { return controller->state().is<about_us_state::onResponse>(); }));
    // The failed request and one retry make 2; a second click that got through would make it 3.
    EXPECT_EQ(server.requestCount(path()), 2);
}

TEST_F(AboutTest, ContactRowsOpenTheirLinksAndPhoneNumbersKeepTheirDigitOrder)
{
    AppSettings settings;
    settings.contact.email = "support@zendor.localhost";
    settings.contact.eitaaHandle = "zendor_local";
    settings.contact.eitaaLink = "https://127.0.0.1/eitaa";
    settings.contact.telegramHandle = "zendor_local";
    settings.contact.telegramLink = "https://127.0.0.1/telegram";
    settings.contact.instagramHandle = "zendor_local";
    settings.contact.instagramLink = "https://127.0.0.1/instagram";
    // One number is plain and one has spaces. The spaces must not reach the link: "0912 345 6789"
    // becomes tel:09123456789.
    settings.contact.supportPhones = {"02112345678", "0912 345 6789"};
    settings.rightsNotice = QStringLiteral("کلیه حقوق این نرم افزار متعلق به شرکت زندور است.");
    std::vector<QUrl> opened;
    auto* dialog = new ContactUsDialog(settings, [&](const QUrl& url) { opened.push_back(url); });
    OverlayHost::of(window.get()).push(dialog);
    QCoreApplication::processEvents();
    renderToPng(*window, "contact_us_dialog");

    // Taps in the order the dialog lists its areas; the expected links below follow the same
    // order, so a swapped row fails too.
    for (QWidget* area : dialog->tapAreas())
        static_cast<TapArea*>(area)->tap();
    const std::vector<QUrl> expected{
        QUrl("mailto:support@zendor.localhost"), QUrl("https://127.0.0.1/eitaa"), QUrl("https://127.0.0.1/telegram"),
        QUrl("https://127.0.0.1/instagram"),     QUrl("tel:02112345678"),         QUrl("tel:09123456789")};
    EXPECT_EQ(opened, expected);

    // Eleven digits are split into groups of four, three and four.
    EXPECT_EQ(groupedPhoneNumber("02112345678"), "0211 234 5678");
    EXPECT_TRUE(readsAsNumber("0211 234 5678"));
    EXPECT_FALSE(readsAsNumber("support@zendor.localhost"));
    // The number is isolated left to right inside the right-to-left line; the e-mail is not.
    QStringList shown;
    for (auto* label : dialog->findChildren<TextLabel*>())
        shown << label->text();
    // U+2066 opens a left-to-right isolate and U+2069 closes it. Without them the space-separated
    // groups would be laid out from right to left in such a line, and the number would read "5678
    // 234 0211".
    EXPECT_TRUE(shown.contains(QChar(0x2066) + QStringLiteral("0211 234 5678") + QChar(0x2069)));
    EXPECT_TRUE(shown.contains(QStringLiteral("support@zendor.localhost")));
}

} // namespace
} // namespace zendor::test
