// The whole application, as the runner starts it, in a real window against the
// development backend: splash, intro, login, verification, the home route, the
// tokens in the session's credential store and the package granted to a new
// account in the question bank. The wrapper script starts the backend and passes
// its settings (ZENDOR_SETTINGS) and log (DEV_BACKEND_LOG), with a home folder of
// its own (HOME), where the question bank is written.
#include "engine/client/project.h"
#include "engine/client/view_controller.h"
#include "plugins/plugin_registrant.h"
#include "tests/support/eventually.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>
#include <qt6keychain/keychain.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <memory>

namespace {

using namespace std::chrono_literals;

constexpr auto kStepTimeout = 30s;
// A number the backend's seed does not know: signing in creates the account, which is
// granted the seed's sign-up package.
const QString kPhoneTyped = QStringLiteral("09127654321");
const QString kPhoneSent = QStringLiteral("989127654321");
constexpr int kGrantedPackage = 501;

// How many questions the seed gives the granted package.
int grantedPackageQuestions()
{
    QFile seed(QStringLiteral(ZENDOR_DEVSERVER_SEED));
    if (!seed.open(QIODevice::ReadOnly))
        return -1;
    const QJsonArray packages = QJsonDocument::fromJson(seed.readAll())["catalogue"]["packages"].toArray();
    for (const QJsonValue& package : packages) {
        if (package["id"].toInt() == kGrantedPackage)
            return int(package["questions"].toArray().size());
    }
    return -1;
}

// The whole application's steps get a longer deadline.
template <class Condition>
bool eventually(Condition condition, std::chrono::milliseconds timeout = kStepTimeout)
{
    return zendor::test::eventually(std::move(condition), timeout);
}

// The shown widget of that name; pages leaving in a transition are hidden soon after.
QWidget* shown(const QString& objectName)
{
    for (QWidget* widget : QApplication::allWidgets()) {
        if (widget->objectName() == objectName && widget->isVisible())
            return widget;
    }
    return nullptr;
}

// No page transition runs: a page keeps an opacity effect while it moves in or out.
bool pagesAtRest()
{
    for (QWidget* widget : QApplication::allWidgets()) {
        if (!widget->inherits("zendor::AppNavigator"))
            continue;
        for (const QWidget* page : widget->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (page->graphicsEffect())
                return false;
        }
    }
    return true;
}

// Not carried between pages by a pager: the page it lies on sits in its place.
bool atRest(const QWidget& widget)
{
    for (const QWidget* child = &widget; const QWidget* parent = child->parentWidget(); child = parent) {
        if (parent->inherits("zendor::PageView") && child->pos().x() != 0)
            return false;
    }
    return true;
}

QWidget* waitUntilShown(const QString& objectName)
{
    QWidget* found = nullptr;
    eventually([&] { return (found = shown(objectName)) != nullptr; });
    return found;
}

// Each sign-in page shows one button: its submit button (resend stays hidden while counting down).
QAbstractButton* onlyShownButton(QWidget& page)
{
    QAbstractButton* only = nullptr;
    for (QAbstractButton* button : page.findChildren<QAbstractButton*>()) {
        if (!button->isVisible())
            continue;
        if (only)
            return nullptr;
        only = button;
    }
    return only;
}

QString readSecret(const QString& key)
{
    QKeychain::ReadPasswordJob job(QStringLiteral("Zendor"));
    job.setAutoDelete(false);
    job.setKey(key);
    bool finished = false;
    QObject::connect(&job, &QKeychain::Job::finished, [&finished] { finished = true; });
    job.start();
    eventually([&finished] { return finished; }, 10s);
    return finished && job.error() == QKeychain::NoError ? job.textData() : QString();
}

// The code the backend printed for the number, once it has.
QString oneTimeCode()
{
    QFile log(qEnvironmentVariable("DEV_BACKEND_LOG"));
    const QRegularExpression line(QStringLiteral("one-time code for %1: (\\d{6})").arg(kPhoneSent));
    QString code;
    eventually([&] {
        if (!log.open(QIODevice::ReadOnly | QIODevice::Text))
            return false;
        const QRegularExpressionMatch match = line.match(QString::fromUtf8(log.readAll()));
        log.close();
        code = match.hasMatch() ? match.captured(1) : QString();
        return !code.isEmpty();
    });
    return code;
}

void typeInto(QWidget& page, const QString& text)
{
    auto* field = page.findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr) << qPrintable(page.objectName());
    QTest::keyClicks(field, text);
    EXPECT_EQ(field->text(), text);
}

