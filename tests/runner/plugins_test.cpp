/*
 * Registers one plugin at a time on a real engine messenger and calls it over its channel as the
 * application does, checking values, error codes and events. Where a plugin depends on the system,
 * the tests put something of their own in its place: a recorder for opened URLs, a variable for
 * the network state, a timer that reads and closes the file dialog. The functions that judge URLs,
 * command lines and file type groups are also called directly.
 */
#include "core/app/engine_platform_messenger.h"
#include "core/base/platform_channel.h"
#include "engine/src/messenger.h"
#include "plugins/connectivity/connectivity_plugin.h"
#include "plugins/deep_links/deep_links_plugin.h"
#include "plugins/file_selector/file_selector_plugin.h"
#include "plugins/plugin_registrant.h"
#include "plugins/plugins.h"
#include "plugins/url_launcher/url_policy.h"
#include "tests/test_support/await_task.h"
#include "tests/test_support/render_to_png.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QClipboard>
#include <QCoro/QCoroTask>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QUrl>
#include <gtest/gtest.h>

#include <sqlite3.h>

namespace zendor {
namespace {

// Holds the engine and the client side. No plugin is registered here, so each test starts with
// bare channels and adds what it needs.
class PluginTest : public ::testing::Test {
protected:
    // The temporary channel lives until the end of the full expression, so it outlasts the task
    // being awaited.
    Json call(const char* channel, const char* method, Json args = nullptr)
    {
        return test::awaitTask(PlatformChannel(messenger, channel).invoke(method, std::move(args)));
    }
    // Turns the outcome into one comparable string. A call that succeeds gives "no error", which
    // equals no code the tests expect.
    QString errorCode(const char* channel, const char* method, Json args = nullptr)
    {
        try {
            call(channel, method, std::move(args));
        } catch (const PlatformChannelException& error) {
            return error.code();
        }
        return "no error";
    }

