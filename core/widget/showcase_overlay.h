#pragma once

#include "core/widget/overlay_route.h"

#include <QPointer>

#include <functional>
#include <vector>

namespace zendor {

// A guided tour over a window: the window dimmed, a circle left clear around the current
// step's target and the step's card beside it. Its owner drives it with next, previous and
// dismiss; next on the last step ends it. Taps on the dimmed area, the target included, do
// nothing; back is dismiss. So the tour's own ways out close it with a result (true when
// finished, false when dismissed), while one closed for it, as a page change closes every
// overlay, gives none. While it plays no message shows (they are logged).
class ShowcaseOverlay : public OverlayRoute {
    Q_OBJECT
public:
    static constexpr double kDimOpacity = 0.85;
    static constexpr int kTargetPadding = 30;
    static constexpr int kCardGap = 8;

    enum class CardPlacement {
        // Below the target when it lies in the window's upper half, else above it.
        automatic,
        above,
    };

    struct Step {
        QPointer<QWidget> target;
        // Builds the card's content; the overlay owns what it returns.
        std::function<QWidget*(ShowcaseOverlay& overlay)> card;
        CardPlacement placement = CardPlacement::automatic;
        // Moves the card to the left by this many pixels.
        int cardOffset = 0;
    };

    ShowcaseOverlay(std::vector<Step> steps, QColor dimColor);

    // Shows the first step of steps over context's window.
    static ShowcaseOverlay* start(QWidget* context, std::vector<Step> steps, QColor dimColor = Qt::black);

    int currentStep() const { return current_; }
    int stepCount() const { return static_cast<int>(steps_.size()); }
    QWidget* card() const { return card_; }
    // In the overlay's coordinates; empty while the target is gone or hidden.
    QRectF clearCircle() const;

    void next();
    // Ignored at the first step.
    void previous();
    void dismiss();
    void handleBack() override;

    QRect contentGeometry() const override;

signals:
    void stepChanged(int step);

protected:
    void layoutContent() override;
    void paintBarrier(QPainter& painter) override;
    bool event(QEvent* event) override;
    // Enter presses the focused card button, as Space does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showStep(int step);
    QRect targetRect() const;

    std::vector<Step> steps_;
    QColor dimColor_;
    int current_ = 0;
    QPointer<QWidget> card_;
};

} // namespace zendor
