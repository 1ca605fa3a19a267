// The shipped Windows folder's zendor.exe under Wine against the development backend on
// loopback, driven from inside its process (driver_plugin.cpp). wine_e2e.sh runs the first
// start (WindowsFirstStart.*: intro, sign-in, the home dashboard, the granted package in the
// question bank and practised, the data in the local application data with what an earlier
// version left in Documents moved there, the theme switched and kept in the user's folders, the
// tokens in the Credential Manager and in no file, "گرفتن عکس" opening the picture-file dialog,
// a link handed over by a second zendor.exe) and then a restart of the same installation
// (WindowsRestart.*), and at every display scale a start that compares the X screen with what
// the application draws (WindowsScreen.*). The cases of a suite build on each other, in order.
#include "tests/e2e/app_driver.h"

#include <windows.h>
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QLibraryInfo>
#include <QPalette>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <wincred.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

using namespace zendor::e2e;

// A number the seed does not know: signing in creates the account, which is granted the
// seed's sign-up package and downloads it.
const Account kNewUser{.typed = QStringLiteral("09127654321"),
                       .sent = QStringLiteral("989127654321"),
                       .firstName = QStringLiteral("سارا"),
                       .lastName = QStringLiteral("محمدی")};
constexpr int kGrantedPackage = 501;

// What wine_e2e.sh plants in Documents as an earlier version's account.
const QString kEarlierAccount = QStringLiteral("earlier-version-account");

QString accountQuestionBank()
{
    QStringList folders = accountFolders();
    folders.removeAll(kEarlierAccount);
    return folders.size() == 1 ? questionBankOf(folders.first()) : QString();
}

QString localAppData()
{
    return QDir::fromNativeSeparators(qEnvironmentVariable("LOCALAPPDATA"));
}

// --- The Credential Manager and the user's files ---------------------------------------------

QString credentialService()
{
    QFile file(qEnvironmentVariable("ZENDOR_SETTINGS"));
    const QString named = file.open(QIODevice::ReadOnly)
                              ? QJsonDocument::fromJson(file.readAll())["storage"]["credentialService"].toString()
                              : QString();
    return named.isEmpty() ? QStringLiteral("Zendor") : named;
}

struct StoredCredential {
    QString target;
    QString secret;
};

// A blob of UTF-16 text has a zero in every second byte; anything else is read as UTF-8.
QString textOfBlob(const BYTE* bytes, DWORD size)
{
    const QByteArray blob(reinterpret_cast<const char*>(bytes), qsizetype(size));
    bool utf16 = size >= 2 && size % 2 == 0;
    for (qsizetype i = 1; utf16 && i < blob.size(); i += 2)
        utf16 = blob.at(i) == 0;
    return utf16 ? QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes), qsizetype(size / 2))
                 : QString::fromUtf8(blob);
}

// The user's generic credentials whose target names the application's service.
QList<StoredCredential> credentialsOfTheApplication()
{
    DWORD count = 0;
    PCREDENTIALW* list = nullptr;
    if (!CredEnumerateW(nullptr, 0, &count, &list))
        return {};
    const std::unique_ptr<PCREDENTIALW, decltype(&CredFree)> owner(list, &CredFree);
    QList<StoredCredential> found;
    const QString service = credentialService();
    for (DWORD i = 0; i < count; ++i) {
        const QString target = QString::fromWCharArray(list[i]->TargetName);
        if (list[i]->Type == CRED_TYPE_GENERIC && target.contains(service, Qt::CaseInsensitive))
            found.append({target, textOfBlob(list[i]->CredentialBlob, list[i]->CredentialBlobSize)});
    }
    return found;
}

// Every file under the folder that holds the text, as UTF-8 or as UTF-16.
QStringList filesHolding(const QString& folder, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    const QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    QStringList holding;
    QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        if (bytes.contains(utf8) || bytes.contains(utf16))
            holding << file.fileName();
    }
    return holding;
}

QString preferencesFile()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QStringLiteral("preferences.json"));
}

// The windows of the theme draw on a dark ground.
bool darkThemeShown()
{
    return QApplication::palette().color(QPalette::Window).lightness() < 128;
}

void openTheSettings()
{
    QWidget* drawer = openSideMenu();
    ASSERT_NE(drawer, nullptr);
    ASSERT_NO_FATAL_FAILURE(clickNamed(QStringLiteral("تنظیمات")));
    ASSERT_NE(waitUntilShown(QStringLiteral("settingsPage")), nullptr);
    ASSERT_TRUE(eventually(pagesAtRest)) << "the settings page slides in";
}

