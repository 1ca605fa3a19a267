// Two accounts on one installation, one after the other, against the development backend in
// a real window. The first buys and downloads a package with a gift code's money, puts another
// in its cart, marks a favourite, leaves a review half way and an online exam with an answer
// kept; the second, signed in after its logout, sees none of it; the first, signed in again,
// finds all of it. sign_in_flow.sh runs the two tests one after the other in one home folder
// of their own, fresh before the first: the first test ends with the application closed over
// the running exam, the second starts it again.
#include "tests/e2e/app_driver.h"
#include "tests/e2e/running_application.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using namespace zendor::e2e;

// Numbers the seed does not know: each sign-up is granted the seed's sign-up package.
const Account kFirst{.typed = QStringLiteral("09121110001"),
                     .sent = QStringLiteral("989121110001"),
                     .firstName = QStringLiteral("نگار"),
                     .lastName = QStringLiteral("احمدی")};
const Account kSecond{.typed = QStringLiteral("09121110002"),
                      .sent = QStringLiteral("989121110002"),
                      .firstName = QStringLiteral("کاوه"),
                      .lastName = QStringLiteral("رستمی")};

constexpr int kSignUpPackage = 501;
// Two of the dashboard's suggestions: the first account buys one with its gift code's money
// and puts the other in its cart.
const QString kBoughtPackage = QStringLiteral("بسته 1 سلول");
constexpr int kBoughtPackageId = 700;
// The review setup names a major by its category path below the root.
const QString kBoughtPackageMajor = QStringLiteral("علوم تجربی-زیست شناسی");
const QString kSignUpPackageMajor = QStringLiteral("ریاضی فیزیک");
const QString kCartPackage = QStringLiteral("بسته 2 سلول");
const QString kGiftCode = QStringLiteral("ZENDOR50");
// In toman, as the side menu shows them: the gift code's 50 thousand, less the bought package.
const QString kGiftBalance = QStringLiteral("50,000");
const QString kFirstBalance = QStringLiteral("37,500");
const QString kNoBalance = QStringLiteral("0");
const QString kProductName = QStringLiteral("زندور");

// Each account leaves the review of the sign-up package at a question of its own; the first
// marks a favourite there.
constexpr int kFirstReviewPosition = 3;
constexpr int kSecondReviewPosition = 4;
// The running exam's questions: the first keeps one answer, the second gives two.
constexpr int kExamQuestions = 6;

const char* const kQuestionsOfPackage = "SELECT count(*) FROM test_item WHERE quiz_package = ?1";
const char* const kFavouritesOfPackage = "SELECT count(*) FROM test_item WHERE quiz_package = ?1 AND favorite = 1";
const char* const kPackageRows = "SELECT count(*) FROM test_package WHERE id = ?1";

int signUpPackageQuestions()
{
    return seededQuestionCount(kSignUpPackage);
}

// The backend's answers that carried the bought package's questions.
qsizetype downloadsOfTheBoughtPackage()
{
    return backendLogLines(
               QRegularExpression(QStringLiteral("^GET \\S*quiz-package/detail/%1\\b.* 200$").arg(kBoughtPackageId)))
        .size();
}

QWidget* sideMenuWalletBox()
{
    return shownNamedStartingWith(QStringLiteral("موجودی کیف پول: "));
}

QString sideMenuBalance()
{
    const QWidget* box = sideMenuWalletBox();
    return box ? box->accessibleName().section(QStringLiteral(": "), 1) : QStringLiteral("(no wallet box)");
}

QString sideMenuName(QWidget& drawer)
{
    const auto* name = drawer.findChild<QLabel*>(QStringLiteral("sideMenuName"));
    return name ? name->text() : QStringLiteral("(no name)");
}

QString toman(const QString& amount)
{
    return amount + QStringLiteral(" تومان");
}

