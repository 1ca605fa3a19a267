/*
 * Drives the profile controller and its services against a scripted loopback server, and checks
 * the controller's state, the requests the server recorded and the profile kept in the
 * preferences. Two plain tests cover the model's JSON and the choice of fields in an update body.
 * The others share a fixture that scripts a stock profile, which a test can replace before it
 * loads or saves. Answers delayed by 300 ms hold a request open, so that a pick, a second save or
 * a logout can fall in between.
 */
#include "tests/profile/profile_fixture.h"

#include "core/base/model/value_operations.h"
#include "core/storage/logout.h"
#include "features/profile/api/presentation/update_profile_service.h"
#include "features/profile/data/profile_update_body.h"

#include "tests/test_support/small_file_system.h"

#include <QFileInfo>

namespace zendor::test {
using namespace zendor::profile;
namespace {

using namespace profile_state;

// Recorded requests are looked up by this full path, while answers are scripted through api().
// Both have to mean the same address, or putCount() would stay at 0.
const QString kProfilePath = QStringLiteral("/api/v1/accounts/profile/");

// Phone, gender, card number, postal code and fixed number are filled although the form does not
// send them: their absence from a body then shows that they were left out, not that they were
// empty. The national code stays unset and is expected as null.
ProfileEntity formProfile()
{
    ProfileEntity profile;
    profile.phone = QStringLiteral("989121234567");
    profile.firstName = QStringLiteral("سارا");
    profile.lastName = QStringLiteral("رضایی");
    profile.gender = Gender::other;
    profile.cardNumber = QStringLiteral("6037");
    profile.postalCode = QStringLiteral("1234567890");
    profile.fixedNumber = QStringLiteral("021");
    profile.address = QStringLiteral("تهران");
    return profile;
}

// A changed photo is announced by this extra field in the list, not by the value of profileImage.
std::vector<ProfileField> withPhoto()
{
    std::vector<ProfileField> fields = kProfileFormFields;
    fields.push_back(ProfileField::profileImage);
    return fields;
}

TEST(ProfileModel, WritesAllElevenKeysInOrderAndReadsThemBack)
{
    ProfileModel model;
    model.firstName = QStringLiteral("سارا");
    model.gender = Gender::female;
    const Json json = model.toJson();
    // The keys are compared in the order they were written, which needs a Json type that keeps
    // insertion order; a sorted one would begin with "address".
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items())
        keys.push_back(key);
    EXPECT_EQ(keys,
              (std::vector<std::string>{"phone", "email", "first_name", "last_name", "gender", "national_code",
                                        "card_number", "profile_image", "address", "postal_code", "fixed_number"}));
    EXPECT_EQ(json["gender"], "Female");
    // An unset field is written as null, not dropped, which is why two filled fields still give
    // eleven keys.
    EXPECT_TRUE(json["phone"].is_null());
    EXPECT_EQ(ProfileModel::fromJson(json), model);
    // With neither name set, just the separating space is left.
    EXPECT_EQ(fullName(ProfileModel{}), " ");
    EXPECT_TRUE(model::toText(model).startsWith("ProfileModel(phone: null, email: null, firstName: سارا"));
    EXPECT_TRUE(model::toText(model).contains("gender: Gender.female"));
}

TEST(ProfileUpdateBody, SendsOnlyTheFormFieldsAndThePhotoAfterAChange)
{
    // With photoField set, a missing photo is sent as a null profile_image, which removes it,
    // while a URL is left out of the body. Without photoField the key is absent whether there is a
    // photo or not, so an unset photo alone never reads as a removal.
    const struct {
        const char* name;
        std::optional<QString> photo;
        bool photoField;
        std::optional<QString> email;
        Json expected; // null: a multipart form
    } cases[] = {
        {"removal", std::nullopt, true, QStringLiteral("a@b.ir"),
         Json{{"email", "a@b.ir"},
              {"first_name", "سارا"},
              {"last_name", "رضایی"},
              {"national_code", nullptr},
              {"address", "تهران"},
              {"profile_image", nullptr}}},
        {"kept URL", QStringLiteral("https://x/p.png"), true, std::nullopt,
         Json{{"email", nullptr},
              {"first_name", "سارا"},
              {"last_name", "رضایی"},
              {"national_code", nullptr},
              {"address", "تهران"}}},
        {"no photo change", QStringLiteral("https://x/p.png"), false, std::nullopt,
         Json{{"email", nullptr},
              {"first_name", "سارا"},
              {"last_name", "رضایی"},
              {"national_code", nullptr},
              {"address", "تهران"}}},
        {"no photo change without photo", std::nullopt, false, std::nullopt,
         Json{{"email", nullptr},
              {"first_name", "سارا"},
              {"last_name", "رضایی"},
              {"national_code", nullptr},
              {"address", "تهران"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileEntity profile = formProfile();
        profile.profileImage = c.photo;
        profile.email = c.email;
        const RequestData body = profileUpdateBody({profile, c.photoField ? withPhoto() : kProfileFormFields});
        // Asserted first, because std::get throws when the body holds another alternative.
        ASSERT_TRUE(std::holds_alternative<Json>(body));
        EXPECT_EQ(std::get<Json>(body), c.expected);
    }
}

class ProfileControllerTest : public ProfileFixture {
protected:
    void SetUp() override
    {
        ProfileFixture::SetUp();
        // The answer belongs to the path, not to the method: a load and a save both get this
        // profile back, whatever the save sent.
        server.answer(api("accounts/profile/"),
                      ScriptedAnswer::json(200, QByteArray(R"({"data":)") + kServerProfile + "}"));
    }

    RecordedRequest lastPut() const
    {
        for (const RecordedRequest& request : server.requests(kProfilePath)) {
            if (request.method == "PUT")
                return request;
        }
        // ADD_FAILURE does not leave the function, so the caller goes on with an empty request.
        ADD_FAILURE() << "no PUT";
        return {};
    }
    int putCount() const
    {
        int count = 0;
        // The comparison adds 1 for a PUT and 0 for anything else, so loads from the same path do
        // not count.
        for (const RecordedRequest& request : server.requests(kProfilePath))
            count += request.method == "PUT";
        return count;
    }

    // Starts from the shown profile, or from an empty one before a load, and clears the e-mail, so
    // that a save has a cleared field to send: null in a JSON body, empty text in a form.
    ProfileModel edited(const ProfileController& controller) const
    {
        ProfileModel profile = controller.shownProfile().value_or(ProfileModel{});
        profile.email.reset();
        return profile;
    }
};

TEST_F(ProfileControllerTest, AGenderOutsideTheThreeFailsTheLoadAndStoresNothing)
{
    // The text has to match exactly, so lower-case "male" is refused just as "X" is. Neither round
    // stores a profile, so the second one starts with empty preferences too.
    for (const char* gender : {"male", "X"}) {
        SCOPED_TRACE(gender);
        answerProfile(QByteArray(R"({"first_name":"a","gender":")") + gender + "\"}");
        auto controller = makeController();
        awaitTask(controller->getProfile());
        const auto* failed = controller->state().as<onError>();
        ASSERT_NE(failed, nullptr);
        EXPECT_EQ(failed->event, ProfileEvent::getProfile);
        EXPECT_FALSE(getUserDetails(*preferences));
    }
}

TEST_F(ProfileControllerTest, ALoadStoresTheProfileButKeepsTheKeptOne)
{
    auto controller = makeController();
    EXPECT_FALSE(controller->keptProfile());
    awaitTask(controller->getProfile());
    ASSERT_TRUE(controller->state().is<onResponse>());
    // keptProfile() does not follow a load in the same controller; a controller made afterwards
    // over the same preferences starts with the stored profile. A save does renew it, as the test
    // with two saves shows.
    EXPECT_FALSE(controller->keptProfile());
    const std::optional<ProfileModel> stored = getUserDetails(*preferences);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->cardNumber, "6037991234567890");
    EXPECT_EQ(stored->gender, Gender::female);
    EXPECT_EQ(makeController()->keptProfile(), stored);
}

TEST_F(ProfileControllerTest, AnAnswerWithoutDataIsAFailure)
{
    // The status is 200, so the failure has to come from the missing data.
    server.answer(api("accounts/profile/"), ScriptedAnswer::json(200, R"({"data":null})"));
    auto controller = makeController();
    awaitTask(controller->getProfile());
    EXPECT_TRUE(controller->state().is<onError>());
}

TEST_F(ProfileControllerTest, PicksAreCheckedByContentAndSize)
{
    // The large file begins with a valid PNG signature, so its size is the reason for the refusal:
    // 72 + 6 * 1024 * 1024 = 6291528 bytes. The other names mislead or say nothing about the
    // content: words in a .jpg are refused, a PNG in a .dat is taken.
    const struct {
        const char* name;
        QString file;
        QByteArray bytes;
        std::optional<PhotoProblem> problem;
    } cases[] = {
        {"6 MiB", "big.png", pngBytes() + QByteArray(6 * 1024 * 1024, 'x'), PhotoProblem::tooLarge},
        {"text named .jpg", "text.jpg", "just some words", PhotoProblem::notAnImage},
        {"PNG named .dat", "photo.dat", pngBytes(), std::nullopt},
        {"JPEG", "photo.bin", QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(32, 'j'), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto controller = makeController();
        picker->chosen = writeFile(c.file, c.bytes);
        awaitTask(controller->pickProfilePhotoFromGallery());
        if (c.problem) {
            const auto* rejected = controller->state().as<photoRejected>();
            ASSERT_NE(rejected, nullptr);
            EXPECT_EQ(rejected->problem, *c.problem);
            EXPECT_FALSE(controller->pickedPath());
            continue;
        }
        ASSERT_TRUE(controller->pickedPath());
        // The controller points at a copy in the store's folder, not at the file that was picked.
        EXPECT_TRUE(controller->pickedPath()->startsWith(photoStore->folder()));
        EXPECT_EQ(controller->state(), ProfileState(imageChanged{controller->pickedPath()}));
        QFile kept(*controller->pickedPath());
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), c.bytes);
        // The rounds share one store: the JPEG round starts with the PNG's copy in the folder and
        // has to end with its own file alone.
        EXPECT_EQ(QDir(photoStore->folder()).entryList(QDir::Files).size(), 1) << "earlier copies are gone";
    }
}

TEST_F(ProfileControllerTest, APickOnAFullDiskIsRefusedForLackOfSpaceAndTakenOnceThereIsRoom)
{
    SmallFileSystem disk;
    if (!disk.unavailable().isEmpty())
        GTEST_SKIP() << "No small disk to fill: " << disk.unavailable().toStdString();
    // The store is replaced before makeController(), which hands the current one to the
    // controller.
    photoStore = std::make_unique<ProfilePhotoStore>(disk.filePath(QStringLiteral("photos")));
    // The folder is made while there is still room, so the failure comes from writing the copy and
    // not from creating the folder. The picked file lies in the test folder, so filling the small
    // disk leaves it whole.
    ASSERT_TRUE(QDir().mkpath(photoStore->folder()));
    picker->chosen = writeFile(QStringLiteral("photo.png"), pngBytes());
    disk.fill();

    auto controller = makeController();
    awaitTask(controller->pickProfilePhotoFromGallery());
    const auto* rejected = controller->state().as<photoRejected>();
    ASSERT_NE(rejected, nullptr) << "an empty copy is never shown as the photo";
    EXPECT_EQ(rejected->problem, PhotoProblem::noSpace);
    EXPECT_FALSE(controller->pickedPath());
    EXPECT_TRUE(QDir(photoStore->folder()).entryList(QDir::Files).isEmpty()) << "nothing half-written stays";

    // The same controller is used again: a refusal must not block the next pick.
    disk.makeRoom();
    picker->chosen = writeFile(QStringLiteral("photo.png"), pngBytes());
    awaitTask(controller->pickProfilePhotoFromGallery());
    ASSERT_TRUE(controller->pickedPath());
    EXPECT_EQ(QFileInfo(*controller->pickedPath()).size(), pngBytes().size());
}

TEST_F(ProfileControllerTest, APickUploadsTheKeptCopyAsAFilePart)
{
    auto controller = makeController();
    awaitTask(controller->getProfile());
    picker->chosen = writeFile(QStringLiteral("photo.dat"), pngBytes());
    awaitTask(controller->takeProfilePhoto());
    // The path is copied now because a successful save clears the pick.
    const QString kept = *controller->pickedPath();
    awaitTask(controller->updateProfile(edited(*controller)));
    ASSERT_TRUE(controller->state().is<onResponse>());
    const RecordedRequest put = lastPut();
    ASSERT_EQ(put.formParts.count(QStringLiteral("profile_image")), 1);
    const RecordedFormPart photo = put.formParts.value(QStringLiteral("profile_image"));
    EXPECT_EQ(photo.fileName, QFileInfo(kept).fileName());
    EXPECT_EQ(photo.contentType, "application/octet-stream");
    EXPECT_EQ(photo.content, pngBytes());
    // A form part cannot carry null, so the cleared e-mail travels as empty text.
    EXPECT_EQ(put.formParts.value(QStringLiteral("email")).content, ""); // cleared
    EXPECT_EQ(put.formParts.value(QStringLiteral("first_name")).content, QStringLiteral("سارا").toUtf8());
    for (const char* left : {"gender", "phone", "card_number", "postal_code", "fixed_number"})
        EXPECT_FALSE(put.formParts.contains(QString::fromLatin1(left))) << left;
    EXPECT_FALSE(controller->pickedPath());
}

TEST_F(ProfileControllerTest, ARemovalSendsANullPhotoAndAPickGoneBeforeSavingSendsNothing)
{
    auto controller = makeController();
    awaitTask(controller->getProfile());
    picker->chosen = writeFile(QStringLiteral("photo.png"), pngBytes());
    awaitTask(controller->pickProfilePhotoFromGallery());
    // The kept copy vanishes after the pick was accepted. The save has to look at it again before
    // it sends, and refuse without a PUT.
    ASSERT_TRUE(QFile::remove(*controller->pickedPath()));
    awaitTask(controller->updateProfile(edited(*controller)));
    EXPECT_EQ(controller->state(), ProfileState(photoRejected{PhotoProblem::notAnImage}));
    EXPECT_EQ(putCount(), 0);

    // The removal drops the broken pick and hides the loaded URL, so the next save is a JSON body
    // with a null photo instead of a form.
    controller->removeProfilePhoto();
    EXPECT_FALSE(controller->shownProfile()->profileImage);
    awaitTask(controller->updateProfile(edited(*controller)));
    ASSERT_EQ(putCount(), 1);
    const Json body = Json::parse(lastPut().body.toStdString());
    ASSERT_TRUE(body.contains("profile_image"));
    EXPECT_TRUE(body["profile_image"].is_null());
    EXPECT_TRUE(body["email"].is_null());
    EXPECT_FALSE(body.contains("gender"));
    // The mark is cleared by the successful save, otherwise a later save would count as a removal
    // again.
    EXPECT_FALSE(controller->isPhotoRemoved());
}

TEST_F(ProfileControllerTest, APickDuringTheFirstLoadIsShownAndTheStoredCopyKeepsTheUrl)
{
    answerProfile(kServerProfile, std::chrono::milliseconds(300));
    auto controller = makeController();
    // The load is started but not awaited; its answer takes 300 ms, so the pick is made while the
    // request is still open.
    auto load = controller->getProfile();
    picker->chosen = writeFile(QStringLiteral("photo.png"), pngBytes());
    awaitTask(controller->pickProfilePhotoFromGallery());
    const QString kept = *controller->pickedPath();
    awaitTask(std::move(load));
    const auto* response = controller->state().as<onResponse>();
    ASSERT_NE(response, nullptr);
    EXPECT_EQ(response->event, ProfileEvent::getProfile);
    // The picked path is laid over the loaded profile for display only. The preferences get the
    // server's URL, since the path names a local copy that is not uploaded yet.
    EXPECT_EQ(response->response.data().profileImage, kept);
    EXPECT_EQ(getUserDetails(*preferences)->profileImage, "https://127.0.0.1/p.png");
}

TEST_F(ProfileControllerTest, ASecondSaveWhileOneRunsSendsNothing)
{
    answerProfile(kServerProfile, std::chrono::milliseconds(300));
    auto controller = makeController();
    // Both saves start before either is awaited, so the second finds the first still waiting for
    // its delayed answer and ends without a request.
    auto first = controller->updateProfile(ProfileModel{});
    auto second = controller->updateProfile(ProfileModel{});
    awaitTask(std::move(second));
    awaitTask(std::move(first));
    EXPECT_EQ(putCount(), 1);
    // An empty profile was sent, so this card number can only come from the server's answer, which
    // the save keeps.
    EXPECT_EQ(controller->keptProfile()->cardNumber, "6037991234567890");
}

// A name saved from another feature (the online exams' sheet) whose answer comes after its
// account logged out is stored for nobody: not while signed out, nor into the profile of the
// account signed in next.
TEST_F(ProfileControllerTest, AnUpdateAnsweredAfterItsAccountLoggedOutStoresNothing)
{
    // nextAccount is also the expected result: no name means that nothing may be stored, a name
    // means that this profile has to stay as it was saved.
    const struct {
        const char* name;
        std::optional<QString> nextAccount;
    } cases[] = {{"signed out", std::nullopt}, {"the next account signed in", QStringLiteral("بهرام")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto profileNamed = [](const QString& name) {
            ProfileModel profile;
            profile.firstName = name;
            return profile;
        };
        preferences->setLoggedIn();
        saveUserDetails(*preferences, profileNamed(QStringLiteral("آرش")), AccountSession::current());
        answerProfile(kServerProfile, std::chrono::milliseconds(300));
        const auto service = profileServices->get<UpdateProfileService>();
        // Both rounds use the same server and its recorded requests add up, so the wait below
        // compares with the count before this update.
        const int putsBefore = putCount();
        auto update = service->updateProfileAndStore(profileNamed(QStringLiteral("سارا")),
                                                     {ProfileField::firstName, ProfileField::lastName});
        // Logging out has to fall between the request and its answer. The recorded PUT proves that
        // the request has arrived, and the 300 ms delay leaves time before the answer.
        ASSERT_TRUE(eventually([&] { return putCount() > putsBefore; }));
        logout(*preferences, {});
        if (c.nextAccount) {
            preferences->setLoggedIn();
            saveUserDetails(*preferences, profileNamed(*c.nextAccount), AccountSession::current());
        }

        awaitTask(std::move(update));
        const std::optional<ProfileModel> stored = getUserDetails(*preferences);
        // A late write would show here as سارا, the name both sent and answered, in place of none
        // or بهرام.
        EXPECT_EQ(stored ? stored->firstName : std::nullopt, c.nextAccount);
    }
}

TEST_F(ProfileControllerTest, OfflineTheLoadFailsWithoutARequest)
{
    goOffline();
    // The services were wired in set-up over the online gate, so they have to be wired again after
    // goOffline(); the controller would otherwise keep using the old one.
    profileServices = wiredLocator({profile::registerServices});
    auto controller = makeController();
    awaitTask(controller->getProfile());
    const auto* failed = controller->state().as<onError>();
    ASSERT_NE(failed, nullptr);
    // The cast tells a load refused for lack of a connection from one that failed for another
    // reason; the request count then shows that it never reached the server.
    EXPECT_NE(dynamic_cast<const NoInternetException*>(failed->error.error().get()), nullptr);
    EXPECT_EQ(server.requestCount(kProfilePath), 0);
}

} // namespace
} // namespace zendor::test