void leaveTheSettings()
{
    QWidget* page = shown(QStringLiteral("settingsPage"));
    ASSERT_NE(page, nullptr);
    pressEscapeOn(*page);
    ASSERT_TRUE(eventually([] { return shown(QStringLiteral("settingsPage")) == nullptr && pagesAtRest(); }));
}

// --- The first start -------------------------------------------------------------------------

TEST(WindowsFirstStart, SignsInToTheHomeDashboard)
{
    ASSERT_FALSE(qEnvironmentVariable("ZENDOR_SETTINGS").isEmpty()) << "run through wine_e2e.sh";
    QWidget* intro = waitUntilShown(QStringLiteral("introPage"));
    ASSERT_NE(intro, nullptr) << "a first start opens the intro";
    ASSERT_TRUE(eventually(pagesAtRest));
    // Persian, right to left, in the bundled face.
    EXPECT_EQ(QApplication::layoutDirection(), Qt::RightToLeft);
    const QStringList families = resolvedFamiliesOfPersianLabels(*intro);
    ASSERT_FALSE(families.isEmpty());
    EXPECT_EQ(families.count(QStringLiteral("Vazirmatn")), families.size()) << qPrintable(families.join(", "));
    snap(QStringLiteral("intro"));

    ASSERT_NO_FATAL_FAILURE(passTheIntro());
    QWidget* login = waitUntilShown(QStringLiteral("loginPage"));
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(eventually(pagesAtRest));
    snap(QStringLiteral("login"));
    ASSERT_NO_FATAL_FAILURE(signIn(kNewUser));
    ASSERT_TRUE(eventually([] { return shown(QStringLiteral("showcaseOverlay")) != nullptr; })) << "the first-run tour";
    ASSERT_NO_FATAL_FAILURE(finishTheTour());

    ASSERT_NE(waitUntilShown(QStringLiteral("dashboardPage")), nullptr);
    EXPECT_TRUE(eventually([] { return shown(QStringLiteral("bannerPage")) != nullptr; })) << "no banner shown";
    EXPECT_TRUE(eventually(suggestedPackageShown)) << "no suggested package shown";
    EXPECT_TRUE(eventually(bannerPicturesLoaded)) << "the banner pictures load";
    EXPECT_TRUE(eventually(pagesAtRest));
    snap(QStringLiteral("dashboard"));
}

TEST(WindowsFirstStart, PractisesTheDownloadedPackage)
{
    int questions = -1;
    const int seeded = seededQuestionCount(kGrantedPackage);
    ASSERT_GT(seeded, 1);
    EXPECT_TRUE(eventually([&] {
        questions = countInQuestionBank(accountQuestionBank(), "SELECT count(*) FROM test_item WHERE quiz_package = ?1",
                                        kGrantedPackage);
        return questions == seeded;
    })) << "questions of package "
        << kGrantedPackage << " in the question bank: " << questions;

    ASSERT_NO_FATAL_FAILURE(chooseInTheReviewSetup(kGrantedPackageReview));
    ASSERT_NO_FATAL_FAILURE(clickNamed(QStringLiteral("شروع")));
    QWidget* player = waitUntilShown(QStringLiteral("reviewTestPackagePage"));
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(eventually([&] { return showsQuestionCounter(1, seeded); })) << "the first question";
    ASSERT_TRUE(eventually(pagesAtRest));
    ASSERT_NO_FATAL_FAILURE(showTheNextQuestion(*player, 2, seeded));
    snap(QStringLiteral("review_player"));
    pressEscapeOn(*player);
    ASSERT_TRUE(eventually([] { return shown(QStringLiteral("reviewTestPackagePage")) == nullptr && pagesAtRest(); }));
    ASSERT_NO_FATAL_FAILURE(openSection(QStringLiteral("خانه"), QStringLiteral("homePage")));
}

