#pragma once

#include "features/store/receipt/domain/receipt_entity.h"

#include <QWidget>

namespace zendor {
class TextLabel;
} // namespace zendor

namespace zendor::store {

// One transaction: its date and description, and the amount on a badge, green for a credit.
class ReceiptRow : public QWidget {
    Q_OBJECT
public:
    explicit ReceiptRow(const ReceiptListDataEntity& receipt, QWidget* parent = nullptr);

    // The placeholder the skeleton is drawn from: a credit with sample texts.
    static ReceiptListDataEntity sample();

    TextLabel* dateLabel() const { return date_; }
    TextLabel* descriptionLabel() const { return description_; }
    TextLabel* amountLabel() const { return amount_; }
    QWidget* badge() const { return badge_; }

private:
    TextLabel* date_;
    TextLabel* description_;
    TextLabel* amount_;
    QWidget* badge_;
};

} // namespace zendor::store
