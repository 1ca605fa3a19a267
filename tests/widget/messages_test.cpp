/*
 * Checks how short messages reach the user: toasts, several of which can stand at once, and snack
 * bars, which take turns of four seconds. AppUtil is the way in for both; it sends the text to the
 * log instead when the page it comes from is not on screen or a tour is playing. Failures go the
 * same way after being reduced to the text they carry, which may be none. A manual clock drives
 * the timers, so the tests step to the exact millisecond at which a message leaves. The last tests
 * look at the drawn colours and at what a screen reader is told.
 */
#include "core/base/model/value_operations.h"
#include "core/widget/app_util.h"
#include "core/widget/dialog_route.h"
#include "core/widget/overlay_host.h"
#include "core/widget/showcase_overlay.h"
#include "core/widget/snack_bar_host.h"
#include "core/widget/toast_overlay.h"
#include "tests/test_support/log_capture.h"
#include "tests/test_support/manual_widget_clock.h"
#include "tests/test_support/render_to_png.h"
#include "tests/widget/widget_fixture.h"

#include <QAccessible>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

namespace zendor {
namespace {

using namespace std::chrono_literals;

class MessagesTest : public test::WidgetFixture {
protected:
    // A toast that has been removed can still be a child of the window for a while, so being found
    // there is not enough to count as visible.
    QList<ToastOverlay*> visibleToasts()
    {
        QList<ToastOverlay*> result;
        for (auto* toast : window().findChildren<ToastOverlay*>())
            if (!toast->isRemoved())
                result << toast;
        return result;
    }
    // Gives an empty string when no snack bar stands, which is what the tests compare with for
    // silence.
    QString shownSnackBar() { return SnackBarHost::of(&window(), clock).currentMessage(); }

    // Declared before util, which is built from it.
    test::ManualWidgetClock clock;
    AppUtil util{clock};
};

TEST_F(MessagesTest, ToastTappedAtOneSecondGoesAndItsTimerThenDoesNothing)
{
    // Held through QPointer, which turns null if the toast is deleted, so the test is not left
    // with a dangling pointer.
    QPointer<ToastOverlay> tapped = util.showToast(&window(), QStringLiteral("اولی"));
    QPointer<ToastOverlay> other = util.showToast(&window(), QStringLiteral("دومی"));
    ASSERT_EQ(visibleToasts().size(), 2); // several stand at once
    // Both toasts end at the same height: a second one does not push the first one up.
    EXPECT_EQ(tapped->geometry().bottom() - ToastOverlay::kEdgeGap,
              other->geometry().bottom() - ToastOverlay::kEdgeGap);
    // QRect::bottom() is the last row inside the rectangle, hence the extra 1. In a window 600
    // high the card's last row is 583, which leaves 16 free rows below it.
    EXPECT_EQ(tapped->mapTo(&window(), tapped->cardRect().bottomLeft()).y(), window().height() - 16 - 1);
    EXPECT_EQ(tapped->mapTo(&window(), tapped->cardRect().topLeft()).x(), 16);

    clock.advance(1s);
    QSignalSpy removed(tapped.data(), &ToastOverlay::removed);
    // Aims at the card and not at the middle of the widget, as the card's rectangle is a separate
    // thing from the widget's own.
    QTest::mouseClick(tapped, Qt::LeftButton, {}, tapped->cardRect().center());
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(visibleToasts(), QList<ToastOverlay*>{other.data()});

    // One second has already passed, so this stops at 3999 ms, the last moment at which the
    // untouched toast still stands.
    clock.advance(2999ms);
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(visibleToasts().size(), 1);
    clock.advance(1ms); // the other toast's own 4 s
    EXPECT_TRUE(visibleToasts().isEmpty());
    // The tapped toast's own four seconds end now as well. The count staying at 1 shows that its
    // timer does not remove it a second time.
    EXPECT_EQ(removed.count(), 1);
}

TEST_F(MessagesTest, SnackBarsQueueForFourSecondsEach)
{
    util.showSnackBar(&window(), QStringLiteral("یک"));
    util.showSnackBar(&window(), QStringLiteral("دو"));
    EXPECT_EQ(shownSnackBar(), QStringLiteral("یک"));
    EXPECT_EQ(SnackBarHost::of(&window()).queuedCount(), 1);
    // Stops one millisecond short of the first bar's time. The second bar's four seconds start
    // only when it appears, so it stands from 4 s to 8 s.
    clock.advance(3999ms);
    EXPECT_EQ(shownSnackBar(), QStringLiteral("یک"));
    clock.advance(1ms);
    EXPECT_EQ(shownSnackBar(), QStringLiteral("دو"));
    clock.advance(4s);
    EXPECT_EQ(shownSnackBar(), QString());
}

TEST_F(MessagesTest, APageNotOnScreenSpeaksToTheLogInstead)
{
    auto* stack = new QStackedWidget(&window());
    auto* shown = new QWidget;
    auto* hidden = new QWidget;
    // A child of the hidden page is not hidden by its own doing, so this one checks that the pages
    // above it are taken into account.
    auto* inHidden = new QWidget(hidden);
    // The first widget added to a QStackedWidget becomes the current one, which makes the other
    // the hidden page.
    stack->addWidget(shown);
    stack->addWidget(hidden);
    stack->setGeometry(window().rect());
    // A child added to a window that is already visible stays hidden until it is shown. Without
    // this call neither page would be on screen.
    stack->show();
    test::LogCapture log;

    util.showSnackBar(hidden, QStringLiteral("از صفحه پنهان"));
    // A null return tells the caller that no toast was made; the text is then looked for in the
    // log.
    EXPECT_EQ(util.showToast(inHidden, QStringLiteral("از درون صفحه پنهان")), nullptr);
    EXPECT_EQ(shownSnackBar(), QString());
    EXPECT_TRUE(visibleToasts().isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("از صفحه پنهان"))) << log.joined().toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("از درون صفحه پنهان"))) << log.joined().toStdString();

    util.showSnackBar(shown, QStringLiteral("از صفحه پیدا"));
    EXPECT_EQ(shownSnackBar(), QStringLiteral("از صفحه پیدا"));
    // Nothing but the current page changes. The same widget may speak now, so visibility is judged
    // at each call and not remembered.
    stack->setCurrentWidget(hidden);
    ASSERT_NE(util.showToast(inHidden, QStringLiteral("اکنون پیدا")), nullptr) << "shown now, it speaks";
}

