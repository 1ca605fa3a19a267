/*
 * Drives dialogs and bottom sheets on a test window's overlay host with simulated clicks and keys,
 * then checks what closed, what ran and where the focus went. The tests open routes through
 * DialogHelper, showAppBottomSheet or a direct push; the host keeps them as a stack whose top
 * takes the back action. A route is often held in a QPointer, because closing can lead to its
 * deletion. Tests of focus and of real input delivery first wait for the window to be active,
 * since Qt gives keyboard focus only in an active window.
 */
#include "core/widget/app_bottom_sheet.h"
#include "core/widget/dialog_helper.h"
#include "core/widget/dialog_route.h"
#include "core/widget/overlay_host.h"
#include "core/widget/primary_button.h"
#include "core/widget/rounded_panel.h"
#include "core/widget/svg_icon.h"
#include "tests/test_support/eventually.h"
#include "tests/test_support/render_to_png.h"
#include "tests/test_support/tab_round.h"
#include "tests/widget/widget_fixture.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace zendor {
namespace {

using test::tabRound;

class OverlayTest : public test::WidgetFixture {
protected:
    // The key is sent to the top route itself, so at least one route must be open when this is
    // called.
    void pressEscape() { QTest::keyClick(OverlayHost::of(&window()).top(), Qt::Key_Escape); }
    // Point (3, 3) misses a dialog's card, which keeps at least 10 pixels from the left edge and
    // 24 from the top.
    void tapBarrier(QWidget* route) { QTest::mouseClick(route, Qt::LeftButton, {}, QPoint(3, 3)); }
    // The button does not know its dialog: a press pops whatever route is on top at that moment.
    PrimaryButton* closingAction(const QString& title)
    {
        return new PrimaryButton({.title = title, .onPressed = [this] { OverlayHost::of(&window()).popTop(); }});
    }
};

TEST_F(OverlayTest, NonDismissibleDialogSurvivesBarrierTapsAndBack)
{
    auto* yes = closingAction(QStringLiteral("بله"));
    DialogHelper helper(&window());
    // A QCoro task starts running when it is called, so the dialog is already on the host when
    // top() is read below. The task must be kept to see when the wait ends.
    QCoro::Task<> shown =
        helper.showAppDialog({yes}, QStringLiteral("پیام"), QStringLiteral("عنوان"), {.dismissible = false});
    QPointer<OverlayRoute> route = OverlayHost::of(&window()).top();
    ASSERT_TRUE(route);

    // Both ways out are tried in turn; the route must stay open and the waiter must stay suspended
    // after the two of them.
    tapBarrier(route);
    pressEscape();
    EXPECT_FALSE(route->isClosed());
    EXPECT_FALSE(shown.isReady());

    QTest::mouseClick(yes, Qt::LeftButton);
    EXPECT_TRUE(route->isClosed());
    // The route counts as closed within the click, but the waiting coroutine is checked only after
    // pending events have run.
    QCoreApplication::processEvents();
    EXPECT_TRUE(shown.isReady());
    EXPECT_EQ(OverlayHost::of(&window()).routeCount(), 0);
}

TEST_F(OverlayTest, DismissibleDialogClosesOnBarrierAndOnBackButNotOnItsCard)
{
    DialogHelper helper(&window());
    QPointer<DialogRoute> first = helper.openAppDialog({}, QStringLiteral("پیام"), QStringLiteral("عنوان"));
    // The click is delivered to the route and not to a child, so only its position tells the card
    // from the barrier.
    QTest::mouseClick(first, Qt::LeftButton, {}, first->contentGeometry().center());
    EXPECT_FALSE(first->isClosed());
    tapBarrier(first);
    EXPECT_TRUE(first->isClosed());

    // The first dialog is closed by now, so a second one is needed to try the back key by itself.
    QPointer<DialogRoute> second = helper.openAppDialog({}, QStringLiteral("پیام"), QStringLiteral("عنوان"));
    pressEscape();
    EXPECT_TRUE(second->isClosed());
}

TEST_F(OverlayTest, BackClosesOnlyTheTopRoute)
{
    DialogHelper helper(&window());
    QPointer<DialogRoute> lower = helper.openAppDialog({}, QStringLiteral("یک"), QStringLiteral("یک"));
    QPointer<DialogRoute> upper = helper.openAppDialog({}, QStringLiteral("دو"), QStringLiteral("دو"));
    EXPECT_EQ(OverlayHost::of(&window()).top(), upper.data());
    // handleBack reports whether it had a route to close: true here with two open, false at the
    // end with none.
    EXPECT_TRUE(OverlayHost::of(&window()).handleBack());
    EXPECT_TRUE(upper->isClosed());
    EXPECT_FALSE(lower->isClosed());
    EXPECT_EQ(OverlayHost::of(&window()).top(), lower.data());
    lower->close();
    EXPECT_FALSE(OverlayHost::of(&window()).handleBack()); // nothing left: the navigator's turn
}

struct IconCase {
    // Empty means that the options keep their default type.
    std::optional<DialogType> type;
    QString asset;
};

class DialogIconTest : public OverlayTest, public ::testing::WithParamInterface<IconCase> {};

TEST_P(DialogIconTest, TypeChoosesTheIcon)
{
    DialogHelper helper(&window());
    AppDialogOptions options;
    // Assigned only when the case names a type; otherwise the default in AppDialogOptions is what
    // gets tested.
    if (GetParam().type)
        options.type = *GetParam().type;
    DialogRoute* route = helper.openAppDialog({}, QStringLiteral("پیام"), QStringLiteral("عنوان"), options);
    const auto* icon = route->findChild<SvgIcon*>(QStringLiteral("dialogIcon"));
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->assetPath(), GetParam().asset);
    EXPECT_EQ(icon->size(), svgNaturalSize(GetParam().asset)); // natural size
    // Two empty sizes would also compare equal, so this makes sure the asset really gave a size.
    EXPECT_FALSE(icon->size().isEmpty());
}