void submit(QWidget& page)
{
    QAbstractButton* button = onlyShownButton(page);
    ASSERT_NE(button, nullptr) << qPrintable(page.objectName());
    QTest::mouseClick(button, Qt::LeftButton);
}

// The families the shown labels with Persian text resolve to, one entry per label.
QStringList resolvedFamiliesOfPersianLabels(QWidget& page)
{
    QStringList families;
    for (const QLabel* label : page.findChildren<QLabel*>()) {
        const bool persian = std::any_of(label->text().cbegin(), label->text().cend(),
                                         [](QChar c) { return c.script() == QChar::Script_Arabic; });
        if (label->isVisible() && persian)
            families << QFontInfo(label->font()).family();
    }
    return families;
}

// The question bank of the one account that signed in on this fresh installation: each
// account has its own folder.
QString accountQuestionBank()
{
    const QDir accounts(QDir::home().filePath(QStringLiteral("Documents/Zendor/accounts")));
    const QStringList folders = accounts.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    return folders.size() == 1 ? accounts.filePath(folders.first() + QStringLiteral("/db.sqlite")) : QString();
}

// One whole number from the question bank the application wrote; -1 while it cannot be read.
int countInQuestionBank(const char* sql)
{
    const QByteArray path = accountQuestionBank().toLocal8Bit();
    if (path.isEmpty())
        return -1;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return -1;
    }
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> owner(db, &sqlite3_close);
    sqlite3_busy_timeout(db, 1000);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
        return -1;
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statementOwner(statement, &sqlite3_finalize);
    sqlite3_bind_int(statement, 1, kGrantedPackage);
    return sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
}

bool showsTheHomeRoute()
{
    return shown(QStringLiteral("homePage")) != nullptr;
}

// Every banner on screen is done loading its picture: none shows its loading indicator.
bool bannerPicturesLoaded()
{
    bool banners = false;
    for (QWidget* banner : QApplication::allWidgets()) {
        if (banner->objectName() != QStringLiteral("bannerPage") || !banner->isVisible())
            continue;
        banners = true;
        for (const QWidget* part : banner->findChildren<QWidget*>()) {
            if (part->isVisible() && part->inherits("zendor::LoadingIndicator"))
                return false;
        }
    }
    return banners;
}

// A sliding route's content lies wholly inside it.
bool slidIn(const QWidget& route)
{
    for (const QWidget* part : route.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (part->isVisible() && !route.rect().contains(part->geometry()))
            return false;
    }
    return true;
}

// The shell's bottom-bar item with that label.
QAbstractButton* bottomBarItem(const QString& label)
{
    QWidget* bar = shown(QStringLiteral("mainBottomBar"));
    if (!bar)
        return nullptr;
    for (QAbstractButton* item : bar->findChildren<QAbstractButton*>()) {
        if (item->accessibleName() == label)
            return item;
    }
    return nullptr;
}

// Walks the first-run tour to its last step and ends it there.
void finishTheTour()
{
    for (int step = 1; step <= 5; ++step) {
        QWidget* next = waitUntilShown(QStringLiteral("showcaseNext"));
        ASSERT_NE(next, nullptr) << "tour step " << step;
        const QPointer<QWidget> pressed(next);
        QTest::mouseClick(next, Qt::LeftButton);
        // The next step's card replaces this one, which goes.
        ASSERT_TRUE(eventually([&] { return !pressed || !pressed->isVisible(); })) << "tour step " << step;
    }
    EXPECT_TRUE(eventually([] { return shown(QStringLiteral("showcaseOverlay")) == nullptr; }));
}

// The top-level window as it stands, into $ZENDOR_SCREENSHOT_DIR when set.
void snap(const QString& name)
{
    const QString dir = qEnvironmentVariable("ZENDOR_SCREENSHOT_DIR");
    QWidget* window = shown(QStringLiteral("appNavigator"));
    if (dir.isEmpty() || !window)
        return;
    QDir().mkpath(dir);
    window->window()->grab().save(QDir(dir).filePath(QStringLiteral("e2e_%1.png").arg(name)));
}

// A shown control by its accessible name (its visible text, or an icon's tooltip).
QWidget* shownNamed(const QString& name)
{
    for (QWidget* widget : QApplication::allWidgets()) {
        // A row still opening has no height yet: it cannot be clicked.
        if (widget->accessibleName() == name && widget->isVisible() && widget->isEnabled() && !widget->size().isEmpty())
            return widget;
    }
    return nullptr;
}