TEST_F(MessagesTest, APageUnderADialogStillSpeaks)
{
    auto* page = new QWidget(&window());
    page->setGeometry(window().rect());
    page->show();
    // The dialog covers the page without hiding it, and being covered does not silence a page the
    // way being off screen does.
    OverlayHost::of(&window()).push(new DialogRoute({}));
    // As the wallet charge sheet says what happened over the page it was opened from.
    ASSERT_NE(util.showToast(page, QStringLiteral("حداقل مبلغ")), nullptr);
    util.showSnackBar(page, QStringLiteral("بسته اضافه شد"));
    EXPECT_EQ(shownSnackBar(), QStringLiteral("بسته اضافه شد"));
}

TEST_F(MessagesTest, NothingShowsWhileTheTourPlays)
{
    auto* page = new QWidget(&window());
    page->setGeometry(window().rect());
    page->show();
    QPointer<ShowcaseOverlay> tour = ShowcaseOverlay::start(&window(), {ShowcaseOverlay::Step{.target = page}});
    test::LogCapture log;

    util.showSnackBar(page, QStringLiteral("زیر راهنما"));
    // The toast comes from the window itself, so the tour silences every source tried here and not
    // just the page it points at.
    EXPECT_EQ(util.showToast(&window(), QStringLiteral("روی پنجره")), nullptr);
    EXPECT_EQ(shownSnackBar(), QString());
    EXPECT_TRUE(visibleToasts().isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("زیر راهنما"))) << log.joined().toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("روی پنجره"))) << log.joined().toStdString();

    // The message right after this must show with no time passing in between: the tour stops
    // blocking as soon as it is dismissed.
    tour->dismiss();
    util.showSnackBar(page, QStringLiteral("بعد از راهنما"));
    EXPECT_EQ(shownSnackBar(), QStringLiteral("بعد از راهنما"));
}

