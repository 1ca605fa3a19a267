#pragma once

#include "core/widget/showcase_overlay.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace zendor::shell {

// One step of the first-run tour, wrapped around its target control.
struct ShowcaseStep {
    QString key;
    QString icon;
    QString title;
    QString description;
    QWidget* child = nullptr;
    bool isLast = false;
    bool showPrevious = false;
    // Above the target; none lets the overlay choose.
    std::optional<ShowcaseOverlay::CardPlacement> tooltipPosition;
    // Moves the card left by this many pixels.
    std::optional<int> cardOffset;
};

struct MainShowcaseTargets {
    QWidget* menuButton = nullptr;
    // The bottom bar's item pictures, home first.
    std::array<QWidget*, 4> tabIcons{};
};

// The five steps in playing order; steps four and five move by a fifteenth of screenWidth.
std::vector<ShowcaseStep> mainShowcaseSteps(const MainShowcaseTargets& targets, int screenWidth);

// Plays the tour over context's window: "بیخیال" dismisses it, "بعدی" moves on and ends it
// after the last step.
ShowcaseOverlay* startMainShowcase(QWidget* context, const std::vector<ShowcaseStep>& steps);

} // namespace zendor::shell
