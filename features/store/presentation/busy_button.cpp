/*
 * Stacks a primary button and a centred loading indicator in one place and shows one of them at a
 * time. The stack's current page is the only record of being busy.
 */
#include "features/store/presentation/busy_button.h"

#include "core/widget/loading_indicator.h"
#include "core/widget/theme/app_spacing.h"

#include <QHBoxLayout>
#include <QStackedLayout>

namespace zendor::store {

BusyButton::BusyButton(PrimaryButtonOptions options, const QString& accessibleName, QWidget* parent)
    : QWidget(parent), stack_(new QStackedLayout(this))
{
    stack_->setContentsMargins(Spacing::noMargins);
    options.sendsRequest = true;
    button_ = new PrimaryButton(std::move(options), this);
    button_->setAccessibleName(accessibleName);
    stack_->addWidget(button_);
    // Added second, so it is page 1 and the button page 0; setBusy and isBusy rely on that order.
    auto* indicatorBox = new QWidget(this);
    auto* centred = new QHBoxLayout(indicatorBox);
    centred->setContentsMargins(Spacing::noMargins);
    indicator_ = new LoadingIndicator(30, 30, indicatorBox);
    centred->addWidget(indicator_, 0, Qt::AlignCenter);
    stack_->addWidget(indicatorBox);
    // The size is read back from the button because options was moved from above.
    applyFixedSides(*this, button_->options().size);
}

void BusyButton::setBusy(bool busy)
{
    // A button without onPressed stays disabled after the busy time too.
    button_->setEnabled(!busy && button_->options().onPressed);
    stack_->setCurrentIndex(busy ? 1 : 0);
}

bool BusyButton::isBusy() const
{
    return stack_->currentIndex() == 1;
}

} // namespace zendor::store

#include "moc_busy_button.cpp"
