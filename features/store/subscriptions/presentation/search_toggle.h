#pragma once

#include "features/store/subscriptions/presentation/subscription_controller.h"

#include <QWidget>

class QHBoxLayout;
class QLineEdit;

namespace zendor {
class IconButton;
} // namespace zendor

namespace zendor::store {

// An app bar's search: the field, shown while the controller's search flag is open, and the
// search icon that opens and closes it. The field keeps its text while closed.
class SearchToggle : public QWidget {
    Q_OBJECT
public:
    SearchToggle(std::shared_ptr<SubscriptionController> controller, QLineEdit* field, QWidget* parent = nullptr);

    // Puts a widget between the field and the icon.
    void addBeforeButton(QWidget* widget);
    [[nodiscard]] IconButton* button() const { return button_; }
    [[nodiscard]] QLineEdit* field() const { return field_; }

private:
    void show(bool open);

    std::shared_ptr<SubscriptionController> controller_;
    QLineEdit* field_;
    IconButton* button_;
    QHBoxLayout* row_;
    bool open_ = false;
};

} // namespace zendor::store