// Documents is often synced to a cloud folder and cleaned up by hand: the question bank and the
// accounts live in the local application data, and what an earlier version left in Documents
// has moved there, its question still showing its picture.
TEST(WindowsFirstStart, KeepsTheDataInTheLocalApplicationData)
{
    const QString zendor = localAppData() + QStringLiteral("/Zendor/");
    ASSERT_NE(localAppData(), QString());
    EXPECT_TRUE(accountQuestionBank().startsWith(zendor + QStringLiteral("accounts/"), Qt::CaseInsensitive))
        << qPrintable(accountQuestionBank());
    EXPECT_TRUE(QFile::exists(accountQuestionBank()));
    const QDir documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    EXPECT_FALSE(documents.exists(QStringLiteral("db.sqlite")));
    // Only the data moves: a copy of the zip unpacked into Documents\Zendor stays there.
    EXPECT_FALSE(documents.exists(QStringLiteral("Zendor/accounts"))) << "the earlier accounts are left in Documents";

    const QString picture =
        zendor + QStringLiteral("accounts/") + kEarlierAccount + QStringLiteral("/question_images/a.png");
    EXPECT_TRUE(QFile::exists(picture)) << qPrintable(picture);
    const QByteArray named = "SELECT count(*) FROM test_item WHERE question_image = '" + picture.toUtf8() + "'";
    EXPECT_EQ(countInQuestionBank(questionBankOf(kEarlierAccount), named.constData(), 0), 1)
        << "the moved question names its picture where it is now";
}

TEST(WindowsFirstStart, KeepsTheThemeInTheUsersFolder)
{
    // Qt's configuration folder on Windows is the user's local application data.
    ASSERT_FALSE(localAppData().isEmpty());
    EXPECT_TRUE(preferencesFile().startsWith(localAppData() + QLatin1Char('/'), Qt::CaseInsensitive))
        << qPrintable(preferencesFile());
    ASSERT_FALSE(darkThemeShown());
    ASSERT_NO_FATAL_FAILURE(openTheSettings());
    // The choices are sized from the view, which the runner shows after the application began.
    QWidget* const page = shown(QStringLiteral("settingsPage"));
    ASSERT_NE(page, nullptr);
    for (const QComboBox* menu : page->findChildren<QComboBox*>()) {
        const QRect onPage(menu->mapTo(page, QPoint()), menu->size());
        EXPECT_TRUE(page->rect().contains(onPage))
            << qPrintable(menu->accessibleName()) << " lies outside the page: from " << onPage.x() << ", "
            << onPage.width() << " wide, on a page " << page->width() << " wide";
        EXPECT_FALSE(menu->currentText().isEmpty()) << qPrintable(menu->accessibleName()) << " shows no choice";
    }
    ASSERT_NO_FATAL_FAILURE(clickNamed(QStringLiteral("تغییر پوسته")));
    EXPECT_TRUE(eventually(darkThemeShown)) << "the dark theme";
    EXPECT_TRUE(eventually([] { return storedPreference(QStringLiteral("appTheme")) == QStringLiteral("dark"); }))
        << "the theme in " << qPrintable(preferencesFile());
    EXPECT_TRUE(eventually([] { return shown(QStringLiteral("themeToggleOverlay")) == nullptr; }));
    snap(QStringLiteral("settings_dark"));
    ASSERT_NO_FATAL_FAILURE(leaveTheSettings());
}

TEST(WindowsFirstStart, KeepsTheTokensInTheCredentialManagerAndInNoFile)
{
    QList<StoredCredential> credentials;
    EXPECT_TRUE(eventually([&] { return (credentials = credentialsOfTheApplication()).size() >= 2; }, 10s))
        << "credentials of " << qPrintable(credentialService()) << ": " << credentials.size();
    const QString profile = QDir::fromNativeSeparators(qEnvironmentVariable("USERPROFILE"));
    ASSERT_FALSE(profile.isEmpty());
    // The preferences and the question bank are written by now: the package is practised.
    ASSERT_TRUE(QFile::exists(preferencesFile()));
    for (const StoredCredential& credential : credentials) {
        SCOPED_TRACE(credential.target.toStdString());
        // Tokens are long; a short secret would match by chance.
        EXPECT_GE(credential.secret.size(), 16);
        EXPECT_EQ(filesHolding(profile, credential.secret), QStringList());
    }
}

// The system's open-file dialog while it is up: its title and its first filter.
struct OpenFileDialogSeen {
    QString title;
    QString filter;
};

