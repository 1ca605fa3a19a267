/*
 * Declares the page that takes a phone number and starts the code request. submit only starts the
 * work; its outcome arrives later in onState.
 */
#pragma once

#include "features/auth/presentation/login_controller.h"

#include <QWidget>

#include <memory>

namespace zendor {
class AppTextField;
class AppUtil;
class SubmitButton;
} // namespace zendor

namespace zendor::auth {

// "/loginPage": the phone number, and "ورود" to ask for a code.
class LoginPage : public QWidget {
    Q_OBJECT
public:
    LoginPage(std::shared_ptr<LoginController> controller, std::shared_ptr<AppUtil> appUtil, QWidget* parent = nullptr);

    AppTextField* phoneField() const { return phone_; }
    SubmitButton* submitButton() const { return submit_; }

private:
    void submit();
    void onState(const LoginControllerState& state);

    std::shared_ptr<LoginController> controller_;
    std::shared_ptr<AppUtil> appUtil_;
    // Both widgets are created with a Qt parent, which deletes them.
    AppTextField* phone_;
    SubmitButton* submit_;
    // Written by submit and read by onState when the answer comes.
    QString sentPhone_;
};

} // namespace zendor::auth
