// The whole application, as the runner starts it, in a real window against the
// development backend: splash, intro, login, verification, the home route, the
// tokens in the session's credential store, the package granted to a new account
// in the question bank, and exams taken online and offline. The wrapper script
// starts the backend and passes its settings (ZENDOR_SETTINGS) and log
// (DEV_BACKEND_LOG), with a home folder of its own (HOME), where the question bank
// is written.
#include "tests/e2e/app_driver.h"
#include "tests/e2e/running_application.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>
#include <qt6keychain/keychain.h>

namespace {

using namespace zendor::e2e;

// A number the backend's seed does not know: signing in creates the account, which is
// granted the seed's sign-up package.
const Account kNewUser{.typed = QStringLiteral("09127654321"),
                       .sent = QStringLiteral("989127654321"),
                       .firstName = QStringLiteral("سارا"),
                       .lastName = QStringLiteral("محمدی")};
constexpr int kGrantedPackage = 501;
// The offline exam draws this many of the granted package's questions.
constexpr int kDrawnQuestions = 5;

// The credential store's service the settings name, or the application's own.
QString credentialService()
{
    QFile file(qEnvironmentVariable("ZENDOR_SETTINGS"));
    const QString named = file.open(QIODevice::ReadOnly)
                              ? QJsonDocument::fromJson(file.readAll())["storage"]["credentialService"].toString()
                              : QString();
    return named.isEmpty() ? QStringLiteral("Zendor") : named;
}

QString readSecret(const QString& key)
{
    QKeychain::ReadPasswordJob job(credentialService());
    job.setAutoDelete(false);
    job.setKey(key);
    bool finished = false;
    QObject::connect(&job, &QKeychain::Job::finished, [&finished] { finished = true; });
    job.start();
    eventually([&finished] { return finished; }, 10s);
    return finished && job.error() == QKeychain::NoError ? job.textData() : QString();
}

// The question bank of the one account that signed in on this fresh installation: each
// account has its own folder.
QString accountQuestionBank()
{
    const QStringList folders = accountFolders();
    return folders.size() == 1 ? questionBankOf(folders.first()) : QString();
}

int countOfGrantedPackage(const char* sql)
{
    return countInQuestionBank(accountQuestionBank(), sql, kGrantedPackage);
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
    for (const auto& section : sections)
        ASSERT_NO_FATAL_FAILURE(openSection(QString::fromUtf8(section.label), QString::fromLatin1(section.page)));
}

// The seeded running exam, taken by the new user: the exams section's online tab, the exam's
// card, its info sheet's start (with the display name the new account is asked for), an
// answer, the end confirmed; back on the list, the exam is no longer offered.
void takeTheRunningOnlineExam()
{
    QWidget* exam = openTheRunningOnlineExam(kNewUser);
    ASSERT_NE(exam, nullptr);
    ASSERT_NO_FATAL_FAILURE(answerTheQuestionInView(*exam, 1));
    EXPECT_TRUE(eventually([&] { return exam->findChild<QWidget*>(QStringLiteral("examClock"))->isVisible(); }))
        << "the server's time was not read";
    snap(QStringLiteral("online_exam_page"));
    ASSERT_NO_FATAL_FAILURE(endTheExam(*exam));
    EXPECT_NE(waitUntilShown(QStringLiteral("examTabsPage")), nullptr);
    EXPECT_TRUE(eventually([] { return shownNamed(kRunningExamTitle) == nullptr; }))
        << "the taken exam is still offered";
    EXPECT_TRUE(eventually(pagesAtRest)) << "the exam page slides out";
    snap(QStringLiteral("online_exam_list_after"));
}

// The offline exam's major and course: the sign-up package's, as the review wizard names them.
QString examMajor()
{
    return kGrantedPackageReview.at(0);
}

QString examCourse()
{
    return kGrantedPackageReview.at(1);
}

bool checkedOn(QWidget& page, const QString& name)
{
    const auto* box = qobject_cast<QCheckBox*>(shownNamedOn(page, name));
    return box && box->isChecked();
}

// The exams section's offline tab: the wizard's major and course steps, then the builder's
// name, duration and negative point, its course row ticked once its count is in with a
// number of questions to draw, and "شروع".
void buildTheOfflineExam()
{
    ASSERT_NO_FATAL_FAILURE(openSection(QStringLiteral("آزمون"), QStringLiteral("examTabsPage")));
    ASSERT_NO_FATAL_FAILURE(clickNamed(QStringLiteral("آزمون آفلاین")));
    QWidget* wizard = waitUntilShown(QStringLiteral("offlineExamPage"));
    ASSERT_NE(wizard, nullptr);
    ASSERT_NO_FATAL_FAILURE(clickNamedOn(*wizard, examMajor()));
    // Choosing the major opens the course step by itself.
    ASSERT_NO_FATAL_FAILURE(clickNamedOn(*wizard, examCourse()));
    EXPECT_TRUE(eventually([&] { return checkedOn(*wizard, examCourse()); })) << "the course is chosen";
    snap(QStringLiteral("offline_exam_wizard"));
    ASSERT_NO_FATAL_FAILURE(clickNamedOn(*wizard, QStringLiteral("مرحله بعد")));

    QWidget* builder = waitUntilShown(QStringLiteral("createOfflineExamPage"));
    ASSERT_NE(builder, nullptr);
    ASSERT_TRUE(eventually(pagesAtRest)) << "the builder slides in";
    ASSERT_NO_FATAL_FAILURE(fillField(*builder, QStringLiteral("نام آزمون دهنده"), kNewUser.fullName()));
    ASSERT_NO_FATAL_FAILURE(fillField(*builder, QStringLiteral("مدت(دقیقه)"), QStringLiteral("20")));
    ASSERT_NO_FATAL_FAILURE(fillField(*builder, QStringLiteral("نمره منفی"), QStringLiteral("3")));
    ASSERT_NO_FATAL_FAILURE(clickNamedOn(*builder, examCourse()));
    EXPECT_TRUE(eventually([&] { return checkedOn(*builder, examCourse()); })) << "the course row is ticked";
    // A ticked course draws the number asked for from all its questions, named in its field.
    const QString drawn = QStringLiteral("تعداد سوال تصادفی (1 تا %1)").arg(seededQuestionCount(kGrantedPackage));
    ASSERT_NO_FATAL_FAILURE(fillField(*builder, drawn, QString::number(kDrawnQuestions)));
    snap(QStringLiteral("offline_exam_builder"));
    ASSERT_NO_FATAL_FAILURE(clickNamedOn(*builder, QStringLiteral("شروع")));
}

// "پایان آزمون" on the exam's bar, then the same choice on the dialog over it.
void endTheOfflineExam(QWidget& exam)
{
    const QString end = QStringLiteral("پایان آزمون");
    ASSERT_NO_FATAL_FAILURE(clickNamedOn(exam, end));
    QWidget* confirm = nullptr;
    ASSERT_TRUE(eventually([&] {
        for (QWidget* widget : QApplication::allWidgets()) {
            if (widget->accessibleName() == end && widget->isVisible() && !exam.isAncestorOf(widget) && atRest(*widget))
                return (confirm = widget) != nullptr;
        }
        return false;
    })) << "the end dialog does not show";
    zendor::test::runPostedEvents();
    snap(QStringLiteral("offline_exam_end"));
    click(*confirm);
}

int shownCount(QWidget& widget, const char* label)
{
    const std::optional<QString> value = shownValueAfter(widget, QString::fromUtf8(label));
    bool read = false;
    const int count = value ? value->trimmed().toInt(&read) : -1;
    return read ? count : -1;
}

// The result names the taker, and its course card counts the two answers as correct or wrong
// and every other question as unanswered.
void expectTheOfflineResult(QWidget& result, int total)
{
    QWidget* summary = result.findChild<QWidget*>(QStringLiteral("resultSummary"));
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(shownValueAfter(*summary, QStringLiteral("آزمون دهنده: ")), kNewUser.fullName());
    QWidget* card = nullptr;
    ASSERT_TRUE(eventually([&] {
        return (card = result.findChild<QWidget*>(QStringLiteral("lessonResultCard"))) != nullptr;
    })) << "no course card";
    EXPECT_EQ(shownCount(*card, "تعداد سوال: "), total);
    EXPECT_EQ(shownCount(*card, "صحیح: ") + shownCount(*card, "غلط: "), 2);
    EXPECT_EQ(shownCount(*card, "بدون پاسخ: "), total - 2);
    const auto* score = card->findChild<QLabel*>(QStringLiteral("percentScore"));
    ASSERT_NE(score, nullptr);
    EXPECT_TRUE(score->text().startsWith(QStringLiteral("% "))) << qPrintable(score->text());
}

// An offline exam of the granted package, from the wizard to its saved result; the restart
// finds that result in the results section.
void takeAnOfflineExam()
{
    ASSERT_NO_FATAL_FAILURE(buildTheOfflineExam());
    // A refused start says why on a snack bar.
    QWidget* exam = nullptr;
    QWidget* refusal = nullptr;
    eventually([&] {
        exam = shown(QStringLiteral("offlineExamStartPage"));
        refusal = shown(QStringLiteral("snackBarText"));
        return exam || refusal;
    });
    const auto* said = qobject_cast<QLabel*>(refusal);
    ASSERT_NE(exam, nullptr) << "the exam does not start: " << qPrintable(said ? said->text() : QString());
    const int total = kDrawnQuestions;
    ASSERT_TRUE(eventually([&] { return showsQuestionCounter(1, total); })) << "the exam holds the course's questions";
    ASSERT_TRUE(eventually(pagesAtRest)) << "the exam page slides in";
    ASSERT_NO_FATAL_FAILURE(answerTheQuestionInView(*exam, 1));
    ASSERT_NO_FATAL_FAILURE(showTheNextQuestion(*exam, 2, total));
    ASSERT_NO_FATAL_FAILURE(answerTheQuestionInView(*exam, 2));
    snap(QStringLiteral("offline_exam_page"));
    ASSERT_NO_FATAL_FAILURE(endTheOfflineExam(*exam));

    QWidget* result = waitUntilShown(QStringLiteral("offlineExamResultPage"));
    ASSERT_NE(result, nullptr) << "the result does not open";
    ASSERT_NO_FATAL_FAILURE(expectTheOfflineResult(*result, total));
    EXPECT_TRUE(eventually(pagesAtRest)) << "the result slides in";
    snap(QStringLiteral("offline_exam_result"));
    ASSERT_NO_FATAL_FAILURE(clickNamedOn(*result, QStringLiteral("ذخیره")));
    ASSERT_NO_FATAL_FAILURE(clickNamed(QStringLiteral("بله")));
    ASSERT_TRUE(eventually([] { return shown(QStringLiteral("offlineExamResultPage")) == nullptr; }))
        << "the saved result stays open";
    // The saved result hands back to the builder, whose back leads to the shell.
    QWidget* builder = waitUntilShown(QStringLiteral("createOfflineExamPage"));
    ASSERT_NE(builder, nullptr) << "the result does not return to the builder";
    ASSERT_TRUE(eventually(pagesAtRest)) << "the result slides out";
    pressEscapeOn(*builder);
    ASSERT_TRUE(eventually([] { return shown(QStringLiteral("createOfflineExamPage")) == nullptr && pagesAtRest(); }))
        << "the builder does not close";
}

TEST(SignInFlow, FromTheFirstStartToTheHomeRouteWithTheTokensStored)
{
    ASSERT_FALSE(qEnvironmentVariable("ZENDOR_SETTINGS").isEmpty()) << "run through sign_in_flow.sh";
    const RunningApplication application;
    ASSERT_TRUE(application.started());
    const QString accessBefore = readSecret(QStringLiteral("accessToken"));
    const QString refreshBefore = readSecret(QStringLiteral("refreshToken"));

    // A first start: the splash hands over to the intro, whose last slide enters.
    QWidget* intro = waitUntilShown(QStringLiteral("introPage"));
    ASSERT_NE(intro, nullptr);
    // Persian text is drawn in the bundled face that the theme's "Dana" stands for.
    const QStringList families = resolvedFamiliesOfPersianLabels(*intro);
    ASSERT_FALSE(families.isEmpty());
    EXPECT_EQ(families.count(QStringLiteral("Vazirmatn")), families.size()) << qPrintable(families.join(", "));
    ASSERT_NO_FATAL_FAILURE(passTheIntro());
    ASSERT_NO_FATAL_FAILURE(signIn(kNewUser));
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

    // That back ended the first-run tour as "بیخیال" does: no section build plays it again.
    ASSERT_NO_FATAL_FAILURE(visitEverySection());
    zendor::test::runPostedEvents(); // a tour played again is scheduled on the next turn
    EXPECT_EQ(shown(QStringLiteral("showcaseOverlay")), nullptr);
    snap(QStringLiteral("home"));

    // The home section is the dashboard, with the seeded banners and suggestions for a new user.
    ASSERT_NE(shown(QStringLiteral("dashboardPage")), nullptr);
    EXPECT_TRUE(eventually([] { return shown(QStringLiteral("bannerPage")) != nullptr; })) << "no banner shown";
    EXPECT_TRUE(eventually(suggestedPackageShown)) << "no suggested package shown";
    EXPECT_TRUE(eventually(bannerPicturesLoaded)) << "the banner pictures load";
    snap(QStringLiteral("dashboard"));

    // The side menu slides in from the menu button and Escape closes it.
    QWidget* drawer = openSideMenu();
    ASSERT_NE(drawer, nullptr);
    snap(QStringLiteral("side_menu"));
    closeSideMenu(*drawer);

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
        questions = countOfGrantedPackage("SELECT count(*) FROM test_item WHERE quiz_package = ?1");
        return questions == seededQuestionCount(kGrantedPackage);
    })) << "questions of package "
        << kGrantedPackage << ": " << questions;
    EXPECT_EQ(countOfGrantedPackage("SELECT count(*) FROM test_package WHERE id = ?1"), 1);

    ASSERT_NO_FATAL_FAILURE(takeTheRunningOnlineExam());
    ASSERT_NO_FATAL_FAILURE(takeAnOfflineExam());

    // Practise the granted package: the review tab's wizard, the player, the editor.
    ASSERT_NO_FATAL_FAILURE(chooseInTheReviewSetup(kGrantedPackageReview));
    snap(QStringLiteral("review_setup"));
    ASSERT_NO_FATAL_FAILURE(clickNamed(QStringLiteral("شروع")));
    QWidget* player = waitUntilShown(QStringLiteral("reviewTestPackagePage"));
    ASSERT_NE(player, nullptr);
    // The counter names the question shown and the package's count.
    EXPECT_TRUE(eventually([] { return showsQuestionCounter(1, seededQuestionCount(kGrantedPackage)); }))
        << "the player shows the granted package's first question";
    snap(QStringLiteral("review_player"));
    ASSERT_NO_FATAL_FAILURE(clickNamed(QStringLiteral("ویرایش")));
    EXPECT_NE(waitUntilShown(QStringLiteral("editCreateQuestionPage")), nullptr);
    EXPECT_TRUE(eventually(pagesAtRest)) << "the editor slides in";
    snap(QStringLiteral("question_editor"));
}

