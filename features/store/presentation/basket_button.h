#pragma once

#include "features/store/domain/cart_count.h"

#include <QWidget>

#include <functional>

class QLabel;

namespace zendor {

class IconButton;

// The app bar's basket ("سبد خرید") with the cart's row count as a red badge, hidden while the
// count says so.
class BasketButton : public QWidget {
    Q_OBJECT
public:
    BasketButton(std::function<void()> onTap, QWidget* parent = nullptr);

    void showCount(const CartCount& count);

    [[nodiscard]] IconButton* button() const { return button_; }
    [[nodiscard]] QLabel* badge() const { return badge_; }

private:
    IconButton* button_;
    QLabel* badge_;
};

} // namespace zendor
