/*
 * Shows a profile page in a phone-sized window over a scripted server and checks what the user
 * would see: field texts, snack bars, the photo and the requests sent. A test scripts the server's
 * answer first, then shows the page, waits for the controller's state and lets queued events reach
 * the page before it looks. The fixture holds one window and the controller of the page shown
 * last. Snack bar timing runs on the test's own clock.
 */
#include "core/widget/app_text_field.h"
#include "core/widget/image/image_cache_service.h"
#include "core/widget/snack_bar_host.h"
#include "core/widget/text_label.h"
#include "features/profile/presentation/profile_page.h"
#include "features/profile/presentation/profile_texts.h"
#include "tests/profile/profile_fixture.h"
#include "tests/test_support/image_phase.h"
#include "tests/test_support/render_to_png.h"
#include "tests/test_support/screen_checks.h"

#include <QImage>

namespace zendor::test {
using namespace zendor::profile;
namespace {

class ProfilePageTest : public ProfileFixture {
protected:
    void SetUp() override
    {
        ProfileFixture::SetUp();
        imageCache = std::make_shared<ImageCacheService>(folder.filePath(QStringLiteral("images")));
        imageCache->addLocalImageFolder(photoStore->folder());
        window = std::make_unique<QWidget>();
        window->resize(420, 900);
        window->setLayoutDirection(Qt::RightToLeft);
    }

    // Showing the page is enough to start the load, so the server's answer must be scripted before
    // this call. Each call replaces the controller, and expectations on it then speak of the
    // newest page only.
    ProfilePage* showPage()
    {
        controller = makeController();
        auto* page = new ProfilePage(controller, appUtil, imageCache, window.get());
        page->setGeometry(window->rect());
        window->show();
        return page;
    }

    ProfilePage* showLoadedPage()
    {
        ProfilePage* page = showPage();
        // EXPECT rather than ASSERT, because a gtest ASSERT can't return from a function that
        // yields a value; after a failed wait the page is still handed back.
        EXPECT_TRUE(eventually([&] { return controller->state().is<profile_state::onResponse>(); }));
        QCoreApplication::processEvents(); // the page sees states on their queued delivery
        return page;
    }

    // The load and the save use the same path, so the method is compared to count saves alone.
    int putCount() const
    {
        int count = 0;
        for (const RecordedRequest& request : server.requests(api("accounts/profile/")))
            count += request.method == "PUT";
        return count;
    }

    QString snackBarMessage() { return SnackBarHost::of(window.get(), clock).currentMessage(); }

    std::shared_ptr<ImageCacheService> imageCache;
    std::shared_ptr<ProfileController> controller;
};

// Has a null profile_image, so no photo widget is expected, and a phone that starts with the
// country code 98.
constexpr const char* kWithoutPhoto =
    R"({"phone":"989121234567","email":"sara.rezaei@example.com","first_name":"سارا","last_name":"رضایی",
        "gender":"Female","national_code":"0084575948","card_number":null,"profile_image":null,
        "address":"تهران، خیابان انقلاب","postal_code":null,"fixed_number":null})";

TEST_F(ProfilePageTest, TheFormFillsFromTheLoadAndTheUserNameIsDisabled)
{
    answerProfile(kWithoutPhoto);
    ProfilePage* page = showLoadedPage();
    EXPECT_EQ(page->firstNameField()->text(), QStringLiteral("سارا"));
    EXPECT_EQ(page->emailField()->text(), "sara.rezaei@example.com");
    // The loaded 989121234567 is shown with its leading 98 turned into a 0.
    EXPECT_EQ(page->userNameField()->text(), "09121234567") << "the number as the user signs in with it";
    EXPECT_FALSE(page->userNameField()->options().enabled);
    EXPECT_EQ(page->nameCard()->text(), QStringLiteral("سارا رضایی"));
    EXPECT_EQ(page->photo(), nullptr);
}

// The profile's form lies on the plain page colour: no faint logo shows between its fields.
TEST_F(ProfilePageTest, NoLogoShowsBehindTheForm)
{
    // Resized before the page is made, because showPage() copies the window's rect into the page's
    // geometry once.
    window->resize(540, 700);
    answerProfile(kWithoutPhoto);
    ProfilePage* page = showLoadedPage();
    const QImage shown = renderToPng(*window, QStringLiteral("profile_form_background"));
    EXPECT_EQ(logoPixelsIn(shown, window->rect(), appThemeOf(page).colors().background), 0);
}

