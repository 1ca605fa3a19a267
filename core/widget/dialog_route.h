#pragma once

#include "core/widget/overlay_route.h"

#include <QMargins>

namespace zendor {

class RoundedPanel;

// A centred dialog card over a barrier: radius 16 unless asked otherwise, no border line, kept 10 pixels from the
// left and right window edges and 24 from the top and bottom; it does not scroll.
class DialogRoute : public OverlayRoute {
    Q_OBJECT
public:
    static constexpr int kCornerRadius = 16;
    static constexpr QMargins kInsets{10, 24, 10, 24};
    static constexpr int kMinWidth = 280;
    static constexpr int kMaxWidth = 560;

    explicit DialogRoute(Options options, int cornerRadius = kCornerRadius);

    // The card the dialog's content goes into (give it a layout).
    RoundedPanel* card() const { return card_; }
    QRect contentGeometry() const override;

protected:
    void layoutContent() override;

private:
    RoundedPanel* card_;
};

} // namespace zendor