// The case without a type expects the same asset as alert, which pins alert's icon as the default.
INSTANTIATE_TEST_SUITE_P(Types, DialogIconTest,
                         ::testing::Values(IconCase{std::nullopt, kAlertIconAsset},
                                           IconCase{DialogType::alert, kAlertIconAsset},
                                           IconCase{DialogType::info, kInfoIconAsset}));

TEST_F(OverlayTest, DialogKeepsItsInsetsAndShowsPlainText)
{
    DialogHelper helper(&window());
    // The 400 characters hold no space, so a label has no word gap to break them at; such a text
    // is the one likely to push the card past its insets.
    const QString longText(400, QChar(0x0628));
    DialogRoute* route = helper.openAppDialog({}, QStringLiteral("<b>x</b> ") + longText, QStringLiteral("عنوان"));
    const QRect card = route->contentGeometry();
    EXPECT_GE(card.left(), 10);
    EXPECT_LE(card.right(), window().width() - 10);
    EXPECT_GE(card.top(), 24);
    const auto* message = route->findChild<QLabel*>(QStringLiteral("dialogMessage"));
    // With plain text the <b> in the message is shown as typed and not read as markup.
    EXPECT_EQ(message->textFormat(), Qt::PlainText);
}

TEST_F(OverlayTest, ImageSourceDialogRunsTheTappedOptionOnly)
{
    QStringList tapped;
    DialogHelper helper(&window());
    DialogRoute* route = helper.openImageSourceDialog({{QStringLiteral("دوربین"), [&] { tapped << "camera"; }},
                                                       {QStringLiteral("گالری"), [&] { tapped << "gallery"; }}});
    const auto labels = route->findChildren<QLabel*>();
    // One label for the title and one for each option, in the order given, so labels[2] belongs to
    // the second option, the gallery.
    ASSERT_EQ(labels.size(), 3);
    EXPECT_EQ(labels[0]->text(), kImageSourceDialogTitle);
    // The click goes to the label's parent, because the option is the control and the label is
    // only its text.
    QTest::mouseClick(labels[2]->parentWidget(), Qt::LeftButton);
    EXPECT_EQ(tapped, QStringList{"gallery"});
    EXPECT_FALSE(route->isClosed()); // the option closes the dialog itself
}