TEST_F(ProfilePageTest, SavingWithoutChangesSaysSoAndARemovalIsSent)
{
    answerProfile(kWithoutPhoto);
    ProfilePage* page = showLoadedPage();
    page->save();
    EXPECT_EQ(snackBarMessage(), profile_texts::nothingChanged);
    EXPECT_EQ(putCount(), 0);
    clock.advance(SnackBarHost::kDuration + std::chrono::seconds(1)); // the next message shows at once

    // The loaded profile has no photo, yet an explicit removal still counts as a change, and the
    // save carries a null profile_image.
    controller->removeProfilePhoto();
    page->save();
    // Two requests on this path: the load, then the save. The wait makes sure that last() below is
    // the save.
    ASSERT_TRUE(server.waitForRequests(api("accounts/profile/"), 2));
    ASSERT_TRUE(eventually([&] { return snackBarMessage() == profile_texts::saved; }));
    const Json body = Json::parse(server.requests(api("accounts/profile/")).last().body.toStdString());
    EXPECT_TRUE(body.at("profile_image").is_null());
}

TEST_F(ProfilePageTest, AValidationFailureSendsNothing)
{
    answerProfile(kWithoutPhoto);
    ProfilePage* page = showLoadedPage();
    // The length is right but the check digit is not: the weights 10 down to 2 give 210, which
    // leaves 1 modulo 11, so the last digit would have to be 1 instead of 0.
    page->nationalCodeField()->setText(QStringLiteral("1234567890"));
    page->save();
    EXPECT_EQ(snackBarMessage(), profile_texts::invalidNationalCode);
    EXPECT_EQ(putCount(), 0);
}

TEST_F(ProfilePageTest, AFailedLoadShowsTheServersDetail)
{
    server.answer(api("accounts/profile/"),
                  ScriptedAnswer::json(400, R"({"data":null,"metadata":{"error":{"detail":"کاربر یافت نشد"}}})"));
    // Not showLoadedPage(), which waits for the response state that a 400 never brings.
    showPage();
    ASSERT_TRUE(eventually([&] { return controller->state().is<profile_state::onError>(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(snackBarMessage(), QStringLiteral("کاربر یافت نشد"));
}

TEST_F(ProfilePageTest, ARefusedPickSaysWhy)
{
    answerProfile(kWithoutPhoto);
    showLoadedPage();
    // The name ends like a picture's but the content is plain text, so a look at the extension
    // alone would not refuse it.
    picker->chosen = writeFile(QStringLiteral("notes.jpg"), "not a picture");
    awaitTask(controller->pickProfilePhotoFromGallery());
    QCoreApplication::processEvents();
    EXPECT_EQ(snackBarMessage(), profile_texts::photoInvalid);
}

TEST_F(ProfilePageTest, Screens)
{
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(QColor(0x26, 0xA6, 0x9A));
    const QString pictureFile = folder.filePath(QStringLiteral("picked.png"));
    ASSERT_TRUE(picture.save(pictureFile, "PNG"));
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        // The theme provider is one instance for the whole process, so the mode is set back to
        // light after the loop for the tests that follow.
        AppThemeProvider::instance().setMode(mode);
        const QString theme = mode == ThemeMode::light ? QStringLiteral("light") : QStringLiteral("dark");
        answerProfile(kWithoutPhoto);
        ProfilePage* page = showLoadedPage();
        renderToPng(*window, QStringLiteral("profile_without_photo_") + theme);

        picker->chosen = pictureFile;
        awaitTask(controller->pickProfilePhotoFromGallery());
        QCoreApplication::processEvents();
        auto* photo = qobject_cast<AppImage*>(page->photo());
        ASSERT_NE(photo, nullptr);
        // The image loads asynchronously; rendering before this phase could catch the picture
        // missing.
        ASSERT_TRUE(reachesPhase(*photo, AppImage::Phase::loaded));
        renderToPng(*window, QStringLiteral("profile_with_photo_") + theme);
        // The page is a child of the shared window, so it must go before the next one is shown in
        // the same place.
        delete page;

        // A first and last name too long for one line; the name card is expected to break them
        // with a newline in its text.
        answerProfile(
            R"({"first_name":"محمدحسین‌علی","last_name":"طباطبایی‌نژاد","phone":"989121234567"})");
        page = showLoadedPage();
        EXPECT_TRUE(page->nameCard()->text().contains(u'\n'));
        renderToPng(*window, QStringLiteral("profile_two_line_name_") + theme);
        delete page;
    }
    AppThemeProvider::instance().setMode(ThemeMode::light);
}

} // namespace
} // namespace zendor::test