// The side menu's wallet box, its charge sheet and the gift code there: the sheet shows the
// new balance.
void redeemTheGiftCode()
{
    QWidget* drawer = openSideMenu();
    ASSERT_NE(drawer, nullptr);
    QWidget* wallet = sideMenuWalletBox();
    ASSERT_NE(wallet, nullptr);
    click(*wallet);
    QWidget* sheet = waitUntilShown(QStringLiteral("walletChargeSheet"));
    ASSERT_NE(sheet, nullptr);
    QLineEdit* code = nullptr;
    for (QLineEdit* field : sheet->findChildren<QLineEdit*>()) {
        if (field->accessibleName() == QStringLiteral("کد هدیه"))
            code = field;
    }
    ASSERT_NE(code, nullptr) << "no gift code field";
    QTest::keyClicks(code, kGiftCode);
    ASSERT_NO_FATAL_FAILURE(clickNamed(QStringLiteral("تایید کد هدیه")));
    const auto* balance = sheet->findChild<QLabel*>(QStringLiteral("walletBalance"));
    ASSERT_NE(balance, nullptr);
    EXPECT_TRUE(eventually([&] { return balance->text().contains(kGiftBalance); }))
        << "the sheet shows " << qPrintable(balance->text());
    pressEscapeOn(*sheet);
    ASSERT_TRUE(eventually([] { return shown(QStringLiteral("walletChargeSheet")) == nullptr && pagesAtRest(); }));
}

// A suggestion of the dashboard, by its package's title (the row names its category path
// first): its details.
void openTheSuggestion(const QString& title)
{
    ASSERT_NO_FATAL_FAILURE(openSection(QStringLiteral("خانه"), QStringLiteral("dashboardPage")));
    QWidget* row = nullptr;
    ASSERT_TRUE(eventually([&] { return (row = shownNamedEndingWith(QLatin1Char('>') + title)) != nullptr; }))
        << "no suggestion " << qPrintable(title);
    click(*row);
    ASSERT_NE(waitUntilShown(QStringLiteral("packageDetailsDialog")), nullptr);
}

// Paid from the wallet: the details download the package, then close.
void buyWithTheWallet(const QString& title)
{
    ASSERT_NO_FATAL_FAILURE(openTheSuggestion(title));
    ASSERT_NO_FATAL_FAILURE(clickNamed(QStringLiteral("خرید بسته")));
    ASSERT_NE(waitUntilShown(QStringLiteral("paymentSheet")), nullptr);
    snap(QStringLiteral("first_account_payment"));
    ASSERT_NO_FATAL_FAILURE(clickNamed(QStringLiteral("کیف پول")));
    ASSERT_TRUE(eventually([] {
        return !shown(QStringLiteral("paymentSheet")) && !shown(QStringLiteral("packageDetailsDialog"));
    })) << "the purchase does not end";
}

void putInTheCart(const QString& title)
{
    const QRegularExpression added(QStringLiteral("^POST \\S*financial/add 200$"));
    const qsizetype addedBefore = backendLogLines(added).size();
    ASSERT_NO_FATAL_FAILURE(openTheSuggestion(title));
    ASSERT_NO_FATAL_FAILURE(clickNamed(QStringLiteral("اضافه به سبد خرید")));
    EXPECT_TRUE(eventually([&] { return backendLogLines(added).size() > addedBefore; })) << "nothing was added";
    EXPECT_TRUE(eventually([] { return shown(QStringLiteral("packageDetailsDialog")) == nullptr && pagesAtRest(); }));
}

