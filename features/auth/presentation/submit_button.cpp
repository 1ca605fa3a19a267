/*
 * Stacks two buttons of the same size, one with the title and action and one with a loading
 * indicator, and shows one at a time. The visible one is the only record of the busy state, so
 * isLoading asks the layout.
 */
#include "features/auth/presentation/submit_button.h"

#include "core/widget/loading_indicator.h"
#include "core/widget/primary_button.h"

#include <QHBoxLayout>
#include <QStackedLayout>

namespace zendor {

SubmitButton::SubmitButton(const QString& title, std::function<void()> onPressed, QWidget* parent) : QWidget(parent)
{
    setFixedHeight(kHeight);
    stack_ = new QStackedLayout(this);
    stack_->setContentsMargins(0, 0, 0, 0);
    PrimaryButtonOptions options;
    options.title = title;
    options.onPressed = std::move(onPressed);
    button_ = new PrimaryButton(options, this);
    stack_->addWidget(button_);

    // Built from default options, so it gets neither the title nor the onPressed callback.
    busy_ = new PrimaryButton(PrimaryButtonOptions{}, this);
    auto* row = new QHBoxLayout(busy_);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new LoadingIndicator(28, 28, busy_), 0, Qt::AlignCenter);
    stack_->addWidget(busy_);
}

void SubmitButton::setLoading(bool loading)
{
    stack_->setCurrentWidget(loading ? busy_ : button_);
}

bool SubmitButton::isLoading() const
{
    return stack_->currentWidget() == busy_;
}

} // namespace zendor