// Watches for the open-file dialog titled `title` on the dialog's own message loop (the pick
// waits in it), notes what it shows and cancels it.
std::shared_ptr<std::optional<OpenFileDialogSeen>> cancelTheOpenFileDialog(const QString& title, QObject& owner)
{
    auto seen = std::make_shared<std::optional<OpenFileDialogSeen>>();
    auto* watch = new QTimer(&owner);
    QObject::connect(watch, &QTimer::timeout, watch, [seen, title, watch] {
        HWND dialog = FindWindowW(nullptr, reinterpret_cast<const wchar_t*>(title.utf16()));
        if (!dialog)
            return;
        constexpr int kFilterBox = 0x470; // cmb1, the dialog's file-type list
        const HWND filters = GetDlgItem(dialog, kFilterBox);
        std::array<wchar_t, 512> text{};
        if (filters)
            SendMessageW(filters, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text.data()));
        *seen = OpenFileDialogSeen{title, QString::fromWCharArray(text.data())};
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        watch->deleteLater();
    });
    watch->start(200);
    return seen;
}

// A desktop has no camera: "گرفتن عکس" opens the picture-file dialog, which says so and offers
// only the formats the folder reads.
TEST(WindowsFirstStart, TakingAPhotoOpensThePictureDialogSayingThereIsNoCamera)
{
    QWidget* drawer = openSideMenu();
    ASSERT_NE(drawer, nullptr);
    QWidget* profileButton = waitUntilShown(QStringLiteral("sideMenuProfile"));
    ASSERT_NE(profileButton, nullptr);
    click(*profileButton);
    QWidget* page = waitUntilShown(QStringLiteral("profilePage"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(eventually(pagesAtRest));
    ASSERT_NO_FATAL_FAILURE(clickNamed(QStringLiteral("ویرایش عکس")));
    const QString title = QStringLiteral("دوربین در دسترس نیست؛ عکس را از میان فایل ها انتخاب کنید");
    const auto seen = cancelTheOpenFileDialog(title, *page);
    ASSERT_NO_FATAL_FAILURE(clickNamed(QStringLiteral("گرفتن عکس")));
    ASSERT_TRUE(eventually([&] { return seen->has_value(); }, 30s)) << "no open-file dialog titled so";
    EXPECT_TRUE((*seen)->filter.contains(QStringLiteral("*.jpg"))) << qPrintable((*seen)->filter);
    EXPECT_FALSE((*seen)->filter.contains(QStringLiteral("webp"))) << qPrintable((*seen)->filter);
    ASSERT_TRUE(eventually(pagesAtRest));
    snap(QStringLiteral("profile_after_camera"));
    pressEscapeOn(*page);
    ASSERT_TRUE(eventually([] { return shown(QStringLiteral("profilePage")) == nullptr && pagesAtRest(); }));
}

TEST(WindowsFirstStart, OpensALinkThatASecondInstanceHandsOver)
{
    // wine_e2e.sh waits for this file, then starts a second zendor.exe with a payment's
    // return link; that one hands it to this window and ends.
    QFile marker(qEnvironmentVariable("ZENDOR_E2E_LINK_MARKER"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly)) << "run through wine_e2e.sh";
    marker.close();
    QWidget* result = nullptr;
    ASSERT_TRUE(eventually([&] { return (result = shown(QStringLiteral("purchaseResultPage"))) != nullptr; }, 90s))
        << "the handed link opens no purchase result";
    EXPECT_NE(result->findChild<QWidget*>(QStringLiteral("purchasedPicture")), nullptr) << "a successful purchase";
    EXPECT_TRUE(eventually(pagesAtRest));
    snap(QStringLiteral("link_purchase_result"));
}

// --- The restart -----------------------------------------------------------------------------

// Qt looks for its plugins inside the program's folder only (and in the test's own folder).
TEST(WindowsRestart, LooksForQtPluginsInsideTheProgramsFolderOnly)
{
    const QString folder = QDir::cleanPath(QCoreApplication::applicationDirPath()).toLower() + QLatin1Char('/');
    const QString drivers =
        QDir::cleanPath(QDir::fromNativeSeparators(qEnvironmentVariable("QT_PLUGIN_PATH"))).toLower();
    const QStringList searched = QCoreApplication::libraryPaths() << QLibraryInfo::path(QLibraryInfo::PluginsPath);
    QStringList outside;
    for (const QString& path : searched) {
        const QString clean = QDir::cleanPath(path).toLower();
        if (clean != drivers && !(clean + QLatin1Char('/')).startsWith(folder))
            outside << path;
    }
    EXPECT_EQ(outside, QStringList()) << "the folder: " << qPrintable(folder);
}

TEST(WindowsRestart, OpensTheShellWithTheThemeKept)
{
    ASSERT_TRUE(eventually(showsTheHomeRoute)) << "a restart goes straight to the shell";
    EXPECT_EQ(shown(QStringLiteral("introPage")), nullptr);
    EXPECT_TRUE(darkThemeShown());
    EXPECT_EQ(storedPreference(QStringLiteral("appTheme")), QStringLiteral("dark"));
    ASSERT_NE(waitUntilShown(QStringLiteral("dashboardPage")), nullptr);
    EXPECT_TRUE(eventually(pagesAtRest));
    snap(QStringLiteral("restart_dashboard"));
}

// --- What the student sees on the screen ------------------------------------------------------

// The X screen, captured outside the process by wine_e2e.sh (xwd -root), which this asks for
// through a file and which answers with the picture.
QImage captureTheScreen(const QString& name)
{
    const QString request = qEnvironmentVariable("ZENDOR_E2E_CAPTURE_REQUEST");
    const QString picture = QDir(qEnvironmentVariable("ZENDOR_E2E_SCREEN_DIR")).filePath(name + QStringLiteral(".png"));
    QFile::remove(picture);
    QFile file(request);
    if (request.isEmpty() || !file.open(QIODevice::WriteOnly))
        return {};
    file.write(name.toUtf8());
    file.close();
    if (!eventually([&] { return QFile::exists(picture) && !QFile::exists(request); }, 60s))
        return {};
    return QImage(picture).convertToFormat(QImage::Format_RGB32);
}

QRect onScreen(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return QRect(client.left, client.top, client.right - client.left, client.bottom - client.top);
}

// The share of pixels in the rows that differ clearly between the two pictures.
double differingShare(const QImage& a, const QImage& b, int fromRow, int rows)
{
    qint64 differing = 0;
    for (int y = fromRow; y < fromRow + rows; ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int step =
                std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
            differing += step > 48 ? 1 : 0;
        }
    }
    return double(differing) / double(qint64(a.width()) * rows);
}

QWidget* theHostedView()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->testAttribute(Qt::WA_WState_Created) &&
            GetAncestor(reinterpret_cast<HWND>(widget->winId()), GA_PARENT) != GetDesktopWindow())
            return widget;
    }
    return nullptr;
}

