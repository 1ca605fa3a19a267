#pragma once

#include "core/widget/clock_animation.h"
#include "core/widget/svg_icon.h"

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <optional>

namespace zendor {

// A row the user drags away towards its end side (from right to left in right to left), with
// a background showing through behind it. Released past kDismissFraction of its width, or sent
// away with the Delete key, it slides out and emits swipedAway; the owner then asks the user
// and either removes the row or calls springBack. Released short of it, it slides back.
class SwipeToDismissRow : public QWidget {
    Q_OBJECT
public:
    static constexpr double kDismissFraction = 0.4;
    static constexpr std::chrono::milliseconds kSlideDuration{200};
    static constexpr qreal kRingRadius = 10;

    // Takes both widgets over; the content decides the row's height.
    SwipeToDismissRow(QWidget* content, QWidget* background, WidgetClock& clock = WidgetClock::system(),
                      QWidget* parent = nullptr);

    QWidget* content() const { return content_; }
    // How far the content has moved towards the end side, in pixels (0 at rest).
    double offset() const { return offset_; }
    // Slid out and waiting for the owner's answer; drags are ignored meanwhile.
    bool isAwaitingDecision() const { return awaitingDecision_; }
    void springBack();

    // A drag, from the row's own mouse events or from a layer above that lets presses through.
    void beginDrag(double x);
    void dragTo(double x);
    void endDrag(double x);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

signals:
    void swipedAway();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void slideAway();
    void slideTo(double target, std::function<void()> onFinished);
    void setOffset(double offset);
    void layoutChildren();
    // +1 when the end side is on the right, -1 in right to left.
    double endSign() const;

    QPointer<QWidget> content_;
    QPointer<QWidget> background_;
    ClockAnimation animation_;
    double offset_ = 0;
    std::optional<double> dragStartX_;
    double dragStartOffset_ = 0;
    bool awaitingDecision_ = false;
};

// The usual background of a swipe-to-delete row: a rounded panel with the white bin icon at
// its start side, where the moving row uncovers it first.
QWidget* makeSwipeDeleteBackground(PaletteColor fill, double cornerRadius, int iconInset);

} // namespace zendor
