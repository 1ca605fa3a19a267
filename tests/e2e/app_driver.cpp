/*
 * Drives the running application through its widgets with synthesised mouse and key events, and
 * checks what it left on disk by reading log, JSON and SQLite files. Lookups walk the live widget
 * list each time, and waiting means repeating a lookup inside eventually, with the lambda leaving
 * the found widget in a captured pointer. Larger steps such as signing in or opening an exam chain
 * these lookups and clicks, each starting from the screen the one before leaves. A fatal assertion
 * leaves just the function it stands in, so callers must check for it before they go on.
 */
#include "tests/e2e/app_driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <memory>

namespace zendor::e2e {

// --- Finding and pressing -------------------------------------------------------------------

QWidget* shown(const QString& objectName)
{
    // isVisible is false when an ancestor is hidden, so a widget on a hidden page does not match.
    // With several visible widgets of one name, the first in the list is taken, and the list
    // promises no order.
    for (QWidget* widget : QApplication::allWidgets()) {
        if (widget->objectName() == objectName && widget->isVisible())
            return widget;
    }
    return nullptr;
}

QWidget* waitUntilShown(const QString& objectName)
{
    QWidget* found = nullptr;
    // The result can be ignored because every poll overwrites found: after a timeout it holds the
    // null of the last failed lookup, which callers must check.
    eventually([&] { return (found = shown(objectName)) != nullptr; });
    return found;
}

bool pagesAtRest()
{
    for (QWidget* widget : QApplication::allWidgets()) {
        // inherits compares class names in the meta-object, so no header of the application is
        // needed. Renaming the class there would make this match nothing and the function always
        // report rest.
        if (!widget->inherits("zendor::AppNavigator"))
            continue;
        // Pages are the navigator's direct children. Looking deeper would take an effect on some
        // control inside a page for a transition.
        for (const QWidget* page : widget->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (page->graphicsEffect())
                return false;
        }
    }
    return true;
}

bool atRest(const QWidget& widget)
{
    // Climbs to the top-level widget and looks at each step where the parent is a pager. With
    // pages 400 wide, one waiting beside the current page sits at x 400 and fails, and one halfway
    // through a slide sits at, say, 200 and fails too. A widget under no pager is at rest.
    for (const QWidget* child = &widget; const QWidget* parent = child->parentWidget(); child = parent) {
        if (parent->inherits("zendor::PageView") && child->pos().x() != 0)
            return false;
    }
    return true;
}

namespace {

// A row still opening has no height yet: it cannot be clicked.
bool clickable(const QWidget& widget)
{
    return widget.isVisible() && widget.isEnabled() && !widget.size().isEmpty();
}

template <class Matches>
QWidget* shownWhere(Matches matches)
{
    // Searches every window of the application, so dialogs and drawers are covered as well as
    // pages. A match that is disabled or has no size is passed over and the search goes on.
    for (QWidget* widget : QApplication::allWidgets()) {
        if (matches(widget->accessibleName()) && clickable(*widget))
            return widget;
    }
    return nullptr;
}

} // namespace

QWidget* shownNamed(const QString& name)
{
    return shownWhere([&name](const QString& accessible) { return accessible == name; });
}

QWidget* shownNamedStartingWith(const QString& prefix)
{
    return shownWhere([&prefix](const QString& accessible) { return accessible.startsWith(prefix); });
}

QWidget* shownNamedEndingWith(const QString& suffix)
{
    return shownWhere([&suffix](const QString& accessible) { return accessible.endsWith(suffix); });
}

void click(QWidget& control)
{
    // A radio or check row is wider than its mark and label, which sit at its start side.
    const bool row = qobject_cast<QRadioButton*>(&control) != nullptr || qobject_cast<QCheckBox*>(&control) != nullptr;
    // The start side is the right edge in a right-to-left layout: in a row 300 wide the click
    // lands at x 292, or at x 8 when left-to-right. The centre, 150, could lie past the end of a
    // short label.
    const int startX = control.isRightToLeft() ? control.width() - 8 : 8;
    const QPoint at = row ? QPoint(startX, control.height() / 2) : control.rect().center();
    QTest::mouseClick(&control, Qt::LeftButton, {}, at);
}

void clickNamed(const QString& name)
{
    QWidget* control = nullptr;
    // Both conditions belong in one poll: a control on a page still sliding is found but not yet
    // pressed, and the lookup is made afresh next time, so the pointer clicked below comes from
    // the last poll.
    if (!eventually([&] { return (control = shownNamed(name)) != nullptr && atRest(*control); })) {
        // The picture has to be taken before FAIL, which returns from the function at once.
        snap(QStringLiteral("missing_") + name);
        FAIL() << "no control named " << qPrintable(name);
    }
    click(*control);
}

QWidget* shownNamedOn(QWidget& page, const QString& name)
{
    for (QWidget* widget : page.findChildren<QWidget*>()) {
        // Rest is tested inside the search, so a control of the same name on a neighbouring pager
        // page is skipped and the one in place can still be found.
        if (widget->accessibleName() == name && clickable(*widget) && atRest(*widget))
            return widget;
    }
    return nullptr;
}

void clickNamedOn(QWidget& page, const QString& name)
{
    QWidget* control = nullptr;
    if (!eventually([&] { return (control = shownNamedOn(page, name)) != nullptr; })) {
        snap(QStringLiteral("missing_") + name);
        FAIL() << "no control named " << qPrintable(name) << " on " << qPrintable(page.objectName());
    }
    click(*control);
}

void pressShownFace(const QString& objectName)
{
    QWidget* holder = waitUntilShown(objectName);
    ASSERT_NE(holder, nullptr) << qPrintable(objectName);
    for (QAbstractButton* face : holder->findChildren<QAbstractButton*>()) {
        // The first visible face is pressed and ends the search, so the failure below is reached
        // only when the holder has no visible button.
        if (face->isVisible()) {
            QTest::mouseClick(face, Qt::LeftButton);
            return;
        }
    }
    FAIL() << "no face shown on " << qPrintable(objectName);
}

std::optional<QString> shownLabelStartingWith(const QString& start)
{
    for (QWidget* widget : QApplication::allWidgets()) {
        const auto* label = qobject_cast<QLabel*>(widget);
        if (label && label->isVisible() && label->text().startsWith(start))
            return label->text();
    }
    return std::nullopt;
}

void typeInto(QWidget& page, const QString& text)
{
    // Takes the first line edit found under the page, so this suits pages with a single field.
    // Where there are several, fillField picks one by name.
    auto* field = page.findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr) << qPrintable(page.objectName());
    QTest::keyClicks(field, text);
    // Catches characters that the field refused, and also text that was already there, since key
    // clicks add to it and do not replace it.
    EXPECT_EQ(field->text(), text);
}