TEST(WindowsScreen, TheWholePageFillsTheWindowAtTheDisplayScale)
{
    ASSERT_TRUE(eventually(showsTheHomeRoute)) << "a signed-in start opens the shell";
    ASSERT_NE(waitUntilShown(QStringLiteral("dashboardPage")), nullptr);
    ASSERT_TRUE(eventually(pagesAtRest));
    QWidget* view = theHostedView();
    ASSERT_NE(view, nullptr);
    const auto viewWindow = reinterpret_cast<HWND>(view->winId());
    const HWND runner = GetAncestor(viewWindow, GA_ROOT);
    // A child without a frame of its own, exactly the runner's client area.
    const LONG_PTR style = GetWindowLongPtrW(viewWindow, GWL_STYLE);
    EXPECT_TRUE(style & WS_CHILD);
    EXPECT_FALSE(style & (WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_POPUP));
    const QRect client = onScreen(runner);
    EXPECT_EQ(onScreen(viewWindow), client);
    // 540 x 700 device-independent pixels at the display's scale.
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(client.size(), QSize(MulDiv(540, dpi, 96), MulDiv(700, dpi, 96))) << "at " << dpi << " DPI";
    EXPECT_EQ(view->size(), QSize(540, 700));
    EXPECT_DOUBLE_EQ(view->devicePixelRatioF(), dpi / 96.0);

    // On the screen, the top bar (the menu button) and the bottom tabs as the application draws
    // them: nothing cut off, moved by a caption or drawn at another scale.
    const QString name = QStringLiteral("home-%1dpi").arg(dpi);
    snap(name);
    const QImage drawn = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage captured = captureTheScreen(name);
    ASSERT_FALSE(captured.isNull()) << "no screen capture from wine_e2e.sh";
    ASSERT_TRUE(captured.rect().contains(client)) << "the window reaches past the screen";
    const QImage shownPart = captured.copy(client);
    ASSERT_EQ(drawn.size(), shownPart.size());
    const int strip = drawn.height() / 10;
    EXPECT_LT(differingShare(drawn, shownPart, 0, strip), 0.03) << "the top of the page on the screen";
    EXPECT_LT(differingShare(drawn, shownPart, drawn.height() - strip, strip), 0.03)
        << "the bottom of the page on the screen";
}

} // namespace