// The results section's offline tab groups the saved result under its major, whose list
// names the taker.
void visitTheOfflineResults()
{
    ASSERT_NO_FATAL_FAILURE(openSection(QStringLiteral("نتایج آزمون"), QStringLiteral("examResultsTabsPage")));
    ASSERT_NO_FATAL_FAILURE(clickNamed(QStringLiteral("آزمون های آفلاین")));
    QWidget* groups = waitUntilShown(QStringLiteral("offlineExamResultListPage"));
    ASSERT_NE(groups, nullptr);
    ASSERT_NO_FATAL_FAILURE(clickNamedOn(*groups, examMajor()));
    QWidget* list = waitUntilShown(QStringLiteral("offlineExamResultSubListPage"));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(eventually([&] {
        QWidget* item = list->findChild<QWidget*>(QStringLiteral("offlineExamResultListItem"));
        return item && shownValueAfter(*item, QStringLiteral("آزمون دهنده: ")) == kNewUser.fullName();
    })) << "the saved result is not listed";
    EXPECT_TRUE(eventually(pagesAtRest)) << "the list slides in";
    snap(QStringLiteral("offline_exam_results"));
    pressEscapeOn(*list);
    EXPECT_TRUE(eventually([] { return shown(QStringLiteral("offlineExamResultSubListPage")) == nullptr; }));
}