// The sign-up package's sequential review from the review section. A position kept for it is
// asked about first; `answer` is pressed then. `asked` tells whether it was.
void startTheSignUpPackageReview(const QString& answer, bool& asked)
{
    ASSERT_NO_FATAL_FAILURE(chooseInTheReviewSetup(kGrantedPackageReview));
    ASSERT_NO_FATAL_FAILURE(clickNamed(QStringLiteral("شروع")));
    const auto resumeQuestion = [] {
        return shownLabelStartingWith(QStringLiteral("مرور تست ها نیمه تمام مانده است")).has_value();
    };
    ASSERT_TRUE(eventually([&] { return resumeQuestion() || shown(QStringLiteral("reviewTestPackagePage")); }));
    asked = resumeQuestion();
    if (asked) {
        ASSERT_NO_FATAL_FAILURE(clickNamed(answer));
    }
    ASSERT_NE(waitUntilShown(QStringLiteral("reviewTestPackagePage")), nullptr);
    ASSERT_TRUE(eventually(pagesAtRest));
}

void walkTheReviewTo(QWidget& player, int from, int to)
{
    for (int number = from + 1; number <= to; ++number)
        ASSERT_NO_FATAL_FAILURE(showTheNextQuestion(player, number, signUpPackageQuestions()));
}

// The favourite button's accessible name on the question in view, once one is in view.
QString favouriteInView(QWidget& player)
{
    QWidget* button = nullptr;
    eventually([&] { return (button = favouriteButtonInView(player)) != nullptr; });
    return button ? button->accessibleName() : QStringLiteral("(no favourite button)");
}

// Back from the player, which keeps the position as it goes.
void leaveThePlayer(QWidget& player)
{
    pressEscapeOn(player);
    ASSERT_TRUE(eventually([] { return shown(QStringLiteral("reviewTestPackagePage")) == nullptr && pagesAtRest(); }));
}

// Whether the results section's online list shows the running exam's result, once it shows
// the seeded finished exam's, which every account has.
void onlineResultsShowTheRunningExam(bool& shownThere)
{
    ASSERT_NO_FATAL_FAILURE(openSection(QStringLiteral("نتایج آزمون"), QStringLiteral("examResultsTabsPage")));
    ASSERT_NO_FATAL_FAILURE(clickNamed(QStringLiteral("آزمون های آنلاین")));
    ASSERT_NE(waitUntilShown(QStringLiteral("onlineExamResultListPage")), nullptr);
    ASSERT_TRUE(eventually([] {
        const QWidget* finished = shownNamed(QStringLiteral("آزمون جامع پایان دوره"));
        return finished && atRest(*finished) && pagesAtRest();
    }));
    shownThere = shownNamed(kRunningExamTitle) != nullptr;
}

// The shell's start checks have run once the dashboard's suggestions are in: they arrive from
// the backend, after the first frame that the unfinished-exam question waits for.
void waitForTheShellsStart()
{
    ASSERT_NO_FATAL_FAILURE(openSection(QStringLiteral("خانه"), QStringLiteral("dashboardPage")));
    ASSERT_TRUE(eventually([] { return shownNamedEndingWith(QLatin1Char('>') + kBoughtPackage) != nullptr; }));
    zendor::test::runPostedEvents();
}

// The wallet the shell reads at its start reaches the preferences; the side menu shows it.
void waitForTheWallet()
{
    EXPECT_TRUE(eventually([] { return storedPreference(QStringLiteral("walletInfo")).isString(); }))
        << "the shell stored no wallet";
}

void dismissTheUnfinishedExamQuestion()
{
    if (unfinishedExamQuestion()) {
        ASSERT_NO_FATAL_FAILURE(clickNamed(QStringLiteral("خیر")));
    }
    ASSERT_TRUE(eventually([] { return !unfinishedExamQuestion() && pagesAtRest(); }));
}

// Where the application keeps what is the user's own. In the fresh home folder it made each of
// them, and makes everything inside as the owner's alone.
QStringList privateFolders()
{
    return {QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
            QStandardPaths::writableLocation(QStandardPaths::CacheLocation),
            QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)};
}

