/*
 * Shows a bottom sheet for typing a coupon code and hands the code to a callback. Finishing the
 * edit in the field and pressing the button both end in confirm(), which reports the code before
 * it closes the sheet. The widget doesn't know its route: it only holds a close callback, which
 * showCouponCodeSheet ties to the route.
 */
#include "features/store/cart/presentation/coupon_code_sheet.h"

#include "core/widget/app_bottom_sheet.h"
#include "core/widget/app_text_field.h"
#include "core/widget/primary_button.h"
#include "core/widget/theme/app_spacing.h"
#include "features/store/cart/presentation/cart_texts.h"

#include <QPointer>
#include <QVBoxLayout>

namespace zendor::store {

CouponCodeSheet::CouponCodeSheet(std::function<void(const QString&)> onCode, std::function<void()> close,
                                 QWidget* parent)
    : QWidget(parent), onCode_(std::move(onCode)), close_(std::move(close))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Spacing::px16, Spacing::px8, Spacing::px16, Spacing::px16);
    layout->setSpacing(Spacing::px12);
    AppTextFieldOptions fieldOptions;
    fieldOptions.label = cart_texts::couponCode;
    fieldOptions.prefixIconAsset = QStringLiteral("assets/images/ic_discount_code.svg");
    fieldOptions.autofocus = true;
    fieldOptions.onEditingComplete = [this] { confirm(); };
    field_ = new AppTextField(fieldOptions);
    field_->setAccessibleName(cart_texts::couponCode);
    layout->addWidget(field_);
    PrimaryButtonOptions buttonOptions;
    buttonOptions.title = cart_texts::confirm;
    buttonOptions.onPressed = [this] { confirm(); };
    buttonOptions.sendsRequest = true;
    confirm_ = new PrimaryButton(buttonOptions);
    confirm_->setAccessibleName(cart_texts::confirm);
    layout->addWidget(confirm_);
}

void CouponCodeSheet::confirm()
{
    const QString code = field_->text();
    // Trimming serves only this test: " AB " is passed on with its spaces, while "  " is not
    // passed on at all.
    if (!code.trimmed().isEmpty() && onCode_)
        onCode_(code);
    if (close_)
        close_();
}

void showCouponCodeSheet(QWidget* context, std::function<void(const QString&)> onCode)
{
    // The close callback is needed before the route exists, so it shares this holder, which is
    // filled once the sheet is shown. While the pointer is null, before that or after the route is
    // deleted, closing does nothing.
    auto route = std::make_shared<QPointer<BottomSheetRoute>>();
    auto* sheet = new CouponCodeSheet(std::move(onCode), [route] {
        if (*route)
            (*route)->close();
    });
    AppBottomSheet description;
    description.child = sheet;
    description.context = context;
    *route = showAppBottomSheet(description);
}

} // namespace zendor::store

#include "moc_coupon_code_sheet.cpp"
