#include "core/app/engine_platform_messenger.h"
#include "core/utils/image_picker.h"
#include "core/utils/share_sheet.h"
#include "engine/src/messenger.h"
#include "plugins/file_selector/file_selector_plugin.h"
#include "plugins/plugins.h"
#include "tests/support/await_task.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace zendor {
namespace {

// The application's share sheet and image picker against the real plugins of the runner.
class ShareAndPickPluginsTest : public ::testing::Test {
protected:
    ZendorMessenger engine;
    ZendorPluginRegistrar registrar{"TestPlugin", &engine};
    EnginePlatformMessenger messenger{*engine.appMessenger()};
};

TEST_F(ShareAndPickPluginsTest, TheDesktopShareCopiesToTheClipboardAndSaysSo)
{
    SharePluginRegisterWithRegistrar(&registrar);
    ChannelShareSheet sheet(messenger);
    const QString text = QStringLiteral("نتیجه آزمون: ۱۸ از ۲۰");

    EXPECT_EQ(test::awaitTask(sheet.share(text, shareSubject)), ShareOutcome::copiedToClipboard);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
}

TEST_F(ShareAndPickPluginsTest, TheImagePickerOpensAFileDialogForPictures)
{
    std::optional<OpenFileRequest> asked;
    registerFileSelector(&registrar, [&](const OpenFileRequest& request) -> std::optional<std::string> {
        asked = request;
        return "/home/user/Pictures/photo.png";
    });
    ChannelImagePicker picker(messenger);

    EXPECT_EQ(test::awaitTask(picker.pick({.source = ImageSource::camera})),
              QStringLiteral("/home/user/Pictures/photo.png"));
    ASSERT_TRUE(asked) << "the plugin accepted the request";
    ASSERT_EQ(asked->typeGroups.size(), 1u);
    const std::vector<std::string>& extensions = asked->typeGroups[0].extensions;
    for (const char* picture : {"png", "jpg", "jpeg"})
        EXPECT_NE(std::find(extensions.begin(), extensions.end(), picture), extensions.end()) << picture;
}

} // namespace
} // namespace zendor