// What under the folder (itself included) is not its owner's alone: "path mode" for each
// folder that is not 0700 and each file that is not 0600.
QStringList notOwnerOnly(const QString& folder)
{
    QStringList open;
    const auto check = [&open](const QString& path) {
        struct stat status {};
        if (::lstat(QFile::encodeName(path).constData(), &status) != 0) {
            open << path + QStringLiteral(" (gone)");
            return;
        }
        const mode_t mode = status.st_mode & 07777;
        const bool isFolder = S_ISDIR(status.st_mode);
        if ((isFolder && mode != 0700) || (S_ISREG(status.st_mode) && mode != 0600))
            open << QStringLiteral("%1 %2").arg(path).arg(mode, 4, 8, QLatin1Char('0'));
    };
    if (!QFileInfo::exists(folder))
        return {folder + QStringLiteral(" (missing)")};
    check(folder);
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext())
        check(entries.next());
    return open;
}

TEST(TwoAccounts, TheFirstBuysPractisesAndLeavesAnExamWithAnAnswerKept)
{
    ASSERT_FALSE(qEnvironmentVariable("ZENDOR_SETTINGS").isEmpty()) << "run through sign_in_flow.sh";
    ASSERT_TRUE(accountFolders().isEmpty()) << "run in a fresh home folder";
    const RunningApplication application;
    ASSERT_TRUE(application.started());
    ASSERT_NO_FATAL_FAILURE(passTheIntro());
    ASSERT_NO_FATAL_FAILURE(signIn(kFirst));
    ASSERT_TRUE(eventually([] { return shown(QStringLiteral("showcaseOverlay")) != nullptr; })) << "the first-run tour";
    ASSERT_NO_FATAL_FAILURE(finishTheTour());

    // The first account's question bank, the only one on this installation.
    const QStringList folders = accountFolders();
    EXPECT_EQ(folders.size(), 1) << "account folders: " << qPrintable(folders.join(QStringLiteral(", ")));
    const QString bank = folders.size() == 1 ? questionBankOf(folders.first()) : QString();
    EXPECT_TRUE(eventually([&] {
        return countInQuestionBank(bank, kQuestionsOfPackage, kSignUpPackage) == signUpPackageQuestions();
    })) << "the sign-up package is not in the first account's question bank";

    ASSERT_NO_FATAL_FAILURE(redeemTheGiftCode());
    ASSERT_NO_FATAL_FAILURE(buyWithTheWallet(kBoughtPackage));
    EXPECT_TRUE(eventually([&] {
        return countInQuestionBank(bank, kQuestionsOfPackage, kBoughtPackageId) ==
               seededQuestionCount(kBoughtPackageId);
    })) << "the bought package is not in the first account's question bank";
    ASSERT_NO_FATAL_FAILURE(putInTheCart(kCartPackage));

    bool asked = false;
    ASSERT_NO_FATAL_FAILURE(startTheSignUpPackageReview(QStringLiteral("شروع مجدد"), asked));
    EXPECT_FALSE(asked) << "a new account's review has a position kept";
    QWidget* player = shown(QStringLiteral("reviewTestPackagePage"));
    ASSERT_NO_FATAL_FAILURE(walkTheReviewTo(*player, 1, kFirstReviewPosition));
    // The last step's slide may still run: the star is in view once it settles.
    QWidget* favourite = nullptr;
    ASSERT_TRUE(eventually([&] { return (favourite = favouriteButtonInView(*player)) != nullptr; }));
    ASSERT_EQ(favourite->accessibleName(), kMarkFavourite);
    click(*favourite);
    EXPECT_TRUE(eventually([&] { return favouriteInView(*player) == kUnmarkFavourite; }));
    EXPECT_TRUE(eventually([&] { return countInQuestionBank(bank, kFavouritesOfPackage, kSignUpPackage) == 1; }))
        << "the favourite is not written";
    snap(QStringLiteral("first_account_review_player"));
    ASSERT_NO_FATAL_FAILURE(leaveThePlayer(*player));
    EXPECT_TRUE(eventually([] { return storedPreference(QStringLiteral("reviewPositions")).isString(); }))
        << "the review position is not kept";

    // The exam is left with one answer kept: the application closes over its page.
    QWidget* exam = openTheRunningOnlineExam(kFirst);
    ASSERT_NE(exam, nullptr);
    ASSERT_NO_FATAL_FAILURE(answerTheQuestionInView(*exam, 1));
    EXPECT_EQ(unansweredOnTheAnswerGrid(*exam), kExamQuestions - 1);
    EXPECT_TRUE(eventually([] {
        return !storedPreference(QStringLiteral("tempOnlineExamAnswer")).toArray().isEmpty();
    })) << "the answer is not kept";
    snap(QStringLiteral("first_account_exam_left"));
}