void clickNamed(const QString& name)
{
    QWidget* control = nullptr;
    if (!eventually([&] { return (control = shownNamed(name)) != nullptr && atRest(*control); })) {
        snap(QStringLiteral("missing_") + name);
        FAIL() << "no control named " << qPrintable(name);
    }
    // A radio row is wider than its mark and label, which sit at its start side.
    const bool row = qobject_cast<QRadioButton*>(control) != nullptr;
    const int startX = control->isRightToLeft() ? control->width() - 8 : 8;
    const QPoint at = row ? QPoint(startX, control->height() / 2) : control->rect().center();
    QTest::mouseClick(control, Qt::LeftButton, {}, at);
}

// Each section of the shell opens behind its bottom-bar item.
void visitEverySection()
{
    const struct {
        const char* label;
        const char* page;
    } sections[] = {{"مرور تست", "reviewPage"},
                    {"آزمون", "examTabsPage"},
                    {"نتایج آزمون", "examResultsTabsPage"},
                    {"خانه", "homePage"}};
    for (const auto& section : sections) {
        QAbstractButton* item = bottomBarItem(QString::fromUtf8(section.label));
        ASSERT_NE(item, nullptr) << section.label;
        QTest::mouseClick(item, Qt::LeftButton);
        EXPECT_NE(waitUntilShown(QString::fromLatin1(section.page)), nullptr) << section.page;
    }
}

// The seeded running exam, taken by the new user: the exams section's online tab, the exam's
// card, its info sheet's start (with the display name the new account is asked for), an
// answer, the end confirmed; back on the list, the exam is no longer offered.
void takeTheRunningOnlineExam()
{
    const QString title = QStringLiteral("آزمون آزمایشی سراسری - در حال برگزاری");
    ASSERT_NE(bottomBarItem(QStringLiteral("آزمون")), nullptr);
    QTest::mouseClick(bottomBarItem(QStringLiteral("آزمون")), Qt::LeftButton);
    ASSERT_NE(waitUntilShown(QStringLiteral("examTabsPage")), nullptr);
    ASSERT_NO_FATAL_FAILURE(clickNamed(QStringLiteral("آزمون آنلاین")));
    ASSERT_NO_FATAL_FAILURE(clickNamed(title));
    // A submit button's shown face (its busy face is a hidden twin).
    const auto pressSubmit = [](const QString& objectName) {
        QWidget* holder = waitUntilShown(objectName);
        ASSERT_NE(holder, nullptr) << qPrintable(objectName);
        for (QAbstractButton* face : holder->findChildren<QAbstractButton*>()) {
            if (face->isVisible()) {
                QTest::mouseClick(face, Qt::LeftButton);
                return;
            }
        }
        FAIL() << "no face shown on " << qPrintable(objectName);
    };
    ASSERT_NE(waitUntilShown(QStringLiteral("startExamButton")), nullptr);
    zendor::test::runPostedEvents();
    snap(QStringLiteral("online_exam_info"));
    ASSERT_NO_FATAL_FAILURE(pressSubmit(QStringLiteral("startExamButton")));
    if (QWidget* form = waitUntilShown(QStringLiteral("displayNameForm"))) {
        const QString names[] = {QStringLiteral("سارا"), QStringLiteral("محمدی")};
        const auto fields = form->findChildren<QLineEdit*>();
        ASSERT_EQ(fields.size(), 2);
        // Key clicks carry Latin keys only: the Persian names go in as an input method would.
        for (int i = 0; i < 2; ++i)
            fields[i]->insert(names[i]);
        ASSERT_NO_FATAL_FAILURE(clickNamed(QStringLiteral("ثبت")));
    }
    QWidget* exam = waitUntilShown(QStringLiteral("onlineExamStartPage"));
    ASSERT_NE(exam, nullptr);
    QAbstractButton* option = nullptr;
    ASSERT_TRUE(eventually([&] {
        for (QAbstractButton* row : exam->findChildren<QAbstractButton*>()) {
            if (row->inherits("zendor::QuestionOptionRow") && row->isVisible() && !row->size().isEmpty())
                return (option = row) != nullptr;
        }
        return false;
    })) << "no option shown";
    QTest::mouseClick(option, Qt::LeftButton);
    EXPECT_TRUE(eventually([&] { return exam->findChild<QWidget*>(QStringLiteral("examClock"))->isVisible(); }))
        << "the server's time was not read";
    zendor::test::runPostedEvents(); // the chosen answer reaches the page
    snap(QStringLiteral("online_exam_page"));
    QWidget* end = exam->findChild<QWidget*>(QStringLiteral("endExamButton"));
    ASSERT_NE(end, nullptr);
    QTest::mouseClick(end, Qt::LeftButton);
    ASSERT_NE(waitUntilShown(QStringLiteral("endDialogSubmit")), nullptr);
    zendor::test::runPostedEvents();
    snap(QStringLiteral("online_exam_end"));
    ASSERT_NO_FATAL_FAILURE(pressSubmit(QStringLiteral("endDialogSubmit")));
    EXPECT_TRUE(eventually([] { return shown(QStringLiteral("onlineExamStartPage")) == nullptr; }));
    EXPECT_NE(waitUntilShown(QStringLiteral("examTabsPage")), nullptr);
    EXPECT_TRUE(eventually([&] { return shownNamed(title) == nullptr; })) << "the taken exam is still offered";
    EXPECT_TRUE(eventually(pagesAtRest)) << "the exam page slides out";
    snap(QStringLiteral("online_exam_list_after"));
}

