#pragma once

#include "core/widget/text_label.h"
#include "features/store/api/domain/cart_entities.h"

#include <QWidget>

namespace zendor::store {

// "12,000 تومان" from whole toman; a missing amount counts as 0.
QString cartPriceText(std::optional<qint64> toman);
// The category chain root first, the text, or the empty text.
QString cartDescriptionText(const std::optional<CartItemDescription>& description);

// A price that no longer holds: drawn with a line through it.
class StruckTextLabel : public TextLabel {
    Q_OBJECT
public:
    using TextLabel::TextLabel;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The type's label on the ribbon at a row's start corner, turned a quarter turn.
class CartSticker : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSize = 70;

    explicit CartSticker(std::optional<BuyItemType> type, QWidget* parent = nullptr);

    QString label() const;
    QSize sizeHint() const override { return {kSize, kSize}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<BuyItemType> type_;
};

// One cart row: sticker, title, price (struck through and followed by the discounted one while
// a coupon applies) and description.
class CartRow : public QWidget {
    Q_OBJECT
public:
    explicit CartRow(const CartItemEntity& item, QWidget* parent = nullptr);
};

} // namespace zendor::store
