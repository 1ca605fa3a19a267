#pragma once

#include "core/widget/tappable_card.h"

namespace zendor {
class TextLabel;
} // namespace zendor

namespace zendor::store {

// A lesson or package row of a subscription: the title at the start, the count + " تست" and
// (when it opens something) the forward arrow at the end.
class MySubscriptionLessonItem : public TappableCard {
    Q_OBJECT
public:
    MySubscriptionLessonItem(const QString& title, const QString& countText, std::function<void()> onTap,
                             bool arrow = true, QWidget* parent = nullptr);

    [[nodiscard]] TextLabel* countLabel() const { return count_; }
    [[nodiscard]] bool hasArrow() const { return hasArrow_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TextLabel* count_;
    bool hasArrow_;
};

} // namespace zendor::store