    // Declared in order of dependence: the registrar and the messenger both refer to the engine,
    // so it is built first and destroyed last.
    ZendorMessenger engine;
    ZendorPluginRegistrar registrar{"TestPlugin", &engine};
    EnginePlatformMessenger messenger{*engine.appMessenger()};
};

// Records what would have gone to the system's URL handler.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // Qt finds this slot by its name, "open", through the meta-object, so renaming it means
    // changing the string given to setUrlHandler too.
    void open(const QUrl& url) { opened.append(url); }
};

TEST_F(PluginTest, UrlLauncherOpensOnlyWebMailAndPhoneLinks)
{
    UrlRecorder recorder;
    // From here on QDesktopServices hands URLs of these four schemes to the recorder, so no
    // browser, mail or phone program starts.
    for (const char* scheme : {"http", "https", "mailto", "tel"})
        QDesktopServices::setUrlHandler(scheme, &recorder, "open");
    UrlLauncherPluginRegisterWithRegistrar(&registrar);

    struct Case {
        const char* url;
        bool allowed;
    };
    // The allowed rows include a scheme in capitals. The refused ones cover other schemes, web
    // links without a host, an empty string and a host with a space.
    const Case cases[] = {
        {"https://zendor.test/pay?x=1", true},
        {"HTTP://zendor.test", true},
        {"mailto:a@zendor.test", true},
        {"tel:+982100000000", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://zendor.test", false},
        {"zendor://purchaseResultPage", false},
        {"http:/nohost", false},
        {"https://", false},
        {"", false},
        {"https://a b", false},
    };
    for (const auto& c : cases) {
        // The policy function and the channel have to agree on each row. A refused URL makes
        // canLaunch answer false, but makes launch fail with an error.
        EXPECT_EQ(isLaunchableUrl(c.url), c.allowed) << c.url;
        EXPECT_EQ(call(channels::kUrlLauncher, "canLaunch", {{"url", c.url}}), Json(c.allowed)) << c.url;
        if (c.allowed)
            EXPECT_EQ(call(channels::kUrlLauncher, "launch", {{"url", c.url}}), Json(true)) << c.url;
        else
            EXPECT_EQ(errorCode(channels::kUrlLauncher, "launch", {{"url", c.url}}), "invalidUrl") << c.url;
    }
    // Four rows are allowed and each is launched once, so a canLaunch that opened something would
    // raise the count.
    EXPECT_EQ(recorder.opened.size(), 4);
    // The handler table is shared by the whole process while the recorder is local to this test,
    // so its entries are taken out before it goes.
    for (const char* scheme : {"http", "https", "mailto", "tel"})
        QDesktopServices::unsetUrlHandler(scheme);
}

TEST_F(PluginTest, ShareCopiesTheTextToTheClipboard)
{
    SharePluginRegisterWithRegistrar(&registrar);
    const QString text = "نتیجه آزمون: ۱۸ از ۲۰";

    // The text crosses the channel as UTF-8; comparing the clipboard with the original QString
    // shows that the Persian letters and digits survive.
    EXPECT_EQ(call(channels::kShare, "share", {{"text", text.toStdString()}}), (Json{{"status", "copiedToClipboard"}}));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
    EXPECT_EQ(errorCode(channels::kShare, "share", {{"text", ""}}), "invalidArgs");
}

TEST_F(PluginTest, SmsRetrievalIsUnavailable)
{
    SmsRetrieverPluginRegisterWithRegistrar(&registrar);
    // "unavailable" differs from "notImplemented": the plugin knows these methods but cannot serve
    // them here.
    EXPECT_EQ(errorCode(channels::kSmsRetriever, "listenForCode"), "unavailable");
    EXPECT_EQ(errorCode(channels::kSmsRetriever, "getAppSignature"), "unavailable");
}

TEST_F(PluginTest, PermissionsAreGrantedOnTheDesktop)
{
    PermissionsPluginRegisterWithRegistrar(&registrar);
    // The reply has one entry for each permission asked about, keyed by its name.
    EXPECT_EQ(call(channels::kPermissions, "requestPermissions", {{"permissions", {"storage", "photos"}}}),
              (Json{{"storage", "granted"}, {"photos", "granted"}}));
    EXPECT_EQ(call(channels::kPermissions, "checkPermissionStatus", {{"permissions", {"notification"}}}),
              (Json{{"notification", "granted"}}));
    // A bare string is refused even though it names a permission; the argument has to be a list.
    EXPECT_EQ(errorCode(channels::kPermissions, "requestPermissions", {{"permissions", "storage"}}), "invalidArgs");
}

TEST_F(PluginTest, FirebaseCoreInitialisesWithCompleteOptions)
{
    FirebaseCorePluginRegisterWithRegistrar(&registrar);
    const Json options{{"apiKey", "k"}, {"appId", "1:2:web:3"}, {"messagingSenderId", "2"}, {"projectId", "p"}};

    EXPECT_EQ(call(channels::kFirebaseCore, "initializeCore", {{"options", options}}),
              (Json{{"name", "[DEFAULT]"}, {"options", options}}));
    // Taking out a single entry is enough for the options to be refused.
    Json incomplete = options;
    incomplete.erase("projectId");
    EXPECT_EQ(errorCode(channels::kFirebaseCore, "initializeCore", {{"options", incomplete}}), "invalidOptions");
    EXPECT_EQ(errorCode(channels::kFirebaseCore, "initializeApp"), "notImplemented");
}

TEST_F(PluginTest, SqliteReportsTheLoadedLibrarysVersion)
{
    SqlitePluginRegisterWithRegistrar(&registrar);
    // The expected version is asked of the library at run time, so the test holds no number that
    // an update of SQLite would break.
    EXPECT_EQ(call(channels::kSqlite, "getVersion"), (Json{{"version", sqlite3_libversion()}}));
    EXPECT_EQ(errorCode(channels::kSqlite, "open"), "notImplemented");
}

TEST_F(PluginTest, ConnectivityReportsKindsAndSendsOnlyChanges)
{
    // The plugin reads this variable through the lambda below, so assigning to it plays a change
    // of network. The plugin learns of it only when onSystemChange() is called.
    ConnectionKinds kinds{"wifi"};
    std::vector<bool> listening; // where the platform must poll, it polls only between these
    ConnectivityPlugin plugin(
        &registrar, [&kinds] { return kinds; }, [&listening](bool now) { listening.push_back(now); });
    const PlatformChannel channel(messenger, channels::kConnectivity);
    std::vector<Json> events;

    // Braces round a single string make a JSON array, so the expected reply is a list with one
    // kind.
    EXPECT_EQ(call(channels::kConnectivity, "check"), (Json{"wifi"}));
    plugin.onSystemChange(); // not listening: nothing is sent
    test::awaitTask(channel.listen([&events](const Json& event) { events.push_back(event); }));
    // The kinds are still those in force when listening began, so no event goes out.
    plugin.onSystemChange(); // unchanged
    kinds = {"ethernet", "vpn"};
    plugin.onSystemChange();
    kinds = {"none"};
    plugin.onSystemChange();
    test::awaitTask(channel.cancel());
    // The kinds do differ now, but the channel was cancelled, so this change is not sent either.
    kinds = {"wifi"};
    plugin.onSystemChange();

    // Five calls of onSystemChange() give two events: one came before listening, one changed
    // nothing and one came after the cancel.
    EXPECT_EQ(events, (std::vector<Json>{Json{"ethernet", "vpn"}, Json{"none"}}));
    // The hook runs once for listen and once for cancel, and not for the changes in between.
    EXPECT_EQ(listening, (std::vector<bool>{true, false}));
}

TEST_F(PluginTest, ConnectivityOfThisMachineIsAListOfKnownKinds)
{
    ConnectivityPluginRegisterWithRegistrar(&registrar);
    // The answer depends on the machine running the test, so only its form and vocabulary are
    // checked.
    const Json kinds = call(channels::kConnectivity, "check");
    ASSERT_TRUE(kinds.is_array());
    // An empty list would also pass the loop below without a single check.
    ASSERT_FALSE(kinds.empty());
    const std::vector<std::string> known{"wifi", "ethernet", "mobile", "vpn", "other", "none"};
    for (const auto& kind : kinds)
        EXPECT_NE(std::find(known.begin(), known.end(), kind.get<std::string>()), known.end()) << kind;
}

TEST(DeepLinks, FindsTheFirstLinkOfTheApplicationsScheme)
{
    EXPECT_EQ(findDeepLink({"--flag", "zendor://purchaseResultPage?result=pass", "zendor://other"}),
              "zendor://purchaseResultPage?result=pass");
    // The scheme matches in any letter case, and the link is returned as it was written.
    EXPECT_EQ(findDeepLink({"ZENDOR:/x"}), "ZENDOR:/x");
    // None of these counts: another scheme, the scheme with nothing after the colon, and a longer
    // scheme that merely begins with the same letters.
    EXPECT_EQ(findDeepLink({"https://zendor.test", "zendor:", "zendorx://a"}), std::nullopt);
    EXPECT_EQ(findDeepLink({}), std::nullopt);
}

TEST_F(PluginTest, DeepLinksGiveTheLaunchLinkAndLaterLinksInOrder)
{
    DeepLinksPlugin plugin(&registrar, "zendor://purchaseResultPage?result=pass&purchase_type=wallet");
    const PlatformChannel channel(messenger, channels::kDeepLinks);
    std::vector<Json> links;

    // The launch link is fetched by a call and is not repeated as an event: the list checked at
    // the end holds only the two later links.
    EXPECT_EQ(call(channels::kDeepLinks, "getInitialLink"),
              Json("zendor://purchaseResultPage?result=pass&purchase_type=wallet"));
    plugin.onLinkReceived("zendor://early"); // waits for the listener
    plugin.onLinkReceived("https://elsewhere"); // not ours: dropped
    // Listening delivers the link that was held back, ahead of the one received afterwards.
    test::awaitTask(channel.listen([&links](const Json& link) { links.push_back(link); }));
    plugin.onLinkReceived("zendor://purchaseResultPage?result=fail&purchase_type=cart_order");

    EXPECT_EQ(links, (std::vector<Json>{Json("zendor://early"),
                                        Json("zendor://purchaseResultPage?result=fail&purchase_type=cart_order")}));
}

TEST_F(PluginTest, DeepLinksWithoutLaunchLinkAnswerNull)
{
    DeepLinksPlugin plugin(&registrar, std::nullopt);
    // Having no launch link is a normal answer, null, and not an error.
    EXPECT_EQ(call(channels::kDeepLinks, "getInitialLink"), Json(nullptr));
}

TEST(FileSelector, ReadsTypeGroupsIntoDialogFilters)
{
    const auto request = parseOpenFileRequest(
        {{"acceptedTypeGroups", {{{"label", "Images"}, {"extensions", {"png", ".jpg"}}}, {{"label", "All"}}}},
         {"initialDirectory", "/tmp"}});
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->initialDirectory, "/tmp");
    // A leading dot is dropped, so "png" and ".jpg" become "*.png *.jpg". A group without
    // extensions accepts all files and becomes "*.*".
    EXPECT_EQ(dialogFilterNames(request->typeGroups), (std::vector<std::string>{"Images (*.png *.jpg)", "All (*.*)"}));
    EXPECT_EQ(extensionPattern(request->typeGroups[0], ";"), "*.png;*.jpg");

    // In turn: groups that are no list, a wildcard as extension, an extension containing ";" and a
    // number. With ";" as separator, "a;b" would read as two patterns.
    for (const Json& bad :
         {Json{{"acceptedTypeGroups", "png"}}, Json{{"acceptedTypeGroups", {{{"extensions", {"*"}}}}}},
          Json{{"acceptedTypeGroups", {{{"extensions", {"a;b"}}}}}},
          Json{{"acceptedTypeGroups", {{{"extensions", {3}}}}}}})
        EXPECT_FALSE(parseOpenFileRequest(bad).has_value()) << bad.dump();
}

TEST_F(PluginTest, FileSelectorRejectsMalformedGroups)
{
    FileSelectorPluginRegisterWithRegistrar(&registrar);
    // The refusal has to come before a dialog opens, as nothing in this test would close one.
    EXPECT_EQ(errorCode(channels::kFileSelector, "openFile", {{"acceptedTypeGroups", {{{"extensions", {"*"}}}}}}),
              "invalidArgs");
    EXPECT_EQ(errorCode(channels::kFileSelector, "saveFile"), "notImplemented");
}

// The dialog the picker opens starts in the folder asked for and reads as the application does:
// Persian, right to left, its dates in the Persian calendar's digits rather than Latin dates
// mirrored. It needs Qt's Persian translation (scripts/install-deps.sh installs it).
TEST_F(PluginTest, TheFileDialogOpensInTheAskedFolderInPersian)
{
    QTemporaryDir folder;
    // The file gives the dialog a row whose date can be read; its content does not matter.
    QFile picture(folder.filePath(QStringLiteral("photo.png")));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.close();
    FileSelectorPluginRegisterWithRegistrar(&registrar);

    // What is copied out of the dialog while it is open, since the checks run after it has closed.
    struct Seen {
        QString directory;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        QString acceptText;
        QString date;
        QString title;
    };
    std::optional<Seen> seen;
    QTimer watch;
    watch.setInterval(20);
    // Runs while the call below is waiting for the dialog. Each tick returns early until the
    // dialog is up and its folder has been read.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        auto* view = dialog->findChild<QTreeView*>();
        auto* model = dialog->findChild<QFileSystemModel*>();
        if (!view || !model)
            return;
        // The date as the view shows it, through the dialog's proxy where it has one.
        QModelIndex date = model->index(folder.filePath(QStringLiteral("photo.png")), 3);
        // Column 3 of QFileSystemModel is the modification date. A view takes only indexes of its
        // own model, so with a proxy in between the index has to be mapped first.
        if (QAbstractProxyModel* proxy = dialog->proxyModel())
            date = proxy->mapFromSource(date);
        if (!date.isValid() || view->model()->data(date).toString().isEmpty())
            return; // the folder is still being read
        test::renderToPng(*dialog, QStringLiteral("file_dialog"));
        // The "&" taken out of the button's text is Qt's mark for the keyboard shortcut, not part
        // of the label.
        seen = Seen{dialog->directory().absolutePath(), dialog->layoutDirection(),
                    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open)->text().remove(u'&'),
                    view->model()->data(date).toString(), dialog->windowTitle()};
        // Closes the dialog without a choice, which lets the waiting call return. It comes last
        // because the values have to be read first.
        dialog->reject();
    });
    // Has to start before the call, which does not return until the dialog is closed.
    watch.start();
    const Json args = {{"acceptedTypeGroups", {{{"label", "تصویر"}, {"extensions", {"png"}}}}},
                       {"initialDirectory", folder.path().toStdString()},
                       {"title", "دوربین در دسترس نیست"}};
    EXPECT_EQ(call(channels::kFileSelector, "openFile", args), Json(nullptr)) << "closed without a choice";
    // Stops here if nothing was recorded, as the checks below read through the optional.
    ASSERT_TRUE(seen) << "no file dialog showed";
    EXPECT_EQ(seen->directory, QDir(folder.path()).absolutePath());
    EXPECT_EQ(seen->direction, Qt::RightToLeft);
    EXPECT_EQ(seen->acceptText, QStringLiteral("بازکردن"));
    EXPECT_EQ(seen->title, QStringLiteral("دوربین در دسترس نیست"));
    // Looks for Latin digits only, so the check holds on whatever day the file is created.
    EXPECT_FALSE(seen->date.contains(QRegularExpression(QStringLiteral("[0-9]")))) << seen->date.toStdString();
}

} // namespace
} // namespace zendor

#include "plugins_test.moc"
