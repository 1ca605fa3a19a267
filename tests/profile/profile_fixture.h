#pragma once

// The profile's layers as its module wires them over a loopback server, with a picker that
// hands out a chosen file.

#include "core/utils/image_picker.h"
#include "features/profile/api/data/user_details.h"
#include "features/profile/api/profile_module.h"
#include "features/profile/data/profile_photo_store.h"
#include "features/profile/presentation/profile_controller.h"
#include "tests/test_support/first_screens_fixture.h"

#include <QFile>

namespace zendor::test {

// Answers every pick with the file set last (none: the user cancels).
class ChosenFilePicker final : public ImagePicker {
public:
    QCoro::Task<std::optional<QString>> pick(ImagePickRequest) override { co_return chosen; }
    std::optional<QString> chosen;
};

inline QByteArray pngBytes()
{
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, 'p');
}

// The module's holder over the test's photo folder (the module's is the signed-in account's).
inline std::shared_ptr<profile::ProfileController> profileController(ServiceLocator& wired, AppPreferences& preferences,
                                                                     profile::ProfilePhotoStore& photoStore)
{
    return std::make_shared<profile::ProfileController>(wired.getShared<profile::GetProfileUseCase>(),
                                                        wired.getShared<profile::UpdateProfileUseCase>(), preferences,
                                                        photoStore);
}

class ProfileFixture : public FirstScreensFixture {
protected:
    void SetUp() override
    {
        FirstScreensFixture::SetUp();
        installImagePicker(picker);
        profileServices = wiredLocator({profile::registerServices});
        photoStore = std::make_unique<profile::ProfilePhotoStore>(folder.filePath(QStringLiteral("photos")));
    }

    void TearDown() override { installImagePicker(nullptr); }

    std::shared_ptr<profile::ProfileController> makeController()
    {
        return profileController(*profileServices, *preferences, *photoStore);
    }

    // A file under the test folder holding bytes.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    void answerProfile(const QByteArray& data, std::chrono::milliseconds delay = {})
    {
        ScriptedAnswer answer = ScriptedAnswer::json(200, R"({"data":)" + data + "}");
        answer.delay = delay;
        server.answer(api(QStringLiteral("accounts/profile/")), answer);
    }

    static constexpr const char* kServerProfile =
        R"({"phone":"989121234567","email":"a@b.ir","first_name":"سارا","last_name":"رضایی","gender":"Female",
            "national_code":"0000000000","card_number":"6037991234567890","profile_image":"https://127.0.0.1/p.png",
            "address":"تهران","postal_code":"1234567890","fixed_number":"02112345678"})";

    std::shared_ptr<ChosenFilePicker> picker = std::make_shared<ChosenFilePicker>();
    WiredLocator profileServices;
    std::unique_ptr<profile::ProfilePhotoStore> photoStore;
};

} // namespace zendor::test