// The second account, signed in after the first logged out: none of the first's is shown to it.
void theSecondSeesNoneOfTheFirsts()
{
    ASSERT_NO_FATAL_FAILURE(waitForTheShellsStart());
    EXPECT_FALSE(unfinishedExamQuestion().has_value()) << "the first account's kept answers are offered";
    ASSERT_NO_FATAL_FAILURE(dismissTheUnfinishedExamQuestion());

    waitForTheWallet();
    QWidget* drawer = openSideMenu();
    ASSERT_NE(drawer, nullptr);
    EXPECT_EQ(sideMenuBalance(), toman(kNoBalance));
    const QString name = sideMenuName(*drawer);
    EXPECT_NE(name, kFirst.fullName());
    EXPECT_TRUE(name == kProductName || name == kSecond.fullName()) << qPrintable(name);
    snap(QStringLiteral("second_account_side_menu"));
    QWidget* cartEntry = nullptr;
    ASSERT_TRUE(
        eventually([&] { return (cartEntry = shownNamedStartingWith(QStringLiteral("سبد خرید"))) != nullptr; }));
    click(*cartEntry);
    QWidget* cart = waitUntilShown(QStringLiteral("cartPage"));
    ASSERT_NE(cart, nullptr);
    EXPECT_TRUE(eventually([] {
        return shownLabelStartingWith(QStringLiteral("سبد خرید شما خالی می باشد")).has_value();
    })) << "the cart is not empty";
    EXPECT_EQ(shownNamed(kCartPackage), nullptr) << "the first account's cart row is shown";
    pressEscapeOn(*cart);
    ASSERT_TRUE(eventually([] { return shown(QStringLiteral("cartPage")) == nullptr && pagesAtRest(); }));

    // The review setup lists the second account's own sign-up package, not what the first bought.
    ASSERT_NO_FATAL_FAILURE(openSection(QStringLiteral("مرور تست"), QStringLiteral("reviewSetupPage")));
    ASSERT_TRUE(eventually([] { return shownNamed(kSignUpPackageMajor) != nullptr; }));
    EXPECT_EQ(shownNamed(kBoughtPackageMajor), nullptr) << "the first account's package is in the review setup";
    snap(QStringLiteral("second_account_review"));
    bool asked = false;
    ASSERT_NO_FATAL_FAILURE(startTheSignUpPackageReview(QStringLiteral("شروع مجدد"), asked));
    EXPECT_FALSE(asked) << "the first account's review position is offered";
    QWidget* player = shown(QStringLiteral("reviewTestPackagePage"));
    EXPECT_TRUE(eventually([] { return showsQuestionCounter(1, signUpPackageQuestions()); }));
    ASSERT_NO_FATAL_FAILURE(walkTheReviewTo(*player, 1, kFirstReviewPosition));
    EXPECT_EQ(favouriteInView(*player), kMarkFavourite) << "the first account's favourite is shown";
    ASSERT_NO_FATAL_FAILURE(walkTheReviewTo(*player, kFirstReviewPosition, kSecondReviewPosition));
    ASSERT_NO_FATAL_FAILURE(leaveThePlayer(*player));

    // The running exam opens without the first account's kept answer; the second answers two
    // questions and ends it.
    QWidget* exam = openTheRunningOnlineExam(kSecond);
    ASSERT_NE(exam, nullptr);
    EXPECT_EQ(unansweredOnTheAnswerGrid(*exam), kExamQuestions) << "a kept answer is chosen";
    snap(QStringLiteral("second_account_exam"));
    ASSERT_NO_FATAL_FAILURE(answerTheQuestionInView(*exam, 2));
    ASSERT_NO_FATAL_FAILURE(showTheNextQuestion(*exam, 2, kExamQuestions));
    ASSERT_NO_FATAL_FAILURE(answerTheQuestionInView(*exam, 3));
    EXPECT_EQ(unansweredOnTheAnswerGrid(*exam), kExamQuestions - 2);
    ASSERT_NO_FATAL_FAILURE(endTheExam(*exam));
    EXPECT_TRUE(eventually(pagesAtRest));
    bool resultShown = false;
    ASSERT_NO_FATAL_FAILURE(onlineResultsShowTheRunningExam(resultShown));
    EXPECT_TRUE(resultShown) << "the second account's own result is not listed";

    // The name the exam asked for is the second account's own.
    drawer = openSideMenu();
    ASSERT_NE(drawer, nullptr);
    EXPECT_EQ(sideMenuName(*drawer), kSecond.fullName());
    closeSideMenu(*drawer);
}

