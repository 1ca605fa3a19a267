/*
 * Drives the inline picture and its full-screen view with synthetic mouse and wheel events and a
 * clock moved by hand. Gestures are sent straight to the widget, then the clock is advanced by the
 * length of the animation and the resulting scale, offset, opacity or rectangle is read. The
 * numbers rest on a 540 by 700 window and a 200 by 100 picture placed at (100, 200). Without
 * advancing the clock an animation stays where it is, so each gesture must settle before the next
 * begins.
 */
#include "core/widget/icon_button.h"
#include "core/widget/overlay_host.h"
#include "core/widget/zoomable_image/full_screen_image_view.h"
#include "core/widget/zoomable_image/zoomable_image.h"

#include "tests/test_support/manual_widget_clock.h"
#include "tests/widget/widget_fixture.h"

#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace zendor {
namespace {

using namespace std::chrono_literals;

class ZoomableImageTest : public test::WidgetFixture {
protected:
    // The ratio of 2 to 1 matters: the fitted rectangle expected in the close test follows from
    // it.
    ZoomableImageTest() : picture(200, 100, QImage::Format_RGB32) { picture.fill(Qt::darkGreen); }

    ZoomableImage* inlineImage()
    {
        auto* label = new QLabel;
        label->setPixmap(QPixmap::fromImage(picture));
        auto* image = new ZoomableImage(
            label, [this] { return picture; }, {.heroTag = QStringLiteral("tagq.png")}, &window(), clock);
        // The flight back from full screen ends at this place, so its top of 200 returns in the
        // last test.
        image->setGeometry(100, 200, 200, 100);
        image->show();
        return image;
    }

    FullScreenImageView* fullScreen()
    {
        FullScreenImageView* view = inlineImage()->openFullScreen();
        // Finishes the opening flight, so that tests start with the picture at rest.
        clock.advance(FullScreenImageView::kFlightDuration);
        return view;
    }

    static void send(QWidget* target, QEvent::Type type, QPointF at, Qt::MouseButtons buttons)
    {
        // buttons is the state after the event, which is why a release passes NoButton while the
        // changed button stays the left one.
        QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &event);
    }

    // Moves in four equal parts, so the target sees a gradual drag: a distance of 160 arrives as
    // 40, 80, 120 and 160.
    static void drag(QWidget* target, QPointF from, QPointF to)
    {
        send(target, QEvent::MouseButtonPress, from, Qt::LeftButton);
        for (int step = 1; step <= 4; ++step)
            send(target, QEvent::MouseMove, from + (to - from) * step / 4.0, Qt::LeftButton);
        send(target, QEvent::MouseButtonRelease, to, Qt::NoButton);
    }

    // Repeats the sequence Qt delivers for a real double click, in which the second press is
    // replaced by the double-click event.
    static void doubleClick(QWidget* target, QPointF at)
    {
        send(target, QEvent::MouseButtonPress, at, Qt::LeftButton);
        send(target, QEvent::MouseButtonRelease, at, Qt::NoButton);
        send(target, QEvent::MouseButtonDblClick, at, Qt::LeftButton);
        send(target, QEvent::MouseButtonRelease, at, Qt::NoButton);
    }

    QImage picture;
    test::ManualWidgetClock clock;
};

TEST_F(ZoomableImageTest, APinchToSevenDarkensFullyAndSpringsBackIn300ms)
{
    ZoomableImage* image = inlineImage();
    image->beginPinch({100, 50});
    ASSERT_TRUE(image->isPinching());
    EXPECT_EQ(image->backdropOpacity(), 0.0);
    // The backdrop follows the scale linearly from 1 to 7: (4 - 1) / (7 - 1) = 0.5. A scale of 9
    // is first cut to 7, which gives exactly 1.
    image->updatePinch(4.0);
    EXPECT_DOUBLE_EQ(image->backdropOpacity(), 0.5);
    image->updatePinch(9.0);
    EXPECT_EQ(image->displayedScale(), 7.0) << "limited to the largest scale";
    EXPECT_EQ(image->backdropOpacity(), 1.0);
    auto* overlay = window().findChild<QWidget*>(QStringLiteral("pinchOverlay"));
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->geometry(), window().rect());
    // Beyond the enlarged picture, which reaches down to y = 600.
    EXPECT_EQ(overlay->grab().toImage().pixelColor(5, 690), QColor(Qt::black));

    image->endPinch();
    clock.advance(150ms);
    EXPECT_GT(image->displayedScale(), 1.0);
    EXPECT_LT(image->displayedScale(), 7.0);
    // The second half completes the 300 ms, after which the overlay must be gone from the window
    // as well.
    clock.advance(150ms);
    EXPECT_FALSE(image->isPinching());
    EXPECT_EQ(image->displayedScale(), 1.0);
    EXPECT_EQ(window().findChild<QWidget*>(QStringLiteral("pinchOverlay")), nullptr);
}

