/*
 * Shows or hides a search field beside an icon button, following the controller's state. A click
 * does not touch the field: it asks the controller for the opposite of open_, and the
 * toggleSearchBar status that comes back reaches show(), which updates the field and open_.
 */
#include "features/store/subscriptions/presentation/search_toggle.h"

#include "core/widget/icon_button.h"
#include "core/widget/screen_size.h"
#include "core/widget/theme/app_spacing.h"
#include "features/store/subscriptions/presentation/subscription_texts.h"

#include <QHBoxLayout>
#include <QLineEdit>

namespace zendor::store {

SearchToggle::SearchToggle(std::shared_ptr<SubscriptionController> controller, QLineEdit* field, QWidget* parent)
    : QWidget(parent),
      controller_(std::move(controller)),
      field_(field),
      button_(new IconButton(
          QStringLiteral("assets/images/ic_search.svg"), [](const AppColors& c) { return c.text; }, QSize(20, 20),
          this)),
      row_(new QHBoxLayout(this))
{
    row_->setContentsMargins(Spacing::noMargins);
    row_->setSpacing(Spacing::px4);
    // The field arrives without a parent from MySubscriptionPage; from here on this widget owns it
    // and deletes it with itself.
    field_->setParent(this);
    field_->setPlaceholderText(subscription_texts::searchHint);
    field_->setAccessibleName(subscription_texts::searchHint);
    field_->setMinimumWidth(static_cast<int>(ScreenSize::width() / 2.5));
    field_->hide();
    row_->addWidget(field_, 1);
    button_->setObjectName(QStringLiteral("searchToggle"));
    button_->setAccessibleName(subscription_texts::searchButton);
    button_->setFixedSize(40, 40);
    row_->addWidget(button_);
    connect(button_, &QAbstractButton::clicked, this, [this] { controller_->toggleSearchBar(!open_); });
    controller_->listenWhen(this, whenStatus(SubscriptionStateStatus::toggleSearchBar),
                            [this](const SubscriptionState& state) { show(state.toggleSearchBar.value_or(false)); });
}

void SearchToggle::addBeforeButton(QWidget* widget)
{
    // Inserting at the button's index moves the button one place on: with the field at 0 and the
    // button at 1, the widget gets 1 and the button 2. A further widget lands after the earlier
    // ones.
    row_->insertWidget(row_->indexOf(button_), widget);
}

void SearchToggle::show(bool open)
{
    // The next click negates this value, so it has to follow the controller's flag.
    open_ = open;
    field_->setVisible(open);
    if (open)
        field_->setFocus();
}

} // namespace zendor::store

#include "moc_search_toggle.cpp"