// The first account, signed in again after the second logged out: all of its own is back.
void theFirstFindsItsOwnAgain(qsizetype downloadsBefore)
{
    ASSERT_NO_FATAL_FAILURE(waitForTheShellsStart());
    EXPECT_TRUE(eventually([] { return unfinishedExamQuestion().has_value(); }))
        << "the first account's kept answers are not offered";
    ASSERT_NO_FATAL_FAILURE(dismissTheUnfinishedExamQuestion());

    waitForTheWallet();
    QWidget* drawer = openSideMenu();
    ASSERT_NE(drawer, nullptr);
    EXPECT_EQ(sideMenuBalance(), toman(kFirstBalance));
    EXPECT_EQ(sideMenuName(*drawer), kFirst.fullName()) << "the first account's profile is not read again";
    EXPECT_TRUE(eventually([] { return shownNamed(QStringLiteral("سبد خرید، 1")) != nullptr; }))
        << "the cart row is not counted";
    snap(QStringLiteral("first_account_back_side_menu"));
    closeSideMenu(*drawer);

    // The bought package is there without being downloaded again, and so are the position and
    // the favourite.
    ASSERT_NO_FATAL_FAILURE(openSection(QStringLiteral("مرور تست"), QStringLiteral("reviewSetupPage")));
    ASSERT_TRUE(eventually([] { return shownNamed(kSignUpPackageMajor) != nullptr; }));
    EXPECT_NE(shownNamed(kBoughtPackageMajor), nullptr) << "the bought package is not in the review setup";
    snap(QStringLiteral("first_account_back_review"));
    EXPECT_EQ(downloadsOfTheBoughtPackage(), downloadsBefore) << "the bought package was downloaded again";
    bool asked = false;
    ASSERT_NO_FATAL_FAILURE(startTheSignUpPackageReview(QStringLiteral("ادامه"), asked));
    EXPECT_TRUE(asked) << "the review position is not offered";
    QWidget* player = shown(QStringLiteral("reviewTestPackagePage"));
    EXPECT_TRUE(eventually([] { return showsQuestionCounter(kFirstReviewPosition, signUpPackageQuestions()); }))
        << "the review does not resume where the first account left it";
    EXPECT_EQ(favouriteInView(*player), kUnmarkFavourite) << "the favourite is lost";
    snap(QStringLiteral("first_account_back_review_player"));
    ASSERT_NO_FATAL_FAILURE(leaveThePlayer(*player));

    bool resultShown = true;
    ASSERT_NO_FATAL_FAILURE(onlineResultsShowTheRunningExam(resultShown));
    EXPECT_FALSE(resultShown) << "the second account's result is listed";
    snap(QStringLiteral("first_account_back_results"));

    QWidget* exam = openTheRunningOnlineExam(kFirst);
    ASSERT_NE(exam, nullptr);
    EXPECT_EQ(unansweredOnTheAnswerGrid(*exam), kExamQuestions - 1) << "the kept answer is not the first account's";
    snap(QStringLiteral("first_account_back_exam"));
}

