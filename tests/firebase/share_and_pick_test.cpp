/*
 * Drives text sharing and image picking from the calling functions down to the JSON sent over the
 * platform channels. The fixture installs a channel-backed share sheet and picker over one fake
 * messenger, whose reply has to be set before a call is awaited. Outcomes are read from the
 * messages sent, the toasts in the window and the log. The two features treat failure differently:
 * sharing logs it and returns normally, while picking throws PlatformChannelException to its
 * caller.
 */
#include "core/base/platform_channel.h"
#include "core/utils/image_picker.h"
#include "core/utils/share_sheet.h"
#include "core/widget/app_util.h"
#include "core/widget/toast_overlay.h"
#include "tests/test_support/await_task.h"
#include "tests/test_support/fake_platform_messenger.h"
#include "tests/test_support/log_capture.h"
#include "tests/test_support/manual_widget_clock.h"

#include <QImageReader>
#include <QWidget>
#include <gtest/gtest.h>

namespace zendor::test {
namespace {

// The share sheet and the image picker installed over the fake plugins, as the host does.
class ShareAndPickTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        installShareSheet(std::make_shared<ChannelShareSheet>(messenger));
        installImagePicker(std::make_shared<ChannelImagePicker>(messenger));
        window.resize(540, 700);
        window.show();
    }
    void TearDown() override
    {
        // Both were given this fixture's messenger, so they are taken out before it is destroyed
        // with the other members.
        installShareSheet(nullptr);
        installImagePicker(nullptr);
    }

    // Reads the toasts from the window's children and leaves out those marked as removed, because
    // an overlay can still be a child after it has been taken down.
    QStringList toasts() const
    {
        QStringList messages;
        for (const auto* toast : window.findChildren<ToastOverlay*>())
            if (!toast->isRemoved())
                messages << toast->message();
        return messages;
    }

    // Requires at least one sent message, because last() on an empty list is not allowed.
    Json lastCall() const { return Json::parse(messenger.sent().last().message.toStdString()); }

    FakePlatformMessenger messenger;
    // Declared before util, which takes the clock in its constructor.
    ManualWidgetClock clock;
    AppUtil util{clock};
    QWidget window;
};

TEST_F(ShareAndPickTest, ASharedTextGoesToTheSharingChannelWithTheProductsName)
{
    // A null result stands for a share that went through the system's sheet, which is why no toast
    // may follow.
    messenger.setReply(kShareChannel, QByteArray(R"({"result":null})"));
    awaitTask(util.shareText(&window, QStringLiteral("نتیجه آزمون: ۱۸ از ۲۰")));
    ASSERT_EQ(messenger.sent().size(), 1);
    EXPECT_EQ(messenger.sent()[0].channel, kShareChannel);
    EXPECT_EQ(lastCall(),
              Json::parse(R"({"method":"share","args":{"text":"نتیجه آزمون: ۱۸ از ۲۰","subject":"زندور"}})"));
    EXPECT_TRUE(toasts().isEmpty()) << "a share sheet needs no word of ours";
}

TEST_F(ShareAndPickTest, ATextCopiedToTheClipboardIsAnnounced)
{
    // This status is what sets the case apart from the null result above: no sheet appeared, so
    // the user has to be told where the text went.
    messenger.setReply(kShareChannel, QByteArray(R"({"result":{"status":"copiedToClipboard"}})"));
    awaitTask(util.shareText(&window, QStringLiteral("متن")));
    EXPECT_EQ(toasts(), QStringList{kCopiedToClipboardMessage});
}