// As the window system delivers them: a click on an option's text, and the keyboard.
TEST_F(OverlayTest, ImageSourceOptionsAreNamedControlsTheClickAndTheKeysRun)
{
    QStringList tapped;
    DialogHelper helper(&window());
    DialogRoute* route = helper.openImageSourceDialog({{QStringLiteral("دوربین"), [&] { tapped << "camera"; }},
                                                       {QStringLiteral("گالری"), [&] { tapped << "gallery"; }}});
    window().activateWindow();
    // Without an active window setFocus below would not give the option the keyboard focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    ASSERT_TRUE(test::eventually([&] { return route->isVisible(); }));
    QWidget* camera = nullptr;
    QWidget* gallery = nullptr;
    // The options are looked up by the name that assistive tools read, so an option without an
    // accessible name fails the test.
    for (QWidget* widget : route->findChildren<QWidget*>()) {
        if (widget->accessibleName() == QStringLiteral("دوربین"))
            camera = widget;
        if (widget->accessibleName() == QStringLiteral("گالری"))
            gallery = widget;
    }
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(gallery, nullptr);
    const QLabel* text = camera->findChild<QLabel*>();
    ASSERT_NE(text, nullptr);
    // Sent to the native window, so Qt itself finds the widget under the point. A label that
    // swallowed the click would show up here, while a click sent straight to the option would hide
    // it.
    QTest::mouseClick(window().windowHandle(), Qt::LeftButton, {}, text->mapTo(&window(), text->rect().center()));
    EXPECT_EQ(tapped, QStringList{"camera"});

    // The mask lets the policy hold other flags too, such as focus by click.
    EXPECT_EQ(gallery->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
    gallery->setFocus(Qt::TabFocusReason);
    QTest::keyClick(gallery, Qt::Key_Return);
    // The camera click left the dialog open, so both taps are in the list, in order.
    EXPECT_EQ(tapped, (QStringList{"camera", "gallery"}));
}

struct SheetCloseCase {
    const char* name;
    std::function<void(BottomSheetRoute*)> close;
    // An invalid QVariant for each way that closes the sheet without a result.
    QVariant expected;
};

class BottomSheetTest : public OverlayTest, public ::testing::WithParamInterface<SheetCloseCase> {};

TEST_P(BottomSheetTest, OnClosedRunsExactlyOnceWithTheResult)
{
    // The callback appends here by reference, so a second call would show as a second entry: [42]
    // is right for the first case, [42, 42] is not.
    QVariantList results;
    auto* child = new QLabel(QStringLiteral("محتوا"));
    BottomSheetRoute* sheet = showAppBottomSheet(
        {.child = child, .context = &window(), .title = QStringLiteral("عنوان"), .onClosed = [&](const QVariant& r) {
             results << r;
         }});
    GetParam().close(sheet);
    // The host is empty by now, so this also checks that popTop copes with having no route.
    OverlayHost::of(&window()).popTop(); // a second close finds nothing more to close
    EXPECT_EQ(results, QVariantList{GetParam().expected});
}

// The names become part of the test names, where GoogleTest takes only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Ways, BottomSheetTest,
    ::testing::Values(
        SheetCloseCase{"result", [](BottomSheetRoute* s) { s->close(42); }, QVariant(42)},
        SheetCloseCase{"closeButton",
                       [](BottomSheetRoute* s) {
                           QTest::mouseClick(s->findChild<QWidget*>(QStringLiteral("sheetClose")), Qt::LeftButton);
                       },
                       QVariant()},
        SheetCloseCase{"barrier", [](BottomSheetRoute* s) { QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(3, 3)); },
                       QVariant()},
        SheetCloseCase{"back", [](BottomSheetRoute* s) { QTest::keyClick(s, Qt::Key_Escape); }, QVariant()},
        SheetCloseCase{"dragDown",
                       [](BottomSheetRoute* s) {
                           QWidget* handle = s->handle();
                           // The handle is pressed at y = 1 and released at y = 120, a drag of 119
                           // pixels down with no move event between, so the distance has to be
                           // read at the release.
                           QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(2, 1));
                           QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(2, 120));
                       },
                       QVariant()}),
    [](const ::testing::TestParamInfo<SheetCloseCase>& param) { return std::string(param.param.name); });

