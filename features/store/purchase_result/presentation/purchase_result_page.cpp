/*
 * Lays out the end of a payment from top to bottom: a picture, a message and one or two buttons.
 * The text and the optional first button come from purchaseOutcome; the page adds the picture, the
 * colour and the way home. It is built once in the constructor and has no later update.
 */
#include "features/store/purchase_result/presentation/purchase_result_page.h"

#include "core/app/navigation/app_navigator.h"
#include "core/app/navigation/core_routes.h"
#include "core/widget/asset_picture.h"
#include "core/widget/primary_button.h"
#include "core/widget/svg_icon.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"
#include "features/store/purchase_result/presentation/purchase_outcome.h"

#include <QVBoxLayout>

namespace zendor::store {

PurchaseResultPage::PurchaseResultPage(std::optional<bool> success, std::optional<PurchaseType> type, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("purchaseResultPage"));
    // A result that did not arrive counts as a failure.
    const bool passed = success.value_or(false);
    const PurchaseOutcome outcome = purchaseOutcome(passed, type);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Spacing::all(Spacing::px24));
    column->setSpacing(Spacing::px16);
    // This stretch and the equal one after the message centre both in the space above the buttons.
    column->addStretch(1);
    // The cast gives both branches the common type QWidget*, which the conditional needs.
    QWidget* picture = passed
                           ? static_cast<QWidget*>(new AssetPicture(QStringLiteral("assets/images/purchased.svg"),
                                                                    AssetPicture::Fit::contain, QSize(220, 180), this))
                           : new SvgIcon(
                                 QStringLiteral("assets/images/ic_payment_failed.svg"),
                                 [](const AppColors& c) { return c.danger; }, QSize(100, 100), this);
    picture->setObjectName(passed ? QStringLiteral("purchasedPicture") : QStringLiteral("failureIcon"));
    column->addWidget(picture, 0, Qt::AlignHCenter);
    message_ = new TextLabel(
        outcome.message, [](const AppTextStyles& s) { return boldTextStyle(s.px16); }, this);
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    if (!passed)
        message_->setColor([](const AppColors& c) { return c.danger; });
    column->addWidget(message_);
    column->addStretch(1);
    // Added before the home button, so buttons_ holds it first when there is one.
    if (outcome.typeButton)
        addButton(outcome.typeButton->first, outcome.typeButton->second);
    addButton(QStringLiteral("صفحه اصلی"), routes::home);
}

// Appends below what the layout already holds, so the order of calls is the order on screen. The
// navigator is looked up at the press, and without one the press does nothing. The queued call
// captures the navigator and a copy of the route but not the page, which may be gone by then.
void PurchaseResultPage::addButton(const QString& title, const QString& route)
{
    auto* button = new PrimaryButton(
        {.title = title,
         .onPressed =
             [this, route] {
                 // Queued: clearing the stack removes this page and its button.
                 if (AppNavigator* navigator = AppNavigator::of(this))
                     QMetaObject::invokeMethod(
                         navigator, [navigator, route] { navigator->pushNamedAndRemoveUntil(route, noRouteStays); },
                         Qt::QueuedConnection);
             }},
        this);
    button->setAccessibleName(title);
    button->setMinimumHeight(50);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    buttons_.append(button);
    layout()->addWidget(button);
}

} // namespace zendor::store

#include "moc_purchase_result_page.cpp"
