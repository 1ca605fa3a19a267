#pragma once

// Driving the whole application the way a user does, for the end-to-end tests: its widgets are
// found by object name, accessible name or shown text, never through the application's own
// types (the test links the engine only, so it knows none of them). The backend's log, the
// question banks and the preferences file are read from outside, as files.

#include "tests/test_support/eventually.h"

#include <QJsonValue>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>
#include <ostream>

class QAbstractButton;
class QWidget;

// Failures show texts as they read, not as bytes.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace zendor::e2e {

using namespace std::chrono_literals;

// The whole application's steps get a longer deadline.
inline constexpr std::chrono::milliseconds kStepTimeout = 30s;

template <class Condition>
bool eventually(Condition condition, std::chrono::milliseconds timeout = kStepTimeout)
{
    return zendor::test::eventually(std::move(condition), timeout);
}

// A phone number as the user types it, as the backend names it, and the names the user gives
// when an online exam asks for them.
struct Account {
    QString typed;
    QString sent;
    QString firstName;
    QString lastName;

    QString fullName() const { return firstName + QLatin1Char(' ') + lastName; }
};

// --- Finding and pressing -------------------------------------------------------------------

// The shown widget of that name; pages leaving in a transition are hidden soon after.
QWidget* shown(const QString& objectName);
QWidget* waitUntilShown(const QString& objectName);
// No page transition runs: a page keeps an opacity effect while it moves in or out.
bool pagesAtRest();
// Not carried between pages by a pager: the page it lies on sits in its place.
bool atRest(const QWidget& widget);
// A shown, enabled control by its accessible name (its visible text, or an icon's tooltip).
QWidget* shownNamed(const QString& name);
// The same, whose accessible name starts or ends with the text.
QWidget* shownNamedStartingWith(const QString& prefix);
QWidget* shownNamedEndingWith(const QString& suffix);
void clickNamed(const QString& name);
// The same, on that page only: pages under a pushed one stay shown, with controls of the same
// names.
QWidget* shownNamedOn(QWidget& page, const QString& name);
void clickNamedOn(QWidget& page, const QString& name);
void click(QWidget& control);
// A submit button's shown face (its busy face is a hidden twin).
void pressShownFace(const QString& objectName);
// The text of a shown label that starts with the text; none while there is no such label.
std::optional<QString> shownLabelStartingWith(const QString& start);
void typeInto(QWidget& page, const QString& text);
// The page's field of that accessible name, its text replaced as an input method would put it.
void fillField(QWidget& page, const QString& name, const QString& text);
// The value a shown "label: value" pair under the widget reads; none while there is no such pair.
std::optional<QString> shownValueAfter(QWidget& widget, const QString& label);
// Each sign-in page shows one button: its submit button.
void submit(QWidget& page);
void pressEscapeOn(QWidget& widget);
// The top-level window as it stands, into $ZENDOR_SCREENSHOT_DIR when set.
void snap(const QString& name);

// --- The shell ------------------------------------------------------------------------------

bool showsTheHomeRoute();
QAbstractButton* bottomBarItem(const QString& label);
// Every banner on screen is done loading its picture: none shows its loading indicator.
bool bannerPicturesLoaded();
// The dashboard's suggestions show at least one named package row.
bool suggestedPackageShown();
// Opens a section through its bottom-bar item and waits for its page.
void openSection(const QString& label, const QString& pageName);
// From the intro's first slide to the login page.
void passTheIntro();
// From the login page to the home route, with the code the backend printed for this sign-in.
void signIn(const Account& account);
// Walks the first-run tour to its last step and ends it there.
void finishTheTour();
QWidget* openSideMenu();
void closeSideMenu(QWidget& drawer);
// The side menu's "خروج" row: the login page is all that is left.
void logOutThroughTheSideMenu();
// The unfinished-online-exam question's message, once shown.
std::optional<QString> unfinishedExamQuestion();

// --- Review ---------------------------------------------------------------------------------

// Major, course, package and method of the sign-up package's sequential review.
extern const QStringList kGrantedPackageReview;
// The review section's wizard, one choice a step, each clicked once its step shows; the last
// (the method) is then the chosen one.
void chooseInTheReviewSetup(const QStringList& choices);
// The favourite button of the question in view; none while no question is in view.
QWidget* favouriteButtonInView(QWidget& player);
inline const QString kMarkFavourite = QStringLiteral("نشان کردن");
inline const QString kUnmarkFavourite = QStringLiteral("حذف از نشان‌شده‌ها");

// --- Online exams ---------------------------------------------------------------------------

extern const QString kRunningExamTitle;
// The running exam from the exams section's online tab, through its info sheet's start and,
// when asked, the display name: the exam page once it shows.
QWidget* openTheRunningOnlineExam(const Account& account);
// Chooses the option at that position on the question in view.
void answerTheQuestionInView(QWidget& page, int optionPosition);
// The next question's button, then the counter showing `number` of `total`.
void showTheNextQuestion(QWidget& page, int number, int total);
bool showsQuestionCounter(int number, int total);
// How many questions the exam's answer grid counts as unanswered; none when it does not show.
std::optional<int> unansweredOnTheAnswerGrid(QWidget& exam);
// "پایان آزمون" and its confirmation: the exam page goes.
void endTheExam(QWidget& exam);

// The families the shown labels with Persian text resolve to, one entry per label.
QStringList resolvedFamiliesOfPersianLabels(QWidget& page);

// --- Files ----------------------------------------------------------------------------------

// Every line of the backend's log matching the pattern, in order.
QStringList backendLogLines(const QRegularExpression& pattern);
// The folders the application made for the accounts that signed in, by name.
QStringList accountFolders();
QString questionBankOf(const QString& accountFolder);
// One whole number from a question bank, the package bound to ?1; -1 while it cannot be read.
int countInQuestionBank(const QString& file, const char* sql, int package);
// A value of the application's preferences file as last written; undefined when absent. Asked
// while the application runs: its paths are named after it.
QJsonValue storedPreference(const QString& key);
// How many questions the development seed gives the package.
int seededQuestionCount(int package);

} // namespace zendor::e2e
