#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QStackedLayout;

namespace zendor {
class LoadingIndicator;
class TextLabel;
} // namespace zendor

namespace zendor::store {

// The cart's summary: "جمع کل" with the total (struck through before the payable amount while
// a coupon applies), the coupon control and "پرداخت مبلغ".
class CartFooter : public QWidget {
    Q_OBJECT
public:
    enum class CouponControl { button, loading, removeLink };

    struct Actions {
        std::function<void()> openCoupon;
        std::function<void()> removeCoupon;
        std::function<void()> pay;
    };

    explicit CartFooter(Actions actions, QWidget* parent = nullptr);

    // Whole toman; payable only while a coupon applies. Without an order both buttons are off.
    void showAmounts(qint64 total, std::optional<qint64> payable, bool hasOrder);
    void showCouponControl(CouponControl control);
    // While a payment sheet's opening lasts the pay button stays off.
    void setPaying(bool paying);

    QString totalText() const;
    QString payableText() const;
    CouponControl couponControl() const { return control_; }
    QAbstractButton* couponButton() const { return couponButton_; }
    QAbstractButton* removeCouponLink() const { return removeLink_; }
    QAbstractButton* payButton() const { return payButton_; }

private:
    TextLabel* total_;
    TextLabel* struckTotal_;
    TextLabel* payable_;
    QStackedLayout* couponStack_;
    QAbstractButton* couponButton_;
    LoadingIndicator* couponLoading_;
    QAbstractButton* removeLink_;
    QAbstractButton* payButton_;
    CouponControl control_ = CouponControl::button;
    bool hasOrder_ = false;
    bool paying_ = false;
};

} // namespace zendor::store
