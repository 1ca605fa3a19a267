/*
 * Shows the phone field and the button that asks for a code. Completing the field and pressing the
 * button both lead to submit, which checks the number and starts the controller's login without
 * waiting for it. The outcome comes back through onState, which switches the button's busy look,
 * opens the verify page on an answer and shows a message on a failure.
 */
#include "features/auth/presentation/login_page.h"

#include "core/app/navigation/app_navigator.h"
#include "core/base/detached_task.h"
#include "core/base/service_locator.h"
#include "core/utils/digits.h"
#include "core/widget/app_text_field.h"
#include "core/widget/app_util.h"
#include "core/widget/asset_picture.h"
#include "core/widget/content_over_picture.h"
#include "core/widget/submit_button.h"
#include "core/widget/theme/app_spacing.h"
#include "features/auth/api/routes.h"
#include "features/auth/domain/phone_number.h"
#include "features/auth/presentation/sign_in_texts.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace zendor::auth {

LoginPage::LoginPage(std::shared_ptr<LoginController> controller, std::shared_ptr<AppUtil> appUtil, QWidget* parent)
    : QWidget(parent), controller_(std::move(controller)), appUtil_(std::move(appUtil))
{
    setObjectName(QStringLiteral("loginPage"));
    QWidget* content = contentOverPicture(this, QStringLiteral("assets/images/splash.png"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(Spacing::all(Spacing::px32));
    column->setSpacing(Spacing::px24);
    column->addStretch(1);
    column->addWidget(new AssetPicture(QStringLiteral("assets/images/ic_logo.svg"), AssetPicture::Fit::contain,
                                       QSize(120, 120), content),
                      0, Qt::AlignHCenter);

    AppTextFieldOptions field;
    field.keyboardType = KeyboardType::phone;
    field.label = sign_in_texts::phoneLabel;
    // 11 is the length of a number typed without blanks, such as 09123456789.
    field.maxLength = kPhoneNumberMaxLength;
    field.prefixIconAsset = QStringLiteral("assets/images/ic_mobile.svg");
    field.onEditingComplete = [this] { submit(); };
    field.autofocus = true;
    phone_ = new AppTextField(field, content);
    // The cast gives null for another kind of editor, which then keeps its own alignment.
    if (auto* line = qobject_cast<QLineEdit*>(phone_->editor()))
        line->setAlignment(Qt::AlignCenter);
    column->addWidget(phone_);

    submit_ = new SubmitButton({.title = sign_in_texts::loginButton, .onPressed = [this] { submit(); }}, content);
    column->addWidget(submit_);
    column->addStretch(2);

    controller_->listen(this, [this](const LoginControllerState& state) { onState(state); });
}

void LoginPage::submit()
{
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    const QString typed = phone_->text();
    // The pattern matches Latin digits only, so Persian ones are converted before the check.
    const QString phone = toLatinDigits(typed);
    if (!isValidPhoneNumber(phone)) {
        appUtil_->showSnackBar(this, sign_in_texts::invalidPhone);
        return;
    }
    // The field can be edited while the request runs, so the verify page is opened with this copy
    // and not with the field's text.
    sentPhone_ = phone;
    startDetached(controller_->login(phone));
}

void LoginPage::onState(const LoginControllerState& state)
{
    // A tick is not a loading state, so letting it through would end the busy look of a running
    // request.
    if (state.is<LoginStates::timer>())
        return;
    submit_->setLoading(state.is<LoginStates::loading>());
    if (state.is<LoginStates::onResponse>()) {
        if (AppNavigator* navigator = AppNavigator::of(this))
            navigator->pushNamed(routes::verify, sentPhone_);
    } else if (const auto* failed = state.as<LoginStates::onError>()) {
        appUtil_->showFailureMessage(this, failed->error.error());
    }
}

} // namespace zendor::auth

#include "moc_login_page.cpp"