// A column of controls a user can Tab to.
QWidget* controls(const QStringList& titles, QWidget* parent = nullptr)
{
    // The line edit is made first and the buttons follow in the order of the titles; Qt's default
    // Tab order is the order of creation. With no parent the column belongs to the caller, who
    // hands it to a sheet.
    auto* column = new QWidget(parent);
    auto* layout = new QVBoxLayout(column);
    layout->addWidget(new QLineEdit(column));
    for (const QString& title : titles)
        layout->addWidget(new QPushButton(title, column));
    return column;
}

// Tab and Shift+Tab go round the top dialog or sheet only, never to the page behind it, and the
// focus goes back to where it was as each closes, a dialog opened from a sheet included.
TEST_F(OverlayTest, TabStaysInTheTopRouteAndTheFocusReturnsWhenItCloses)
{
    // The page has focusable controls of its own, so a Tab that escaped the route would have
    // somewhere to land.
    QWidget* page = controls({QStringLiteral("سبد خرید"), QStringLiteral("ردیف")}, &window());
    page->setGeometry(window().rect());
    page->show();
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    auto* basket = page->findChildren<QPushButton*>().front();
    basket->setFocus();
    // The basket button must really hold the focus before the sheet opens, as this is the widget
    // the last check expects it to return to.
    ASSERT_TRUE(test::eventually([&] { return basket->hasFocus(); }));

    QWidget* sheetBody = controls({QStringLiteral("ویرایش بسته")});
    BottomSheetRoute* sheet =
        showAppBottomSheet({.child = sheetBody, .context = page, .title = QStringLiteral("بسته")});
    ASSERT_TRUE(sheet);
    auto* edit = sheetBody->findChild<QPushButton*>();
    edit->setFocus();

    DialogRoute* dialog = nullptr;
    // Both directions are walked because the focus can escape at either end: Tab from the last
    // control, Shift+Tab from the first. An empty entry in the round counts as a failure, and the
    // expected control must be among those visited, so a round that skips it fails too.
    const auto goRound = [](OverlayRoute* route, QWidget* expected) {
        for (const Qt::KeyboardModifiers modifiers :
             {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
            SCOPED_TRACE(modifiers ? "Shift+Tab" : "Tab");
            const QList<QWidget*> round = tabRound(modifiers);
            for (QWidget* widget : round)
                EXPECT_TRUE(widget && route->isAncestorOf(widget))
                    << (widget ? widget->metaObject()->className() : "nothing") << " outside the route";
            EXPECT_TRUE(round.contains(expected));
            EXPECT_EQ(QApplication::focusWidget(), round.front()) << "the round closes";
        }
    };
    {
        SCOPED_TRACE("the sheet");
        goRound(sheet, edit);
    }

    // The walk may have ended on another control, so the focus is put back on the button that the
    // dialog must later return it to.
    edit->setFocus();
    // The sheet is the helper's context, which makes this a dialog opened from a sheet.
    DialogHelper helper(sheet);
    dialog = helper.openAppDialog({new PrimaryButton({.title = QStringLiteral("بله"), .onPressed = [] {}})},
                                  QStringLiteral("پیام"), QStringLiteral("عنوان"));
    ASSERT_TRUE(dialog);
    // One Tab is pressed first, from whichever widget has the focus once the dialog is open.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    {
        SCOPED_TRACE("the dialog over the sheet");
        goRound(dialog, dialog->findChild<PrimaryButton*>());
    }

    // Escape goes to the focused widget, as a real key would, and has to find its way up to the
    // route. The first closes the dialog and the second the sheet, so the focus steps back twice.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(test::eventually([&] { return edit->hasFocus(); })) << "back on the sheet's button";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(test::eventually([&] { return basket->hasFocus(); })) << "back on the page's button";
}

