// The profile against the development backend, in process: what a save leaves out stays, and
// an uploaded photo comes back as an address the picture component loads.

#include "core/network/api_client.h"
#include "core/network/connection_checker.h"
#include "core/network/network_info.h"
#include "core/storage/app_preferences.h"
#include "core/storage/preferences_token_store.h"
#include "core/widget/image/app_image.h"
#include "core/widget/image/image_cache_service.h"
#include "features/profile/api/profile_module.h"
#include "features/profile/presentation/profile_controller.h"
#include "tests/profile/profile_fixture.h"
#include "tests/test_support/dev_backend.h"

#include <QBuffer>
#include <QImage>

namespace zendor::test {
using namespace zendor::profile;
namespace {

// Runs a profile controller against a seeded DevBackend over the real client, connection checker
// and picture cache. Set-up starts the backend first, since the access token, CA file, probe port
// and API domain are all taken from it, and only then wires the profile's services. The test saves
// through one controller, loads through a second, and hands the photo address it gets to the
// picture cache, which asks the same client for its authorization.
class ProfileBackendTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        devserver::Json document = devserver::test::testSeedDocument();
        // This replaces the whole list of profiles. Gender, card number and postal code are values
        // that the form's save does not send, so finding them again later proves that the backend
        // kept them.
        document["profiles"] = devserver::Json::array({devserver::Json{
            {"user_id", 7}, {"gender", "Female"}, {"card_number", "6037991234567890"}, {"postal_code", "1314567890"}}});
        backend = std::make_unique<DevBackend>(document);
        const QString ca = QString::fromStdString(backend->caFile());

        // The random suffix gives each run a name of its own, so parallel or earlier runs do not
        // meet under it.
        preferences = awaitTask(AppPreferences::initPreferences(
            {folder.filePath(QStringLiteral("preferences.json")),
             QStringLiteral("ZendorTest-") + QUuid::createUuid().toString(QUuid::WithoutBraces)}));
        preferences->setAccessToken(QString::fromStdString(backend->signIn().access));
        ApiClientSettings settings;
        settings.api.domain = backend->hostAndPort();
        settings.trustedCaFile = ca;
        settings.downloadFolder = folder.path();
        checker = std::make_unique<ConnectionChecker>(loopbackProbeSettings(backend->port()));
        networkInfo = std::make_unique<NetworkInfo>(*checker);
        const auto client =
            std::make_shared<ApiClient>(settings, std::make_shared<PreferencesTokenStore>(preferences), [] {});
        // The locator gets networkInfo as a raw pointer and does not keep it alive.
        locator = wiredLocator({preferences, client, networkInfo.get(), nullptr}, {profile::registerServices});
        photoStore = std::make_unique<ProfilePhotoStore>(folder.filePath(QStringLiteral("photos")));
        // The picture cache trusts the backend through the same CA as the client.
        imageCache = std::make_unique<ImageCacheService>(folder.filePath(QStringLiteral("images")),
                                                         ImageCacheManager::DownloadLimits{}, ca);
        // As the application wires it: the backend serves a photo to its owner's token only.
        imageCache->authorizeWith([client](const QUrl& url) { return client->authorizationFor(url); });
        installImagePicker(picker);
    }

    void TearDown() override { installImagePicker(nullptr); }

    // Members are destroyed in reverse order: the locator goes before the networkInfo it points
    // to, that before its checker, and the folder after everything that keeps files in it.
    QTemporaryDir folder;
    std::unique_ptr<DevBackend> backend;
    std::shared_ptr<AppPreferences> preferences;
    std::unique_ptr<ConnectionChecker> checker;
    std::unique_ptr<NetworkInfo> networkInfo;
    WiredLocator locator;
    std::unique_ptr<ProfilePhotoStore> photoStore;
    std::unique_ptr<ImageCacheService> imageCache;
    std::shared_ptr<ChosenFilePicker> picker = std::make_shared<ChosenFilePicker>();
};

TEST_F(ProfileBackendTest, ASaveWithAPhotoKeepsTheRestAndThePhotoLoads)
{
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString picked = folder.filePath(QStringLiteral("picked.dat"));
    // The format is named because QImage would otherwise derive it from the suffix, and .dat
    // stands for none.
    ASSERT_TRUE(image.save(picked, "PNG"));

    auto controller = profileController(*locator, *preferences, *photoStore);
    awaitTask(controller->getProfile());
    ASSERT_TRUE(controller->state().is<profile_state::onResponse>());
    picker->chosen = picked;
    awaitTask(controller->pickProfilePhotoFromGallery());
    // Editing starts from the loaded profile, so the form fields left alone are sent back with
    // their loaded values.
    ProfileModel edited = *controller->shownProfile();
    edited.firstName = QStringLiteral("مریم");
    awaitTask(controller->updateProfile(edited));
    ASSERT_TRUE(controller->state().is<profile_state::onResponse>());

    // The second controller has no pick of its own, so profileImage is the address the server
    // answered with, not the path of a local copy.
    auto reload = profileController(*locator, *preferences, *photoStore);
    awaitTask(reload->getProfile());
    const ProfileModel loaded = *reload->shownProfile();
    EXPECT_EQ(loaded.firstName, "مریم");
    EXPECT_EQ(loaded.gender, Gender::female);
    EXPECT_EQ(loaded.cardNumber, "6037991234567890");
    EXPECT_EQ(loaded.postalCode, "1314567890");
    ASSERT_TRUE(loaded.profileImage && loaded.profileImage->startsWith("https://127.0.0.1:"));

    AppImage photo(*imageCache, *loaded.profileImage, 60, 60);
    photo.show();
    // Waiting for the end of loading, not for success, lets a failed download end the wait at once
    // and show up in the next check.
    ASSERT_TRUE(QTest::qWaitFor([&] { return photo.phase() != AppImage::Phase::loading; }, 10000));
    EXPECT_EQ(photo.phase(), AppImage::Phase::loaded);
}

} // namespace
} // namespace zendor::test