// The results section's online tab lists the seeded finished exam, which every account took;
// its card opens the result, and the side menu's row opens the list on its own page.
void visitTheOnlineResults()
{
    const QString finishedExam = QStringLiteral("آزمون جامع پایان دوره");
    ASSERT_NO_FATAL_FAILURE(openSection(QStringLiteral("نتایج آزمون"), QStringLiteral("examResultsTabsPage")));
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
    ASSERT_NO_FATAL_FAILURE(openSection(QStringLiteral("خانه"), QStringLiteral("homePage")));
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
// the tour that was ended stays ended and the offline result saved there is listed.
TEST(RestartedApplication, OpensTheShellWithoutTheTour)
{
    ASSERT_FALSE(qEnvironmentVariable("ZENDOR_SETTINGS").isEmpty()) << "run through sign_in_flow.sh";
    const RunningApplication application;
    ASSERT_TRUE(application.started());
    ASSERT_TRUE(eventually(showsTheHomeRoute));
    EXPECT_EQ(shown(QStringLiteral("introPage")), nullptr);
    zendor::test::runPostedEvents(); // the ended tour, were it to play, is scheduled on the next turn
    EXPECT_EQ(shown(QStringLiteral("showcaseOverlay")), nullptr);
    ASSERT_NO_FATAL_FAILURE(visitEverySection());
    EXPECT_EQ(shown(QStringLiteral("showcaseOverlay")), nullptr);
    ASSERT_NO_FATAL_FAILURE(visitTheOfflineResults());
    ASSERT_NO_FATAL_FAILURE(visitTheOnlineResults());
}

} // namespace