// A sheet that rebuilds its rows under the focus (a chosen plan) keeps the keyboard inside:
// the next Tab goes round the sheet, not the page behind it.
TEST_F(OverlayTest, AControlGoneUnderTheFocusLeavesTheFocusInItsSheet)
{
    QWidget* page = controls({QStringLiteral("ردیف")}, &window());
    page->setGeometry(window().rect());
    page->show();
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    QWidget* sheetBody = controls({QStringLiteral("خرید اشتراک")});
    // The rows sit in a widget of their own inside the sheet's body, so the button that goes is
    // nested and its siblings remain.
    auto* rows = new QWidget(sheetBody);
    auto* rowsLayout = new QVBoxLayout(rows);
    auto* chosen = new QPushButton(QStringLiteral("سه ماهه"), rows);
    rowsLayout->addWidget(chosen);
    sheetBody->layout()->addWidget(rows);
    BottomSheetRoute* sheet =
        showAppBottomSheet({.child = sheetBody, .context = page, .title = QStringLiteral("خرید اشتراک")});
    ASSERT_TRUE(sheet);
    chosen->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(chosen->hasFocus());

    // Deleting the focused widget makes Qt take the focus off it, which is the moment the sheet
    // must catch.
    delete chosen;
    // The focus may rest on the sheet itself for now; the Tab round below accepts only widgets
    // inside it.
    ASSERT_TRUE(test::eventually(
        [&] { return sheet->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == sheet; }));
    for (QWidget* widget : tabRound({}))
        EXPECT_TRUE(widget && sheet->isAncestorOf(widget))
            << (widget ? widget->metaObject()->className() : "nothing") << " outside the sheet";
}

// A dialog whose one button fills its card, opened by a button at the window's centre: the card
// comes to lie under the pointer and the focus is on the dialog's button.
class EarlierInputTest : public OverlayTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the opener needs its window.
        OverlayTest::SetUp();
        opener = new PrimaryButton({.title = QStringLiteral("خرید"), .onPressed = [this] { openDialog(); }}, &window());
        // Centres a 200 by 60 button. In a 400 by 800 window the centre is (199, 399), so the
        // button starts at (99, 369).
        opener->setGeometry(QRect(0, 0, 200, 60).translated(window().rect().center() - QPoint(100, 30)));
        opener->show();
        window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
        opener->setFocus();
    }

    void openDialog()
    {
        // Built by hand and not through DialogHelper, so that the card holds nothing but the pay
        // button.
        auto* route = new DialogRoute({});
        auto* layout = new QVBoxLayout(route->card());
        pay = new PrimaryButton({.title = QStringLiteral("پرداخت"), .onPressed = [this] { ++paid; }}, route->card());
        // Larger than the opener's 200 by 60, so the button covers the point where the opener was
        // clicked.
        pay->setMinimumSize(300, 200);
        layout->addWidget(pay);
        OverlayHost::of(&window()).push(route);
        // The key test depends on this: with the focus here, the repeats of a held Enter would go
        // to this button.
        pay->setFocus();
    }

    QPoint centre() { return window().rect().center(); }
    void key(bool press, Qt::Key key, bool repeat)
    {
        // QTest::keyClick cannot mark a key as auto-repeated, but this call can. It goes through
        // the window, so Qt delivers the key to whatever has the focus by then.
        QTest::simulateEvent(window().windowHandle(), press, key, {}, QString(), repeat);
    }

    PrimaryButton* opener = nullptr;
    // Null until the dialog opens, so checking it tells whether the opener was pressed.
    QPointer<PrimaryButton> pay;
    int paid = 0;
};

TEST_F(EarlierInputTest, TheSecondClickOfTheDoubleClickThatOpenedADialogDoesNotReachIt)
{
    // The first click opens the dialog and the second falls on the same point, where the pay
    // button now lies.
    QTest::mouseDClick(window().windowHandle(), Qt::LeftButton, {}, centre());
    ASSERT_TRUE(pay);
    // Without this the zero below would prove nothing, since the second click might simply have
    // missed the button.
    ASSERT_TRUE(QRect(pay->mapTo(&window(), QPoint()), pay->size()).contains(centre()))
        << "the button lies under the pointer";
    EXPECT_EQ(paid, 0);

    QTest::mouseClick(window().windowHandle(), Qt::LeftButton, {}, centre());
    EXPECT_EQ(paid, 1) << "a click of its own reaches it";
    QTest::mouseDClick(window().windowHandle(), Qt::LeftButton, {}, centre());
    // One from the single click and two from the double click.
    EXPECT_EQ(paid, 3) << "so does a double click begun on it";
}