TEST_F(ShareAndPickTest, AFailedShareIsLoggedAndShowsNothing)
{
    const std::vector<std::optional<QByteArray>> replies{
        QByteArray(R"({"error":{"code":"clipboardUnavailable","message":"The clipboard could not be written."}})"),
        std::nullopt, // no plugin on the channel
    };
    for (const auto& reply : replies) {
        messenger.setReply(kShareChannel, reply);
        LogCapture log;
        EXPECT_NO_THROW(awaitTask(util.shareText(&window, QStringLiteral("متن"))));
        EXPECT_TRUE(log.contains("shareText failed: ")) << log.joined().toStdString();
    }
    // The third way to fail, with no sheet at all; it too is caught and logged. TearDown clearing
    // the sheet once more does no harm.
    installShareSheet(nullptr);
    LogCapture log;
    EXPECT_NO_THROW(awaitTask(util.shareText(&window, QStringLiteral("متن"))));
    EXPECT_TRUE(log.contains("No share sheet is installed")) << log.joined().toStdString();
    // Covers all the failures above, since they share one window.
    EXPECT_TRUE(toasts().isEmpty());
}

TEST_F(ShareAndPickTest, APickedImageIsAPictureFileFromTheFileSelector)
{
    // Each reply runs with both sources, so two rows make four calls. A null result means that the
    // user cancelled and gives nullopt, not an error.
    const struct {
        const char* reply;
        std::optional<QString> picked;
    } cases[] = {
        {R"({"result":"/home/user/Pictures/photo 1.jpg"})", QStringLiteral("/home/user/Pictures/photo 1.jpg")},
        {R"({"result":null})", std::nullopt}, // cancelled
    };
    for (const auto& c : cases) {
        for (const ImageSource source : {ImageSource::gallery, ImageSource::camera}) {
            SCOPED_TRACE(c.reply);
            messenger.setReply(kFileSelectorChannel, QByteArray(c.reply));
            EXPECT_EQ(awaitTask(pickImage(source)), c.picked);
            // The camera source is expected on this channel too: both sources end in the same file
            // dialog and differ only in its title.
            EXPECT_EQ(messenger.sent().last().channel, kFileSelectorChannel);
            EXPECT_EQ(lastCall()["method"], "openFile");
            // Copied by value, because lastCall returns a temporary and a reference into it would
            // dangle after this line. The reference below is fine, as it points into this copy.
            const Json args = lastCall()["args"];
            const Json& groups = args["acceptedTypeGroups"];
            ASSERT_EQ(groups.size(), 1u);
            EXPECT_NE(std::find(groups[0]["extensions"].begin(), groups[0]["extensions"].end(), "jpg"),
                      groups[0]["extensions"].end());
            // Only what this installation reads: Debian's Qt and the Windows folder have no WebP plugin.
            const QList<QByteArray> readable = QImageReader::supportedImageFormats();
            for (const Json& extension : groups[0]["extensions"])
                EXPECT_TRUE(readable.contains(QByteArray::fromStdString(extension.get<std::string>()))) << extension;
            // The gallery call may leave the title out, in which case value() supplies the empty
            // string it is compared with.
            EXPECT_EQ(args.value("title", ""), source == ImageSource::camera ? kNoCameraTitle.toStdString() : "")
                << "the camera's dialog says it takes a file";
        }
    }
}

TEST_F(ShareAndPickTest, PickerErrorsReachTheCaller)
{
    // One error from the plugin and two results of the wrong shape. An empty path is an error,
    // unlike null, which means cancelled.
    const char* const replies[] = {
        R"({"error":{"code":"invalidArgs","message":"Malformed accepted type groups."}})",
        R"({"result":42})",
        R"({"result":""})",
    };
    for (const char* reply : replies) {
        SCOPED_TRACE(reply);
        messenger.setReply(kFileSelectorChannel, QByteArray(reply));
        EXPECT_THROW(awaitTask(pickImage(ImageSource::gallery)), PlatformChannelException);
    }
    installImagePicker(nullptr);
    // A missing picker gives the same exception type, so callers need only one handler for all of
    // these.
    EXPECT_THROW(awaitTask(pickImage(ImageSource::gallery)), PlatformChannelException);
}

} // namespace
} // namespace zendor::test
