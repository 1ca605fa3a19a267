#pragma once

#include "core/app/deep_links/purchase_type.h"

#include <QWidget>

#include <optional>

class QAbstractButton;

namespace zendor {
class TextLabel;
} // namespace zendor

namespace zendor::store {

// How a gateway payment ended, with the way on to what was bought or back home.
// Each button clears the whole stack to its route.
class PurchaseResultPage : public QWidget {
    Q_OBJECT
public:
    PurchaseResultPage(std::optional<bool> success, std::optional<PurchaseType> type, QWidget* parent = nullptr);

    TextLabel* message() const { return message_; }
    QList<QAbstractButton*> buttons() const { return buttons_; }

private:
    void addButton(const QString& title, const QString& route);

    TextLabel* message_;
    QList<QAbstractButton*> buttons_;
};

} // namespace zendor::store
