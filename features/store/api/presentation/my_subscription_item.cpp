/*
 * Builds one subscription card from nested layouts: a top line holding the expiry pair and the
 * plan, then the title. The texts are set once in the constructor, while taps are left to
 * TappableCard, which receives the callback. Text styles are passed as functions of the theme's
 * styles rather than as fixed fonts.
 */
#include "features/store/api/presentation/my_subscription_item.h"

#include "core/utils/date_time.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"
#include "core/widget/theme/app_theme_provider.h"
#include "features/store/subscriptions/presentation/subscription_texts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zendor::store {

MySubscriptionItem::MySubscriptionItem(const QString& title, const std::optional<QString>& plan,
                                       const std::optional<QString>& endTime, std::function<void()> onTap,
                                       QWidget* parent)
    : TappableCard(std::move(onTap), parent)
{
    setObjectName(QStringLiteral("mySubscriptionItem"));
    // Names the whole card, since the tap target is the card and not one of its labels.
    setAccessibleName(title);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Spacing::px20, Spacing::px10, Spacing::px20, Spacing::px10);
    column->setSpacing(Spacing::px12);
    auto* top = new QHBoxLayout;
    top->setSpacing(Spacing::px8);
    auto* expiry = new QHBoxLayout;
    // No gap, so the lead text and the date read as one phrase; they are separate labels because
    // the date needs its own direction.
    expiry->setSpacing(Spacing::none);
    auto* expiryLead = new TextLabel(
        subscription_texts::expiryLead, [](const AppTextStyles& s) { return s.px12; }, this);
    // The date reads left to right inside the right-to-left row.
    expiry_ = new TextLabel(
        formatIsoAsJalali(endTime, true), [](const AppTextStyles& s) { return s.px12; }, this);
    expiry_->setObjectName(QStringLiteral("expiryDate"));
    expiry_->setLayoutDirection(Qt::LeftToRight);
    expiry->addWidget(expiryLead);
    expiry->addWidget(expiry_);
    top->addLayout(expiry);
    // Takes up the spare width, which pushes the plan to the far end of the line.
    top->addStretch(1);
    // A missing plan gives an empty label instead of none, so planLabel() can be used without a
    // null check.
    plan_ = new TextLabel(
        plan.value_or(QString()), [](const AppTextStyles& s) { return boldTextStyle(s.px12); }, this);
    plan_->setObjectName(QStringLiteral("subscriptionPlan"));
    top->addWidget(plan_);
    column->addLayout(top);
    title_ = new TextLabel(
        title, [](const AppTextStyles& s) { return boldTextStyle(s.px14); }, this);
    title_->setObjectName(QStringLiteral("subscriptionTitle"));
    // A long title grows downwards instead of forcing the card wider.
    title_->setWordWrap(true);
    column->addWidget(title_);
}

MySubscriptionItem* MySubscriptionItem::sample(QWidget* parent)
{
    // Passes an empty callback, as a placeholder has nothing to open.
    return new MySubscriptionItem(subscription_texts::sampleSubscriptionTitle, subscription_texts::samplePlan,
                                  subscription_texts::sampleEndTime, {}, parent);
}

void MySubscriptionItem::paintEvent(QPaintEvent*)
{
    // The colour is looked up at each paint, so a repaint after a theme change picks up the new
    // surface.
    paintCard(appThemeOf(this).colors().surface);
}

} // namespace zendor::store

#include "moc_my_subscription_item.cpp"
