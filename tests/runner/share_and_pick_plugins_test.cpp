/*
 * Runs the application's ChannelShareSheet and ChannelImagePicker against the runner's plugins,
 * joined by the real engine messenger. This checks that both sides agree on channel names,
 * arguments and replies. Sharing ends on the real clipboard. For picking, a function stands in for
 * the file dialog and records the request as the plugin parsed it, and the home folder is replaced
 * so that the starting folder can be foretold.
 */
#include "core/app/engine_platform_messenger.h"
#include "core/utils/image_picker.h"
#include "core/utils/share_sheet.h"
#include "engine/src/messenger.h"
#include "plugins/file_selector/file_selector_plugin.h"
#include "plugins/plugins.h"
#include "tests/test_support/await_task.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zendor {
namespace {

// The application's share sheet and image picker against the real plugins of the runner.
class ShareAndPickPluginsTest : public ::testing::Test {
protected:
    // The registrar serves the plugins and the messenger serves the application classes; both
    // refer to this one engine, which therefore comes first.
    ZendorMessenger engine;
    ZendorPluginRegistrar registrar{"TestPlugin", &engine};
    EnginePlatformMessenger messenger{*engine.appMessenger()};
};

TEST_F(ShareAndPickPluginsTest, TheDesktopShareCopiesToTheClipboardAndSaysSo)
{
    SharePluginRegisterWithRegistrar(&registrar);
    ChannelShareSheet sheet(messenger);
    const QString text = QStringLiteral("نتیجه آزمون: ۱۸ از ۲۰");

    // The clipboard has a share outcome of its own, so the caller can tell that the text was
    // copied and not sent on.
    EXPECT_EQ(test::awaitTask(sheet.share(text, shareSubject)), ShareOutcome::copiedToClipboard);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
}

// A home folder of the test's own for the length of a test.
class TemporaryHome {
public:
    // The old value is saved while the members are initialised, before the body overwrites HOME.
    // The variable belongs to the whole process, so the destructor puts the value back.
    TemporaryHome() : previous_(qgetenv("HOME")) { qputenv("HOME", dir_.path().toLocal8Bit()); }
    ~TemporaryHome() { qputenv("HOME", previous_); }
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;
    QString path() const { return dir_.path(); }

private:
    // Deleted with its content when the object goes, which happens after the destructor's body has
    // restored HOME.
    QTemporaryDir dir_;
    QByteArray previous_;
};

TEST_F(ShareAndPickPluginsTest, TheImagePickerOpensAFileDialogForPictures)
{
    // Has to exist before pick() is called, since the starting folder is derived from HOME.
    const TemporaryHome home;
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("Pictures")));
    std::optional<OpenFileRequest> asked;
    // Reached only if the plugin accepted the arguments, so an empty asked later means that the
    // request was refused.
    registerFileSelector(&registrar, [&](const OpenFileRequest& request) -> std::optional<std::string> {
        asked = request;
        return "/home/user/Pictures/photo.png";
    });
    ChannelImagePicker picker(messenger);

    // Asking for the camera leads to the file dialog as well, and the chosen path comes back
    // unchanged.
    EXPECT_EQ(test::awaitTask(picker.pick({.source = ImageSource::camera})),
              QStringLiteral("/home/user/Pictures/photo.png"));
    ASSERT_TRUE(asked) << "the plugin accepted the request";
    ASSERT_EQ(asked->typeGroups.size(), 1u);
    const std::vector<std::string>& extensions = asked->typeGroups[0].extensions;
    for (const char* picture : {"png", "jpg", "jpeg"})
        EXPECT_NE(std::find(extensions.begin(), extensions.end(), picture), extensions.end()) << picture;
    EXPECT_EQ(QString::fromStdString(asked->initialDirectory), QDir(home.path()).filePath(QStringLiteral("Pictures")))
        << "it opens in the user's pictures";

    // rmdir removes only an empty folder, which this one still is.
    ASSERT_TRUE(QDir(home.path()).rmdir(QStringLiteral("Pictures")));
    // The same registration answers again and overwrites asked, so the next check sees the second
    // request.
    test::awaitTask(picker.pick({}));
    EXPECT_EQ(QString::fromStdString(asked->initialDirectory), home.path()) << "or at home, without a Pictures folder";
}

} // namespace
} // namespace zendor
