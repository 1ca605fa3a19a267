#pragma once

#include <chrono>
#include <functional>

class QWidget;

namespace zendor {

// The default page transition: the page fades in while rising a little into place, and
// leaves the same way backwards.
inline constexpr std::chrono::milliseconds kPageTransitionDuration{250};

enum class PageTransitionDirection { entering, leaving };

// Plays the transition on page (already placed at its final geometry) and calls finished
// at the end. The page keeps no effect afterwards. A transition started while another runs
// on the same page ends the running one (its finished is called) and goes on from its frame.
void playPageTransition(QWidget* page, PageTransitionDirection direction, std::function<void()> finished);

// Ends a running transition on page at once, calling its finished; nothing when none runs.
void finishPageTransition(QWidget* page);

} // namespace zendor