// Our buttons take Enter on its press, so each repeat of a held Enter would press again.
TEST_F(EarlierInputTest, TheRepeatsOfAKeyHeldBeforeADialogOpenedDoNotReachIt)
{
    key(true, Qt::Key_Return, false);
    ASSERT_TRUE(pay) << "Enter opened the dialog";
    // A held key arrives as pairs of release and press, both marked as repeats. If they got
    // through, three pairs would give paid = 3.
    for (int repeat = 0; repeat < 3; ++repeat) {
        key(false, Qt::Key_Return, true);
        key(true, Qt::Key_Return, true);
    }
    // The only release not marked as a repeat; it ends the hold, so the next press is a new one.
    key(false, Qt::Key_Return, false);
    EXPECT_EQ(paid, 0);

    key(true, Qt::Key_Return, false);
    key(false, Qt::Key_Return, false);
    EXPECT_EQ(paid, 1) << "a press of its own reaches it";
}

TEST_F(OverlayTest, BottomSheetTakesAtMostNineSixteenthsOfTheHeight)
{
    auto* tall = new QWidget;
    // Far more than the limit, so the cap and not the content decides the height.
    tall->setMinimumHeight(2000);
    BottomSheetRoute* sheet =
        showAppBottomSheet({.child = tall, .context = &window(), .title = QStringLiteral("عنوان")});
    // Whole-number arithmetic, multiplied before dividing: a window 800 high gives 7200 / 16 =
    // 450.
    EXPECT_EQ(sheet->contentGeometry().height(), window().height() * 9 / 16);
    // QRect::bottom() is top + height - 1, so a sheet flush with the window's lower edge ends at
    // height - 1.
    EXPECT_EQ(sheet->contentGeometry().bottom(), window().height() - 1);
}

// A dialog or sheet asked for by a page that went meanwhile (the answer of a slow request
// arrives after a pop): nothing is shown, nothing is left behind, waiters go on.
TEST_F(OverlayTest, APageGoneShowsNoDialogAndNoSheet)
{
    auto* page = new QWidget(&window());
    DialogHelper helper(page);
    // This label is a child of the page and is deleted with it, while the next one has no parent
    // and outlives the page.
    AppBottomSheet sheet{.child = new QLabel(QStringLiteral("محتوا"), page), .context = page};
    QPointer<QWidget> ownChild = new QLabel(QStringLiteral("محتوا"));
    int sheetsClosed = 0;
    AppBottomSheet unparented{.child = ownChild, .context = page, .onClosed = [&](const QVariant&) { ++sheetsClosed; }};
    // The helper and both sheet descriptions were made while the page lived; from here on their
    // context is gone.
    delete page;

    QPointer<QWidget> action = new PrimaryButton({.title = QStringLiteral("بله"), .onPressed = [] {}});
    EXPECT_EQ(helper.openAppDialog({action}, QStringLiteral("پیام"), QStringLiteral("عنوان")), nullptr);
    // The action has no parent, so a refused dialog must delete it or it would leak.
    EXPECT_TRUE(action.isNull()) << "the dialog would have owned its actions";
    EXPECT_EQ(helper.openImageSourceDialog({{QStringLiteral("دوربین"), [] {}}}), nullptr);
    QCoro::Task<> waited = helper.showAppDialog({}, QStringLiteral("پیام"), QStringLiteral("عنوان"));
    // Ready without running the event loop: with no dialog to wait for, the task ends within the
    // call.
    EXPECT_TRUE(waited.isReady());

    EXPECT_EQ(showAppBottomSheet(sheet), nullptr);
    EXPECT_EQ(showAppBottomSheet(unparented), nullptr);
    EXPECT_TRUE(ownChild.isNull());
    // The callback still runs, once, although no sheet was shown, so code that waits for the close
    // is not left hanging.
    EXPECT_EQ(sheetsClosed, 1);
    EXPECT_EQ(OverlayHost::of(&window()).routeCount(), 0);
}

} // namespace
} // namespace zendor