TEST_F(ZoomableImageTest, CtrlWheelPinchesAndAPlainDragInlineDoesNothing)
{
    ZoomableImage* image = inlineImage();
    drag(image, {50, 50}, {150, 90});
    EXPECT_FALSE(image->isPinching());
    EXPECT_EQ(OverlayHost::of(&window()).routeCount(), 0) << "a drag is not a click";

    // An angle delta of 480 is four ordinary wheel notches of 120 each; the Ctrl modifier makes it
    // a pinch.
    QWheelEvent wheel({100, 50}, image->mapToGlobal(QPointF(100, 50)), {}, {0, 480}, Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(image, &wheel);
    EXPECT_TRUE(image->isPinching());
    EXPECT_GT(image->displayedScale(), 1.5);
    // A wheel without phases reports no end, so a pause closes the pinch and the return animation
    // follows it.
    clock.advance(ZoomableImage::kWheelPinchEnd + ZoomableImage::kReturnDuration);
    EXPECT_FALSE(image->isPinching());
}

TEST_F(ZoomableImageTest, ZoomedDragsPanAndAtScaleOneADownDragClosesWhileAnUpDragSpringsBack)
{
    FullScreenImageView* view = fullScreen();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->geometry(), window().rect());
    // The window is 700 high, so the closing distance is 140.
    const double fifth = view->height() / 5.0;
    const QPointF centre(270, 350);

    doubleClick(view, centre);
    clock.advance(FullScreenImageView::kDoubleTapDuration);
    EXPECT_EQ(view->scale(), 7.0);
    // The tapped point stays where it was.
    EXPECT_NEAR(view->transform().map(centre).x(), centre.x(), 1e-6);
    const QTransform zoomed = view->transform();
    // At 280 down this is twice the closing distance, so it shows that a zoomed drag pans however
    // far it goes.
    drag(view, centre, centre + QPointF(40, fifth * 2));
    EXPECT_EQ(view->dragOffset(), 0.0) << "zoomed: the drag pans";
    EXPECT_NE(view->transform(), zoomed);
    EXPECT_FALSE(view->isClosed());

    doubleClick(view, centre);
    clock.advance(FullScreenImageView::kDoubleTapDuration);
    EXPECT_TRUE(view->transform().isIdentity());

    // Goes 160 up, past the 140 at which the backdrop has faded out.
    drag(view, centre, centre - QPointF(0, fifth + 20));
    EXPECT_LT(view->backdropOpacity(), 0.01) << "the backdrop fades with the distance";
    clock.advance(FullScreenImageView::kSpringDuration);
    EXPECT_EQ(view->dragOffset(), 0.0);
    EXPECT_EQ(view->backdropOpacity(), 1.0);
    EXPECT_FALSE(view->isClosed()) << "an upward drag never closes";

    // 130 down stays short of 140 and springs back, while the 150 of the last drag closes.
    drag(view, centre, centre + QPointF(0, fifth - 10));
    clock.advance(FullScreenImageView::kSpringDuration);
    EXPECT_FALSE(view->isClosed()) << "not beyond a fifth";

    // Closing may delete the view, so the guarded pointer is tested before it is read.
    QPointer<FullScreenImageView> watched(view);
    drag(view, centre, centre + QPointF(0, fifth + 10));
    clock.advance(FullScreenImageView::kSpringDuration);
    EXPECT_TRUE(!watched || watched->isClosed());
}

TEST_F(ZoomableImageTest, TheCloseButtonFliesThePictureBackToItsPlace)
{
    FullScreenImageView* view = fullScreen();
    ASSERT_NE(view, nullptr);
    // The width limits the fit: 540 / 200 = 2.7 makes the height 270, and (700 - 270) / 2 = 215
    // centres it.
    EXPECT_EQ(view->imageRect(), QRectF(0, 215, 540, 270)) << "fitted to the window";
    EXPECT_EQ(view->closeButton()->accessibleName(), QStringLiteral("بستن"));
    view->closeButton()->click();
    EXPECT_FALSE(view->isClosed());
    // One millisecond before the end the picture is almost at its inline top of 200, yet the view
    // counts as open until the flight is complete.
    clock.advance(FullScreenImageView::kFlightDuration - 1ms);
    EXPECT_NEAR(view->imageRect().top(), 200, 2);
    clock.advance(1ms);
    EXPECT_TRUE(view->isClosed());
}

} // namespace
} // namespace zendor
