#pragma once

#include "core/widget/tappable_card.h"

#include <QString>

#include <functional>
#include <optional>

namespace zendor {
class TextLabel;
} // namespace zendor

namespace zendor::store {

// One subscription: "تاریخ انقضا: " and its Jalali end time with seconds at the start, the plan at
// the end, the pack's title below. Shared with the home dashboard's strip.
class MySubscriptionItem : public TappableCard {
    Q_OBJECT
public:
    MySubscriptionItem(const QString& title, const std::optional<QString>& plan, const std::optional<QString>& endTime,
                       std::function<void()> onTap, QWidget* parent = nullptr);

    // The skeleton's placeholder row.
    static MySubscriptionItem* sample(QWidget* parent = nullptr);

    [[nodiscard]] TextLabel* expiryLabel() const { return expiry_; }
    [[nodiscard]] TextLabel* planLabel() const { return plan_; }
    [[nodiscard]] TextLabel* titleLabel() const { return title_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TextLabel* expiry_;
    TextLabel* plan_;
    TextLabel* title_;
};

} // namespace zendor::store
