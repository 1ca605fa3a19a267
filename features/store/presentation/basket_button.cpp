/*
 * Puts an icon button and a small count label side by side, and keeps both in step with the cart.
 * The tap callback is fixed at construction, while the count arrives later through showCount, as
 * often as it changes. One helper builds the spoken name for both moments.
 */
#include "features/store/presentation/basket_button.h"

#include "core/widget/accessible_name.h"
#include "core/widget/icon_button.h"

#include <QHBoxLayout>
#include <QLabel>

namespace zendor {
namespace {

const QString kBasketName = QStringLiteral("سبد خرید");

// The badge is drawn apart from the icon; screen readers hear the count as part of the name.
QString basketName(const CartCount& count)
{
    // Without a badge the plain name is spoken, so what is heard matches what is drawn.
    if (!count.showsBadge())
        return kBasketName;
    return nameWithCount(kBasketName, QString::number(count.rows().value_or(0)));
}

} // namespace

BasketButton::BasketButton(std::function<void()> onTap, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    button_ = new IconButton(
        QStringLiteral("assets/images/ic_basket.svg"), [](const AppColors& c) { return c.text; }, QSize(20, 20), this);
    button_->setObjectName(QStringLiteral("basketButton"));
    button_->setAccessibleName(basketName(CartCount()));
    // An empty callback is allowed: the tap then does nothing.
    connect(button_, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
    layout->addWidget(button_);
    badge_ = new QLabel(this);
    badge_->setObjectName(QStringLiteral("basketBadge"));
    badge_->setAlignment(Qt::AlignCenter);
    badge_->setMinimumSize(16, 16);
    badge_->setStyleSheet(QStringLiteral(
        "QLabel { background: #E53935; color: white; border-radius: 8px; font-size: 10px; padding: 0 3px; }"));
    badge_->hide();
    layout->addWidget(badge_, 0, Qt::AlignTop);
}

void BasketButton::showCount(const CartCount& count)
{
    badge_->setVisible(count.showsBadge());
    // The text is set even while the badge is hidden, so it holds no old number when shown again.
    // A missing count is written as 0.
    badge_->setText(QString::number(count.rows().value_or(0)));
    button_->setAccessibleName(basketName(count));
}

} // namespace zendor

#include "moc_basket_button.cpp"