TEST_F(MessagesTest, MessagesAreNeverReadAsMarkup)
{
    util.showSnackBar(&window(), QStringLiteral("<b>x</b>"));
    // Left at its default, a QLabel guesses the format and would show this text as a bold x. The
    // plain format has to be set on purpose.
    auto* label = SnackBarHost::of(&window()).current()->findChild<QLabel*>();
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
}

struct FailureCase {
    const char* name;
    // A function and not a finished object, so each use in the test builds a failure of its own.
    std::function<AppExceptionPtr()> failure;
    // Empty when the failure has nothing to tell the user, and then neither a snack bar nor a
    // toast may appear.
    std::optional<QString> shown;
};

// Adds the parameter to the shared fixture, so the cases run with the same window and manual
// clock.
class FailureMessageTest : public MessagesTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailureMessageTest, ShowsOnlyWhatTheFailureCarries)
{
    const FailureCase& c = GetParam();
    EXPECT_EQ(AppUtil::failureMessage(*c.failure()), c.shown);

    util.showFailureMessage(&window(), c.failure());
    // The empty string stands for no bar at all, so a failure without text must not put up a blank
    // one.
    EXPECT_EQ(shownSnackBar(), c.shown.value_or(QString()));

    // The snack bar from the step before may still be standing. That does no harm, as toasts are
    // counted separately.
    util.showFailureMessage(&window(), c.failure(), /*asToast=*/true);
    const auto toasts = visibleToasts();
    ASSERT_EQ(toasts.size(), c.shown ? 1 : 0);
    if (c.shown) {
        EXPECT_EQ(toasts.first()->message(), *c.shown);
    }
}

// The status stays at 400 in each case, so only the body decides what is shown. An empty optional
// means a reply with no body at all.
AppExceptionPtr responseWith(std::optional<Json> body)
{
    return makeAppException<AppNetworkResponseException>(std::move(body), 400);
}

// Text comes from two kinds of failure: a missing connection, and a reply with a string that is
// not empty at metadata.error.detail. An empty string, the number 5, a missing level or a body
// that is a bare string give nothing and must not throw. The closing function names each test
// after its case, so names have to be unique and made of letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Failures, FailureMessageTest,
    ::testing::Values(
        FailureCase{"noInternet", [] { return makeAppException<NoInternetException>(); }, kNoInternetMessage},
        FailureCase{"detail",
                    [] {
                        return responseWith(
                            Json::parse(R"({"metadata":{"error":{"field":"f","detail":"کد نامعتبر است"}}})"));
                    },
                    QStringLiteral("کد نامعتبر است")},
        FailureCase{"emptyDetail", [] { return responseWith(Json::parse(R"({"metadata":{"error":{"detail":""}}})")); },
                    std::nullopt},
        FailureCase{"noBody", [] { return responseWith(std::nullopt); }, std::nullopt},
        FailureCase{"nonJsonObjectBody", [] { return responseWith(Json("<html>bad gateway</html>")); }, std::nullopt},
        FailureCase{"noMetadata", [] { return responseWith(Json::parse(R"({"data":1})")); }, std::nullopt},
        FailureCase{"detailOfWrongKind",
                    [] { return responseWith(Json::parse(R"({"metadata":{"error":{"detail":5}}})")); }, std::nullopt},
        FailureCase{"unauthorized",
                    [] { return makeAppException<AppNetworkException>(AppNetworkExceptionReason::unauthorized); },
                    std::nullopt},
        FailureCase{"plain", [] { return makeAppException<AppException>(); }, std::nullopt}),
    [](const ::testing::TestParamInfo<FailureCase>& param) { return std::string(param.param.name); });