TEST(SignInFlow, FromTheFirstStartToTheHomeRouteWithTheTokensStored)
{
    ASSERT_FALSE(qEnvironmentVariable("ZENDOR_SETTINGS").isEmpty()) << "run through sign_in_flow.sh";
    zendor::Project project(ZENDOR_DATA_FOLDER);
    const auto controller = std::make_unique<zendor::ViewController>(540, 700, project);
    ASSERT_TRUE(controller->engine() && controller->view());
    zendor::RegisterPlugins(controller->engine());
    const QString accessBefore = readSecret(QStringLiteral("accessToken"));
    const QString refreshBefore = readSecret(QStringLiteral("refreshToken"));

    // A first start: the splash hands over to the intro, whose last slide enters.
    QWidget* intro = waitUntilShown(QStringLiteral("introPage"));
    ASSERT_NE(intro, nullptr);
    // Persian text is drawn in the bundled face that the theme's "Dana" stands for.
    const QStringList families = resolvedFamiliesOfPersianLabels(*intro);
    ASSERT_FALSE(families.isEmpty());
    EXPECT_EQ(families.count(QStringLiteral("Vazirmatn")), families.size()) << qPrintable(families.join(", "));
    for (int slide = 1; slide < 4; ++slide) {
        QWidget* next = waitUntilShown(QStringLiteral("introNext"));
        ASSERT_NE(next, nullptr) << "slide " << slide;
        QTest::mouseClick(next, Qt::LeftButton);
    }
    QWidget* enter = waitUntilShown(QStringLiteral("introEnter"));
    ASSERT_NE(enter, nullptr);
    QTest::mouseClick(enter, Qt::LeftButton);

    QWidget* login = waitUntilShown(QStringLiteral("loginPage"));
    ASSERT_NE(login, nullptr);
    ASSERT_NO_FATAL_FAILURE(typeInto(*login, kPhoneTyped));
    ASSERT_NO_FATAL_FAILURE(submit(*login));

    QWidget* verify = waitUntilShown(QStringLiteral("verifyPage"));
    ASSERT_NE(verify, nullptr);
    const QString code = oneTimeCode();
    ASSERT_FALSE(code.isEmpty()) << "the backend printed no code for " << qPrintable(kPhoneSent);
    ASSERT_NO_FATAL_FAILURE(typeInto(*verify, code));
    ASSERT_NO_FATAL_FAILURE(submit(*verify));

    ASSERT_TRUE(eventually(showsTheHomeRoute));
    ASSERT_TRUE(eventually([] { return shown(QStringLiteral("showcaseOverlay")) != nullptr; })) << "the first-run tour";
    // Back (Escape) does not lead to the sign-in pages again.
    if (QWidget* navigator = shown(QStringLiteral("appNavigator")))
        QTest::keyClick(navigator, Qt::Key_Escape);
    // The tour closes, and the sign-in pages that left are gone once their transition ends.
    EXPECT_TRUE(eventually([] {
        return shown(QStringLiteral("showcaseOverlay")) == nullptr && shown(QStringLiteral("loginPage")) == nullptr &&
               shown(QStringLiteral("verifyPage")) == nullptr;
    }));
    EXPECT_TRUE(showsTheHomeRoute());
    EXPECT_EQ(shown(QStringLiteral("loginPage")), nullptr);
    EXPECT_EQ(shown(QStringLiteral("verifyPage")), nullptr);

    // That back closed the first-run tour without ending it: the next section build plays it
    // again from its first step, and walking it to the end ends it for good.
    ASSERT_NO_FATAL_FAILURE(visitEverySection());
    ASSERT_NO_FATAL_FAILURE(finishTheTour());
    ASSERT_NO_FATAL_FAILURE(visitEverySection());
    zendor::test::runPostedEvents(); // a tour played again is scheduled on the next turn
    EXPECT_EQ(shown(QStringLiteral("showcaseOverlay")), nullptr);
    snap(QStringLiteral("home"));

    // The home section is the dashboard, with the seeded banners and suggestions for a new user.
    ASSERT_NE(shown(QStringLiteral("dashboardPage")), nullptr);
    EXPECT_TRUE(eventually([] { return shown(QStringLiteral("bannerPage")) != nullptr; })) << "no banner shown";
    EXPECT_TRUE(eventually([] {
        QWidget* list = shown(QStringLiteral("suggestedPackages"));
        if (!list)
            return false;
        const auto rows = list->findChildren<QWidget*>();
        return std::any_of(rows.cbegin(), rows.cend(), [](const QWidget* row) {
            return row->isVisible() && row->inherits("zendor::PackageListItem") && !row->accessibleName().isEmpty();
        });
    })) << "no suggested package shown";
    EXPECT_TRUE(eventually(bannerPicturesLoaded)) << "the banner pictures load";
    snap(QStringLiteral("dashboard"));

    // The side menu slides in from the menu button and Escape closes it.
    ASSERT_NO_FATAL_FAILURE(clickNamed(QStringLiteral("منو")));
    QWidget* drawer = waitUntilShown(QStringLiteral("sideMenuDrawer"));
    ASSERT_NE(drawer, nullptr);
    EXPECT_TRUE(eventually([&] { return slidIn(*drawer); })) << "the side menu slides in";
    snap(QStringLiteral("side_menu"));
    QTest::keyClick(drawer, Qt::Key_Escape);
    EXPECT_TRUE(eventually([] { return shown(QStringLiteral("sideMenuDrawer")) == nullptr; }));

    // The tokens reach the credential store, and they are this sign-in's.
    QString access;
    QString refresh;
    EXPECT_TRUE(eventually(
        [&] {
            access = readSecret(QStringLiteral("accessToken"));
            refresh = readSecret(QStringLiteral("refreshToken"));
            return !access.isEmpty() && access != accessBefore && !refresh.isEmpty() && refresh != refreshBefore;
        },
        10s))
        << "access token " << (access.isEmpty() ? "missing" : "not renewed") << ", refresh token "
        << (refresh.isEmpty() ? "missing" : "not renewed");

    // The new account's package lands in the question bank with its questions.
    int questions = -1;
    EXPECT_TRUE(eventually([&] {
        questions = countInQuestionBank("SELECT count(*) FROM test_item WHERE quiz_package = ?1");
        return questions == grantedPackageQuestions();
    })) << "questions of package "
        << kGrantedPackage << ": " << questions;
    EXPECT_EQ(countInQuestionBank("SELECT count(*) FROM test_package WHERE id = ?1"), 1);

    ASSERT_NO_FATAL_FAILURE(takeTheRunningOnlineExam());

    // Practise the granted package: the review tab's wizard, the player, the editor.
    ASSERT_NE(bottomBarItem(QStringLiteral("مرور تست")), nullptr);
    QTest::mouseClick(bottomBarItem(QStringLiteral("مرور تست")), Qt::LeftButton);
    // Each choice opens the next step, whose choice is clicked once shown.
    for (const char* choice : {"ریاضی فیزیک", "ریاضیات", "بسته هدیه ریاضیات پایه", "ترتیبی"})
        ASSERT_NO_FATAL_FAILURE(clickNamed(QString::fromUtf8(choice)));
    EXPECT_TRUE(eventually([] {
        const auto* method = qobject_cast<QRadioButton*>(shownNamed(QStringLiteral("ترتیبی")));
        return method && method->isChecked();
    })) << "the review method is chosen";
    snap(QStringLiteral("review_setup"));
    ASSERT_NO_FATAL_FAILURE(clickNamed(QStringLiteral("شروع")));
    QWidget* player = waitUntilShown(QStringLiteral("reviewTestPackagePage"));
    ASSERT_NE(player, nullptr);
    // The counter names the question shown and the package's count.
    EXPECT_TRUE(eventually([] {
        const auto widgets = QApplication::allWidgets();
        return std::any_of(widgets.cbegin(), widgets.cend(), [](const QWidget* widget) {
            return widget->isVisible() &&
                   widget->accessibleName().endsWith(QStringLiteral("1 / %1").arg(grantedPackageQuestions()));
        });
    })) << "the player shows the granted package's first question";
    snap(QStringLiteral("review_player"));
    ASSERT_NO_FATAL_FAILURE(clickNamed(QStringLiteral("ویرایش")));
    EXPECT_NE(waitUntilShown(QStringLiteral("editCreateQuestionPage")), nullptr);
    EXPECT_TRUE(eventually(pagesAtRest)) << "the editor slides in";
    snap(QStringLiteral("question_editor"));
}

