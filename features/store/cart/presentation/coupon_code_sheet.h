#pragma once

#include <QString>
#include <QWidget>

#include <functional>

namespace zendor {
class AppTextField;
class PrimaryButton;
} // namespace zendor

namespace zendor::store {

// The cart coupon sheet's content: the code field and "تایید". Confirming hands over the
// untrimmed text when it holds more than spaces, then closes the sheet in every case.
class CouponCodeSheet : public QWidget {
    Q_OBJECT
public:
    CouponCodeSheet(std::function<void(const QString&)> onCode, std::function<void()> close, QWidget* parent = nullptr);

    AppTextField* field() const { return field_; }
    PrimaryButton* confirmButton() const { return confirm_; }
    void confirm();

private:
    std::function<void(const QString&)> onCode_;
    std::function<void()> close_;
    AppTextField* field_;
    PrimaryButton* confirm_;
};

// Shows the sheet over context's page; onCode gets the confirmed code.
void showCouponCodeSheet(QWidget* context, std::function<void(const QString&)> onCode);

} // namespace zendor::store
