/*
 * Lays out one plan as a radio row and reports its choice through a callback. A click on the radio
 * and a left-button release elsewhere in the row both end in choose(), which passes the plan's id
 * to onChoose_. The row does not know its siblings: whether it starts checked comes from the group
 * value given at construction.
 */
#include "features/store/subscriptions/presentation/subscription_plan_option.h"

#include "core/utils/money.h"
#include "core/widget/single_choice.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"
#include "core/widget/theme/app_theme_provider.h"
#include "features/store/subscriptions/presentation/subscription_texts.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zendor::store {

QString planPriceText(qint64 toman)
{
    return formatPrice(static_cast<double>(toman)) + subscription_texts::tomanSuffix;
}

SubscriptionPlanOption::SubscriptionPlanOption(std::optional<qint64> id, const QString& title, qint64 priceToman,
                                               bool purchased, std::optional<qint64> groupValue,
                                               std::function<void(std::optional<qint64>)> onChoose, QWidget* parent)
    : QWidget(parent), id_(id), onChoose_(std::move(onChoose)), purchased_(purchased), radio_(new QRadioButton(this))
{
    setObjectName(QStringLiteral("subscriptionPlanOption"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(Spacing::px8, Spacing::px6, Spacing::px8, Spacing::px6);
    row->setSpacing(Spacing::px8);
    // Rows are drawn from the group value, so each radio stands alone.
    radio_->setAutoExclusive(false);
    reportAsSingleChoice(*radio_);
    // A row without an id starts unchecked, and a missing group value counts as 0. Id 7 is checked
    // for group value 7, but not for 3 or for none.
    radio_->setChecked(id_ && groupValue.value_or(0) == *id_);
    radio_->setAccessibleName(title + QStringLiteral(" ") + planPriceText(priceToman));
    connect(radio_, &QRadioButton::clicked, this, [this] { choose(); });
    row->addWidget(radio_, 0, Qt::AlignVCenter);
    auto* label = new QVBoxLayout;
    label->setSpacing(Spacing::px8);
    label->addWidget(new TextLabel(
        title, [](const AppTextStyles& s) { return boldTextStyle(s.px14); }, this));
    price_ = new TextLabel(
        planPriceText(priceToman), [](const AppTextStyles& s) { return s.px13; }, this);
    price_->setObjectName(QStringLiteral("planPrice"));
    label->addWidget(price_, 0, Qt::AlignLeading);
    row->addLayout(label, 1);
}

// With auto-exclusive off, clicking a checked radio unchecks it, so it is checked again here
// before the callback runs. setChecked does not emit clicked, so this cannot call itself again.
void SubscriptionPlanOption::choose()
{
    // The group value decides what shows as chosen.
    radio_->setChecked(true);
    if (onChoose_)
        onChoose_(id_);
}

void SubscriptionPlanOption::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt sends the release to the widget that was pressed even when the pointer has left it, so
    // dragging out of the row before letting go cancels the choice.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        choose();
    QWidget::mouseReleaseEvent(event);
}

void SubscriptionPlanOption::paintEvent(QPaintEvent*)
{
    // Other rows paint nothing of their own, which leaves the background behind them visible.
    if (!purchased_)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = appThemeOf(this).colors().positive;
    fill.setAlphaF(0.25F);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 5, 5);
    painter.fillPath(path, fill);
}

} // namespace zendor::store

#include "moc_subscription_plan_option.cpp"