// The results section's online tab lists the seeded finished exam, which every account took;
// its card opens the result, and the side menu's row opens the list on its own page.
void visitTheOnlineResults()
{
    const QString finishedExam = QStringLiteral("آزمون جامع پایان دوره");
    QTest::mouseClick(bottomBarItem(QStringLiteral("نتایج آزمون")), Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(clickNamed(QStringLiteral("آزمون های آنلاین")));
    ASSERT_NE(waitUntilShown(QStringLiteral("onlineExamResultListPage")), nullptr);
    ASSERT_NO_FATAL_FAILURE(clickNamed(finishedExam));
    QWidget* result = waitUntilShown(QStringLiteral("onlineExamResultPage"));
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(eventually([&] { return result->findChild<QWidget*>(QStringLiteral("onlineResultCard")) != nullptr; }));
    EXPECT_TRUE(eventually(pagesAtRest)) << "the result slides in";
    snap(QStringLiteral("online_exam_result"));
    QTest::keyClick(result, Qt::Key_Escape);
    ASSERT_TRUE(eventually([] { return shown(QStringLiteral("onlineExamResultPage")) == nullptr; }));

    // From the home section, so the one list on show is the side menu's.
    QTest::mouseClick(bottomBarItem(QStringLiteral("خانه")), Qt::LeftButton);
    ASSERT_TRUE(eventually([] { return shown(QStringLiteral("onlineExamResultListPage")) == nullptr; }));
    ASSERT_NO_FATAL_FAILURE(clickNamed(QStringLiteral("منو")));
    ASSERT_NO_FATAL_FAILURE(clickNamed(QStringLiteral("نتایج آزمون های آنلاین من")));
    QWidget* list = waitUntilShown(QStringLiteral("onlineExamResultListPage"));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(eventually([&] { return shownNamed(finishedExam) != nullptr; }));
    EXPECT_TRUE(eventually(pagesAtRest)) << "the list slides in";
    snap(QStringLiteral("online_exam_results"));
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_TRUE(eventually([] { return shown(QStringLiteral("onlineExamResultListPage")) == nullptr; }));
}

// Run after the sign-in flow, in the same home folder: a restart goes straight to the shell,
// and the tour that was finished stays finished.
TEST(RestartedApplication, OpensTheShellWithoutTheTour)
{
    ASSERT_FALSE(qEnvironmentVariable("ZENDOR_SETTINGS").isEmpty()) << "run through sign_in_flow.sh";
    zendor::Project project(ZENDOR_DATA_FOLDER);
    const auto controller = std::make_unique<zendor::ViewController>(540, 700, project);
    ASSERT_TRUE(controller->engine() && controller->view());
    zendor::RegisterPlugins(controller->engine());
    ASSERT_TRUE(eventually(showsTheHomeRoute));
    EXPECT_EQ(shown(QStringLiteral("introPage")), nullptr);
    zendor::test::runPostedEvents(); // the finished tour, were it to play, is scheduled on the next turn
    EXPECT_EQ(shown(QStringLiteral("showcaseOverlay")), nullptr);
    ASSERT_NO_FATAL_FAILURE(visitEverySection());
    EXPECT_EQ(shown(QStringLiteral("showcaseOverlay")), nullptr);
    ASSERT_NO_FATAL_FAILURE(visitTheOnlineResults());
}

} // namespace