// News toasts are the palette's primary colour, refusals (a failure's message among them) the
// danger colour, in both themes.
TEST_F(MessagesTest, RendersToastAndSnackBarInBothThemes)
{
    // Kept outside the table because the last case captures it by reference, so it has to live as
    // long as the loops below.
    const auto refused =
        responseWith(Json::parse(R"({"metadata":{"error":{"detail":"این کد هدیه قبلا استفاده شده است"}}})"));
    const struct {
        const char* name;
        std::function<void(AppUtil&, QWidget&)> show;
        // A pointer to a member, so one entry in the table serves both themes: the palette is
        // chosen later and the same field is read from it.
        QColor AppColors::*card;
    } cases[] = {
        {"news", [](AppUtil& u, QWidget& w) { u.showToast(&w, QStringLiteral("متن کپی شد")); }, &AppColors::primary},
        {"refusal",
         [](AppUtil& u, QWidget& w) {
             u.showToast(&w, QStringLiteral("حداقل مبلغ باید 5 هزار تومان باشد"), ToastTone::danger);
         },
         &AppColors::danger},
        {"failure", [&refused](AppUtil& u, QWidget& w) { u.showFailureMessage(&w, refused, /*asToast=*/true); },
         &AppColors::danger},
    };
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        // The theme is set before any message is made, so each card is built under the palette it
        // is compared with.
        useTheme(mode);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " " + model::toText(mode).toStdString());
            util.showSnackBar(&window(), QStringLiteral("بسته با موفقیت به سبد خرید اضافه شد"));
            c.show(util, window());
            const QImage image = test::renderToPng(window(), QStringLiteral("messages_%1_").arg(QLatin1String(c.name)) +
                                                                 model::toText(mode));
            const ToastOverlay* toast = visibleToasts().first();
            // Four pixels in and twenty down from the card's corner. The colour is compared
            // exactly, so the point has to fall on plain card and not on its text.
            const QPoint inCard = toast->mapTo(&window(), toast->cardRect().topLeft() + QPoint(4, 20));
            EXPECT_EQ(image.pixelColor(inCard), AppColors::forMode(mode).*c.card);
            // Clears both the snack bar and the toast. Otherwise the next round would find the old
            // toast first in the list, and its snack bar would wait in the queue.
            clock.advance(4s);
        }
    }
}

// Snack bars and toasts take no focus: each is reported as a notification named by its
// message, and announced as it appears. The toolkit hands events to listeners only while a
// screen reader is active on the platform, so the alerts are counted only then.
TEST_F(MessagesTest, SnackBarsAndToastsAreAnnouncedAsAlerts)
{
    // The update handler is a plain function pointer and cannot capture, so it reaches the local
    // list through this static pointer.
    static std::vector<std::pair<QObject*, QAccessible::Event>>* seen = nullptr;
    std::vector<std::pair<QObject*, QAccessible::Event>> events;
    seen = &events;
    QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
        if (seen)
            seen->emplace_back(event->object(), event->type());
    });
    // Counts by object and event type together, so other events of the same card, or alerts of
    // another one, do not add to the result.
    const auto alertsFor = [&](QObject* card) {
        return std::count(events.begin(), events.end(), std::make_pair(card, QAccessible::Alert));
    };

    ToastOverlay* toast = util.showToast(&window(), QStringLiteral("متن کپی شد"));
    util.showSnackBar(&window(), QStringLiteral("یک"));
    util.showSnackBar(&window(), QStringLiteral("دو"));
    QWidget* first = SnackBarHost::of(&window()).current();
    // Ends the first bar's turn so that the queued one appears, since a bar is expected to be
    // announced when it shows and not when it is queued.
    clock.advance(4s);
    QWidget* second = SnackBarHost::of(&window()).current();
    if (QAccessible::isActive()) {
        EXPECT_EQ(alertsFor(toast), 1);
        EXPECT_EQ(alertsFor(first), 1);
        EXPECT_EQ(alertsFor(second), 1) << "the queued one when it shows";
    }
    // Role and name are asked for directly, so this part holds with or without an active screen
    // reader.
    for (const auto& [card, text] : {std::pair<QWidget*, QString>{toast, QStringLiteral("متن کپی شد")},
                                     std::pair<QWidget*, QString>{second, QStringLiteral("دو")}}) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(card);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), QAccessible::Notification);
        EXPECT_EQ(accessible->text(QAccessible::Name), text);
    }
    // Taken off before the list goes out of scope, as a later event would otherwise be written
    // into a vector that no longer exists.
    QAccessible::installUpdateHandler(nullptr);
    seen = nullptr;
}

} // namespace
} // namespace zendor