// After the first test, in its home folder.
TEST(TwoAccounts, TheSecondSeesNoneOfTheFirstsWhichFindsAllOfItAgain)
{
    ASSERT_FALSE(qEnvironmentVariable("ZENDOR_SETTINGS").isEmpty()) << "run through sign_in_flow.sh";
    const QStringList firstFolders = accountFolders();
    const RunningApplication application;
    ASSERT_TRUE(application.started());
    ASSERT_TRUE(storedPreference(QStringLiteral("isLoggedIn")).toBool())
        << "run after TwoAccounts.TheFirstBuysPractisesAndLeavesAnExamWithAnAnswerKept";
    EXPECT_EQ(firstFolders.size(), 1) << "account folders: " << qPrintable(firstFolders.join(QStringLiteral(", ")));
    ASSERT_TRUE(eventually(showsTheHomeRoute));
    // The first account's own kept answers are offered to it.
    EXPECT_TRUE(eventually([] { return unfinishedExamQuestion().has_value(); }))
        << "the kept answers are not offered to their own account";
    ASSERT_NO_FATAL_FAILURE(dismissTheUnfinishedExamQuestion());
    const qsizetype downloadsBefore = downloadsOfTheBoughtPackage();
    EXPECT_GE(downloadsBefore, 1);
    // The name the exam asked the first account for is its own.
    QWidget* drawer = openSideMenu();
    ASSERT_NE(drawer, nullptr);
    EXPECT_EQ(sideMenuName(*drawer), kFirst.fullName());
    EXPECT_EQ(sideMenuBalance(), toman(kFirstBalance));
    snap(QStringLiteral("first_account_side_menu"));
    closeSideMenu(*drawer);

    ASSERT_NO_FATAL_FAILURE(logOutThroughTheSideMenu());
    ASSERT_NO_FATAL_FAILURE(signIn(kSecond));
    {
        SCOPED_TRACE("the second account");
        ASSERT_NO_FATAL_FAILURE(theSecondSeesNoneOfTheFirsts());
    }
    QStringList secondFolders = accountFolders();
    for (const QString& first : firstFolders)
        secondFolders.removeAll(first);
    EXPECT_EQ(secondFolders.size(), 1) << "the second account has no question bank of its own";
    if (secondFolders.size() == 1) {
        const QString secondBank = questionBankOf(secondFolders.first());
        EXPECT_EQ(countInQuestionBank(secondBank, kQuestionsOfPackage, kSignUpPackage), signUpPackageQuestions());
        EXPECT_EQ(countInQuestionBank(secondBank, kPackageRows, kBoughtPackageId), 0);
        EXPECT_EQ(countInQuestionBank(secondBank, kFavouritesOfPackage, kSignUpPackage), 0);
    }

    ASSERT_NO_FATAL_FAILURE(logOutThroughTheSideMenu());
    ASSERT_NO_FATAL_FAILURE(signIn(kFirst));
    {
        SCOPED_TRACE("the first account again");
        ASSERT_NO_FATAL_FAILURE(theFirstFindsItsOwnAgain(downloadsBefore));
    }
    EXPECT_EQ(accountFolders().size(), 2);
    if (firstFolders.size() == 1) {
        EXPECT_EQ(countInQuestionBank(questionBankOf(firstFolders.first()), kFavouritesOfPackage, kSignUpPackage), 1);
    }

    for (const QString& folder : privateFolders())
        EXPECT_EQ(notOwnerOnly(folder), QStringList()) << "under " << qPrintable(folder);
}

} // namespace