void fillField(QWidget& page, const QString& name, const QString& text)
{
    // The field and its editor share the name; the editor takes the text.
    const auto shownEditor = [&]() -> QLineEdit* {
        for (QLineEdit* editor : page.findChildren<QLineEdit*>())
            if (editor->accessibleName() == name && clickable(*editor) && atRest(*editor))
                return editor;
        return nullptr;
    };
    QLineEdit* field = nullptr;
    ASSERT_TRUE(eventually([&] { return (field = shownEditor()) != nullptr; }))
        << "no field " << qPrintable(name) << " on " << qPrintable(page.objectName());
    field->setFocus();
    // insert replaces the selection, so selecting everything first is what clears the old text.
    // Without it the new text would be added to the old.
    field->selectAll();
    // Key clicks carry Latin keys only: Persian text goes in as an input method would.
    field->insert(text);
    // insert passes through the field's validator and length limit, so a refused or shortened text
    // shows up here.
    EXPECT_EQ(field->text(), text);
}

std::optional<QString> shownValueAfter(QWidget& widget, const QString& label)
{
    for (const QLabel* key : widget.findChildren<QLabel*>()) {
        if (key->text() != label || !key->isVisible())
            continue;
        // The pair holds the label and then its value.
        const QList<QLabel*> pair = key->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
        // Requiring exactly two labels with the key first keeps a value that happens to read like
        // the label from being taken as one. A match that fails this is skipped and the search
        // continues.
        if (pair.size() == 2 && pair.first() == key)
            return pair.last()->text();
    }
    return std::nullopt;
}

