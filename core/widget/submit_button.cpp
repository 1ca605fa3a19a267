/*
 * Keeps two buttons in a stacked layout, one with the title and one with a loading indicator, and
 * switches between them. Both are made from a single options object that is filled in further
 * between the two, so the order of those steps decides what each button gets. The current page is
 * the only record of the loading state.
 */
#include "core/widget/submit_button.h"

#include "core/widget/loading_indicator.h"
#include "core/widget/primary_button.h"
#include "core/widget/theme/app_spacing.h"

#include <QHBoxLayout>
#include <QStackedLayout>

namespace zendor {

SubmitButton::SubmitButton(SubmitButtonOptions options, QWidget* parent) : QWidget(parent)
{
    setFixedHeight(options.height);
    stack_ = new QStackedLayout(this);
    stack_->setContentsMargins(Spacing::noMargins);
    PrimaryButtonOptions face;
    face.radius = options.radius;
    face.sendsRequest = true;
    // Copied rather than moved, because the titled button takes the callback afterwards.
    if (options.pressableWhileLoading)
        face.onPressed = options.onPressed;
    busy_ = new PrimaryButton(face, this);
    face.title = options.title;
    face.onPressed = std::move(options.onPressed);
    button_ = new PrimaryButton(face, this);
    button_->setAccessibleName(options.title);
    // The busy face has no title to show, so its name has to be given here.
    busy_->setAccessibleName(options.title);
    auto* row = new QHBoxLayout(busy_);
    row->setContentsMargins(Spacing::noMargins);
    row->addWidget(new LoadingIndicator(options.indicatorSize, options.indicatorSize, busy_), 0, Qt::AlignCenter);
    // The first widget added becomes the current page, so the button starts out not loading.
    stack_->addWidget(button_);
    stack_->addWidget(busy_);
}

void SubmitButton::setLoading(bool loading)
{
    stack_->setCurrentWidget(loading ? busy_ : button_);
}

void SubmitButton::setTitle(const QString& title)
{
    button_->setTitle(title);
    button_->setAccessibleName(title);
    busy_->setAccessibleName(title);
}

bool SubmitButton::isLoading() const
{
    return stack_->currentWidget() == busy_;
}

} // namespace zendor

#include "moc_submit_button.cpp"
