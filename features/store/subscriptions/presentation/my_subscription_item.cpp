/*
 * Lays out a card for one subscription: the expiry date and the plan name share the top line, with
 * the title below. The texts are fixed at construction, and the tap action goes straight to the
 * base card.
 */
#include "features/store/subscriptions/presentation/my_subscription_item.h"

#include "core/utils/date_time.h"
#include "core/widget/rounded_panel.h"
#include "core/widget/text_label.h"
#include "features/store/subscriptions/presentation/subscription_texts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zendor {

MySubscriptionItem::MySubscriptionItem(const QString& title, const std::optional<QString>& plan,
                                       const std::optional<QString>& endTime, std::function<void()> onTap,
                                       QWidget* parent)
    : TappableCard(title, std::move(onTap), parent)
{
    setObjectName(QStringLiteral("mySubscriptionItem"));
    // The layout belongs to the inner card() and not to this widget, so the labels are parented to
    // card() as well.
    auto* column = new QVBoxLayout(card());
    column->setContentsMargins(20, 10, 20, 10);
    column->setSpacing(12);
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    // The lead text and the date are separate labels with no gap, so that the direction set on the
    // date does not turn the lead text around.
    auto* expiry = new QHBoxLayout;
    expiry->setSpacing(0);
    auto* expiryLead = new TextLabel(
        subscription_texts::expiryLead, [](const AppTextStyles& s) { return s.px12; }, card());
    // The date reads left to right inside the right-to-left row.
    expiry_ = new TextLabel(
        formatIsoAsJalali(endTime, true), [](const AppTextStyles& s) { return s.px12; }, card());
    expiry_->setObjectName(QStringLiteral("expiryDate"));
    expiry_->setLayoutDirection(Qt::LeftToRight);
    expiry->addWidget(expiryLead);
    expiry->addWidget(expiry_);
    top->addLayout(expiry);
    // The stretch pushes the expiry and the plan to opposite ends of the line.
    top->addStretch(1);
    plan_ = new TextLabel(
        plan.value_or(QString()), [](const AppTextStyles& s) { return boldTextStyle(s.px12); }, card());
    plan_->setObjectName(QStringLiteral("subscriptionPlan"));
    top->addWidget(plan_);
    column->addLayout(top);
    title_ = new TextLabel(
        title, [](const AppTextStyles& s) { return boldTextStyle(s.px14); }, card());
    title_->setObjectName(QStringLiteral("subscriptionTitle"));
    // A long title wraps onto further lines instead of widening the card.
    title_->setWordWrap(true);
    column->addWidget(title_);
}

// Builds a card from fixed texts with an empty tap action, so no real subscription is needed.
MySubscriptionItem* MySubscriptionItem::sample(QWidget* parent)
{
    return new MySubscriptionItem(subscription_texts::sampleSubscriptionTitle, subscription_texts::samplePlan,
                                  subscription_texts::sampleEndTime, {}, parent);
}

} // namespace zendor