void submit(QWidget& page)
{
    // All visible buttons are looked at before the click, so a page with two of them fails without
    // either being pressed.
    QAbstractButton* only = nullptr;
    for (QAbstractButton* button : page.findChildren<QAbstractButton*>()) {
        if (!button->isVisible())
            continue;
        ASSERT_EQ(only, nullptr) << "more than one button shown on " << qPrintable(page.objectName());
        only = button;
    }
    ASSERT_NE(only, nullptr) << qPrintable(page.objectName());
    QTest::mouseClick(only, Qt::LeftButton);
}

void pressEscapeOn(QWidget& widget)
{
    QTest::keyClick(&widget, Qt::Key_Escape);
}

void snap(const QString& name)
{
    const QString dir = qEnvironmentVariable("ZENDOR_SCREENSHOT_DIR");
    QWidget* window = shown(QStringLiteral("appNavigator"));
    // Without the directory or a visible navigator this does nothing, so steps can call it freely.
    // A failed save is not reported either: a picture never decides a test.
    if (dir.isEmpty() || !window)
        return;
    QDir().mkpath(dir);
    // window() climbs to the top-level widget, so the whole window is drawn and not just the
    // navigator. The name online_exam_end gives e2e_online_exam_end.png.
    window->window()->grab().save(QDir(dir).filePath(QStringLiteral("e2e_%1.png").arg(name)));
}

// --- The shell ------------------------------------------------------------------------------

bool showsTheHomeRoute()
{
    return shown(QStringLiteral("homePage")) != nullptr;
}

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

bool suggestedPackageShown()
{
    QWidget* list = shown(QStringLiteral("suggestedPackages"));
    if (!list)
        return false;
    const auto rows = list->findChildren<QWidget*>();
    return std::any_of(rows.cbegin(), rows.cend(), [](const QWidget* row) {
        // A row must also have a name: a visible row with an empty accessible name does not count
        // as a suggestion.
        return row->isVisible() && row->inherits("zendor::PackageListItem") && !row->accessibleName().isEmpty();
    });
}

