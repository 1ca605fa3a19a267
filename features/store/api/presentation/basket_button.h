#pragma once

#include "features/store/api/domain/cart_count.h"

#include <QWidget>

#include <functional>

class QLabel;

namespace zendor {
class IconButton;
} // namespace zendor

namespace zendor::store {

// Every basket ("سبد خرید") of the app bars: the icon with the cart's row count as a red badge
// over its top corner, hidden while the count says so. The badge stays inside the basket's own
// rectangle, so an app bar never cuts it.
class BasketButton : public QWidget {
    Q_OBJECT
public:
    BasketButton(std::function<void()> onTap, QWidget* parent = nullptr);

    void showCount(const CartCount& count);

    [[nodiscard]] IconButton* button() const { return button_; }
    [[nodiscard]] QLabel* badge() const { return badge_; }
    // Where the icon is drawn, in this widget's coordinates.
    [[nodiscard]] QRect iconRect() const;

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeBadge();

    IconButton* button_;
    QLabel* badge_;
};

} // namespace zendor::store