bool bannerPicturesLoaded()
{
    // Stays false until a visible banner is met, so a wait on this function cannot succeed before
    // any banner exists.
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

void openSection(const QString& label, const QString& pageName)
{
    QAbstractButton* item = nullptr;
    ASSERT_TRUE(eventually([&] { return (item = bottomBarItem(label)) != nullptr; })) << qPrintable(label);
    QTest::mouseClick(item, Qt::LeftButton);
    ASSERT_NE(waitUntilShown(pageName), nullptr) << qPrintable(pageName);
}

void passTheIntro()
{
    // Three presses, for slides 1 to 3. The last slide is left through a different button,
    // introEnter.
    for (int slide = 1; slide < 4; ++slide) {
        QWidget* next = waitUntilShown(QStringLiteral("introNext"));
        ASSERT_NE(next, nullptr) << "slide " << slide;
        QTest::mouseClick(next, Qt::LeftButton);
    }
    QWidget* enter = waitUntilShown(QStringLiteral("introEnter"));
    ASSERT_NE(enter, nullptr);
    QTest::mouseClick(enter, Qt::LeftButton);
}

namespace {

// Every code the backend printed for the number, oldest first.
QStringList oneTimeCodes(const QString& sent)
{
    QStringList codes;
    // Six digits must follow the number, so a line read while only half of its code is written
    // does not match yet. A line ending in "one-time code for N: 123456" yields 123456 for the
    // number N.
    const QRegularExpression code(QStringLiteral("one-time code for %1: (\\d{6})").arg(sent));
    for (const QString& line : backendLogLines(code))
        codes << code.match(line).captured(1);
    return codes;
}

} // namespace

void signIn(const Account& account)
{
    QWidget* login = waitUntilShown(QStringLiteral("loginPage"));
    ASSERT_NE(login, nullptr);
    // A number signing in again has older codes in the log: only a new one is this sign-in's.
    const qsizetype earlierCodes = oneTimeCodes(account.sent).size();
    ASSERT_NO_FATAL_FAILURE(typeInto(*login, account.typed));
    ASSERT_NO_FATAL_FAILURE(submit(*login));

    QWidget* verify = waitUntilShown(QStringLiteral("verifyPage"));
    ASSERT_NE(verify, nullptr);
    QStringList codes;
    ASSERT_TRUE(eventually([&] { return (codes = oneTimeCodes(account.sent)).size() > earlierCodes; }))
        << "the backend printed no code for " << qPrintable(account.sent);
    ASSERT_NO_FATAL_FAILURE(typeInto(*verify, codes.last()));
    ASSERT_NO_FATAL_FAILURE(submit(*verify));
    ASSERT_TRUE(eventually(showsTheHomeRoute)) << qPrintable(account.sent) << " did not reach the home route";
}

void finishTheTour()
{
    for (int step = 1; step <= 5; ++step) {
        QWidget* next = waitUntilShown(QStringLiteral("showcaseNext"));
        ASSERT_NE(next, nullptr) << "tour step " << step;
        // The press may delete the button, so a plain pointer could dangle. QPointer turns null on
        // deletion, and the wait below accepts either that or hiding. Without the wait, the next
        // round could find and press the same old button again.
        const QPointer<QWidget> pressed(next);
        QTest::mouseClick(next, Qt::LeftButton);
        // The next step's card replaces this one, which goes.
        ASSERT_TRUE(eventually([&] { return !pressed || !pressed->isVisible(); })) << "tour step " << step;
    }
    EXPECT_TRUE(eventually([] { return shown(QStringLiteral("showcaseOverlay")) == nullptr; }));
}

namespace {

// A sliding route's content lies wholly inside it.
bool slidIn(const QWidget& route)
{
    // Both rectangles are in the route's own coordinates. A panel 300 wide at x -120 is partly
    // outside, so the route is still sliding, although isVisible is already true.
    for (const QWidget* part : route.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (part->isVisible() && !route.rect().contains(part->geometry()))
            return false;
    }
    return true;
}

} // namespace

QWidget* openSideMenu()
{
    clickNamed(QStringLiteral("منو"));
    // ASSERT macros return void and cannot be used in a function that returns a pointer, so the
    // failure is asked for here. HasFatalFailure also reports fatal failures from earlier in the
    // same test.
    if (::testing::Test::HasFatalFailure())
        return nullptr;
    QWidget* drawer = waitUntilShown(QStringLiteral("sideMenuDrawer"));
    // A drawer that does not settle is a non-fatal failure: the pointer is still returned and the
    // caller carries on.
    if (drawer && !eventually([&] { return slidIn(*drawer); }))
        ADD_FAILURE() << "the side menu does not slide in";
    return drawer;
}

void closeSideMenu(QWidget& drawer)
{
    pressEscapeOn(drawer);
    EXPECT_TRUE(eventually([] { return shown(QStringLiteral("sideMenuDrawer")) == nullptr; }));
}

void logOutThroughTheSideMenu()
{
    ASSERT_NE(openSideMenu(), nullptr);
    ASSERT_NO_FATAL_FAILURE(clickNamed(QStringLiteral("خروج")));
    ASSERT_NE(waitUntilShown(QStringLiteral("loginPage")), nullptr);
    // The login page can be visible while the old page is still moving out, so its appearance
    // alone does not end the step. Both conditions must hold in the same poll.
    ASSERT_TRUE(eventually([] { return !showsTheHomeRoute() && pagesAtRest(); })) << "the shell stays after logout";
}

std::optional<QString> unfinishedExamQuestion()
{
    QWidget* message = shown(QStringLiteral("dialogMessage"));
    const auto* label = qobject_cast<QLabel*>(message);
    // The object name says only that it is a dialog's message, so the opening words tell this
    // question from others. The cast gives null for a null widget, which covers the case of no
    // dialog.
    if (label && label->text().startsWith(QStringLiteral("آزمون آنلاین تمام نشده ای وجود دارد")))
        return label->text();
    return std::nullopt;
}

// --- Review ---------------------------------------------------------------------------------

const QStringList kGrantedPackageReview{QStringLiteral("ریاضی فیزیک"), QStringLiteral("ریاضیات"),
                                        QStringLiteral("بسته هدیه ریاضیات پایه"), QStringLiteral("ترتیبی")};

void chooseInTheReviewSetup(const QStringList& choices)
{
    // last() below needs a non-empty list.
    ASSERT_FALSE(choices.isEmpty());
    ASSERT_NO_FATAL_FAILURE(openSection(QStringLiteral("مرور تست"), QStringLiteral("reviewSetupPage")));
    for (const QString& choice : choices)
        ASSERT_NO_FATAL_FAILURE(clickNamed(choice));
    EXPECT_TRUE(eventually([&choices] {
        // Looks the control up again on each poll. The last choice must be a radio button: any
        // other control of that name fails the cast and so the expectation.
        const auto* method = qobject_cast<QRadioButton*>(shownNamed(choices.last()));
        return method && method->isChecked();
    })) << "the review method is chosen";
}

QWidget* favouriteButtonInView(QWidget& player)
{
    for (QWidget* button : player.findChildren<QWidget*>(QStringLiteral("favoriteButton"))) {
        // The player can hold several buttons of this name. The rest test leaves the one whose
        // pager page is in place.
        if (clickable(*button) && atRest(*button))
            return button;
    }
    return nullptr;
}

// --- Online exams ---------------------------------------------------------------------------

const QString kRunningExamTitle = QStringLiteral("آزمون آزمایشی سراسری - در حال برگزاری");

QWidget* openTheRunningOnlineExam(const Account& account)
{
    openSection(QStringLiteral("آزمون"), QStringLiteral("examTabsPage"));
    if (::testing::Test::HasFatalFailure())
        return nullptr;
    clickNamed(QStringLiteral("آزمون آنلاین"));
    clickNamed(kRunningExamTitle);
    if (::testing::Test::HasFatalFailure())
        return nullptr;
    if (!waitUntilShown(QStringLiteral("startExamButton"))) {
        ADD_FAILURE() << "the running exam's info sheet offers no start";
        return nullptr;
    }
    zendor::test::runPostedEvents();
    snap(QStringLiteral("online_exam_info"));
    pressShownFace(QStringLiteral("startExamButton"));
    // A profile without a name is asked for one first.
    QWidget* form = nullptr;
    QWidget* exam = nullptr;
    // Either screen may follow the press, so both are polled together. Waiting for the form alone
    // would use up the whole deadline for an account that already has a name.
    eventually([&] {
        form = shown(QStringLiteral("displayNameForm"));
        exam = shown(QStringLiteral("onlineExamStartPage"));
        return form || exam;
    });
    if (form) {
        const auto fields = form->findChildren<QLineEdit*>();
        // The count guards the indexing below, which relies on the first name's field coming
        // before the last name's.
        if (fields.size() != 2) {
            ADD_FAILURE() << "the display name form has " << fields.size() << " fields";
            return nullptr;
        }
        // Key clicks carry Latin keys only: the Persian names go in as an input method would.
        fields[0]->insert(account.firstName);
        fields[1]->insert(account.lastName);
        clickNamed(QStringLiteral("ثبت"));
        if (::testing::Test::HasFatalFailure())
            return nullptr;
        // Looked up anew, since the exam page was not there when the form was found.
        exam = waitUntilShown(QStringLiteral("onlineExamStartPage"));
    }
    if (!exam) {
        ADD_FAILURE() << "the exam page does not open";
        return nullptr;
    }
    if (!eventually(pagesAtRest))
        ADD_FAILURE() << "the exam page does not settle";
    return exam;
}

void answerTheQuestionInView(QWidget& page, int optionPosition)
{
    const QString name = QStringLiteral("questionOption%1").arg(optionPosition);
    QAbstractButton* option = nullptr;
    ASSERT_TRUE(eventually([&] {
        for (QAbstractButton* row : page.findChildren<QAbstractButton*>(name)) {
            // Position 2 looks for questionOption2, a name that rows of other questions can share,
            // so the row must also be in place. The assignment in the return both keeps the row
            // and yields true.
            if (clickable(*row) && atRest(*row))
                return (option = row) != nullptr;
        }
        return false;
    })) << "no option "
        << optionPosition << " in view";
    QTest::mouseClick(option, Qt::LeftButton);
    zendor::test::runPostedEvents(); // the chosen answer reaches the page
}

bool showsQuestionCounter(int number, int total)
{
    return shownNamed(QStringLiteral("پرش به تست شماره %1 / %2").arg(number).arg(total)) != nullptr;
}

void showTheNextQuestion(QWidget& page, int number, int total)
{
    QWidget* next = nullptr;
    ASSERT_TRUE(eventually([&] {
        for (QWidget* button : page.findChildren<QWidget*>(QStringLiteral("nextQuestion"))) {
            if (clickable(*button))
                return (next = button) != nullptr;
        }
        return false;
    })) << "no next question button";
    QTest::mouseClick(next, Qt::LeftButton);
    // number is the question arrived at, not the one left: going on from question 1 of 10 takes 2
    // and 10. Waiting for the counter keeps the next step from acting on the old question.
    ASSERT_TRUE(eventually([&] { return showsQuestionCounter(number, total); }))
        << "the counter does not reach " << number << " / " << total;
}

std::optional<int> unansweredOnTheAnswerGrid(QWidget& exam)
{
    QWidget* gridButton = nullptr;
    for (QWidget* button : exam.findChildren<QWidget*>()) {
        if (button->accessibleName() == QStringLiteral("پاسخنامه") && clickable(*button))
            gridButton = button;
    }
    if (!gridButton)
        return std::nullopt;
    QTest::mouseClick(gridButton, Qt::LeftButton);
    auto* count = qobject_cast<QLabel*>(waitUntilShown(QStringLiteral("unansweredCount")));
    if (!count)
        return std::nullopt;
    snap(QStringLiteral("online_exam_answer_grid"));
    bool read = false;
    // Takes what follows the last space, so a text ending in " 12" gives 12. If that piece is not
    // a number, read stays false and the caller gets no value instead of a misleading 0.
    const int unanswered = count->text().section(QLatin1Char(' '), -1).toInt(&read);
    // The text is read before this, because closing the grid may take the label with it.
    pressEscapeOn(*count);
    EXPECT_TRUE(eventually([] { return shown(QStringLiteral("onlineExamAnswerGrid")) == nullptr; }));
    return read ? std::optional(unanswered) : std::nullopt;
}

void endTheExam(QWidget& exam)
{
    QWidget* end = exam.findChild<QWidget*>(QStringLiteral("endExamButton"));
    ASSERT_NE(end, nullptr);
    QTest::mouseClick(end, Qt::LeftButton);
    ASSERT_NE(waitUntilShown(QStringLiteral("endDialogSubmit")), nullptr);
    zendor::test::runPostedEvents();
    snap(QStringLiteral("online_exam_end"));
    ASSERT_NO_FATAL_FAILURE(pressShownFace(QStringLiteral("endDialogSubmit")));
    // Waits for the page to go, so the caller does not start its next step on an exam that is
    // still closing.
    ASSERT_TRUE(eventually([] { return shown(QStringLiteral("onlineExamStartPage")) == nullptr; }));
}

// --- Files ----------------------------------------------------------------------------------

QStringList backendLogLines(const QRegularExpression& pattern)
{
    // The file is read from the start on each call, which lets a poll see lines added since the
    // last one. An unset variable or a missing file gives an empty list, the same as no match.
    QFile log(qEnvironmentVariable("DEV_BACKEND_LOG"));
    if (!log.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'));
    lines.removeIf([&pattern](const QString& line) { return !pattern.match(line).hasMatch(); });
    return lines;
}

namespace {

QDir accountsRoot()
{
#ifdef Q_OS_WIN
    // On Windows in the local application data, never in Documents.
    return QDir(QDir::fromNativeSeparators(qEnvironmentVariable("LOCALAPPDATA")) + QStringLiteral("/Zendor/accounts"));
#else
    return QDir(QDir::home().filePath(QStringLiteral("Documents/Zendor/accounts")));
#endif
}

} // namespace

QStringList resolvedFamiliesOfPersianLabels(QWidget& page)
{
    QStringList families;
    for (const QLabel* label : page.findChildren<QLabel*>()) {
        // One letter of the Arabic script, which Persian uses, is enough: a label mixing Persian
        // words and digits counts, one with ASCII digits alone does not. QFontInfo then names the
        // font actually matched, so a fallback shows up where the requested family would hide it.
        const bool persian = std::any_of(label->text().cbegin(), label->text().cend(),
                                         [](QChar c) { return c.script() == QChar::Script_Arabic; });
        if (label->isVisible() && persian)
            families << QFontInfo(label->font()).family();
    }
    return families;
}

QStringList accountFolders()
{
    // Sorted by name, so the result does not depend on the file system's order. A root that does
    // not exist yet gives an empty list.
    return accountsRoot().entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

QString questionBankOf(const QString& accountFolder)
{
    return accountsRoot().filePath(accountFolder + QStringLiteral("/db.sqlite"));
}

int countInQuestionBank(const QString& file, const char* sql, int package)
{
    // Opening would create a missing file, and an empty one would count as no rows.
    if (!QFile::exists(file))
        return -1;
    const QByteArray path = file.toLocal8Bit();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it has to be closed too.
        // Closing null does nothing.
        sqlite3_close(db);
        return -1;
    }
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> owner(db, &sqlite3_close);
    // The application may be writing to the same file. This waits up to a second for its lock,
    // where a query would otherwise fail at once.
    sqlite3_busy_timeout(db, 1000);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
        return -1;
    // Declared after the database's owner, so it is destroyed first. sqlite3_close refuses to
    // close a connection that still has an open statement.
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statementOwner(statement, &sqlite3_finalize);
    sqlite3_bind_int(statement, 1, package);
    // Only the first column of the first row is read. No row or a failed step gives -1, while a
    // NULL in that column reads as 0.
    return sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
}

QJsonValue storedPreference(const QString& key)
{
    // The application object is the application's own: its paths are the ones it writes to. The
    // kept exam answers have a file of their own beside the preferences.
    const QDir folder(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
    for (const QString& name : {QStringLiteral("preferences.json"), QStringLiteral("kept-exam-answers.json")}) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // A file that is not valid JSON gives an empty object, so the key is undefined and the
        // next file is tried. A stored null is not undefined and is returned as it is. A key in
        // both files is taken from preferences.json.
        const QJsonValue value = QJsonDocument::fromJson(file.readAll()).object().value(key);
        if (!value.isUndefined())
            return value;
    }
    return QJsonValue(QJsonValue::Undefined);
}

int seededQuestionCount(int package)
{
    QFile seed(QStringLiteral(ZENDOR_DEVSERVER_SEED));
    if (!seed.open(QIODevice::ReadOnly))
        return -1;
    // Missing keys give undefined values and then an empty array, so a seed of another shape ends
    // at -1 below. A package that is listed without questions gives 0, which keeps the two cases
    // apart.
    const QJsonArray packages = QJsonDocument::fromJson(seed.readAll())["catalogue"]["packages"].toArray();
    for (const QJsonValue& entry : packages) {
        if (entry["id"].toInt() == package)
            return int(entry["questions"].toArray().size());
    }
    return -1;
}

} // namespace zendor::e2e
