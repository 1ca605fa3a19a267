#pragma once

#include "features/auth/presentation/login_controller.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace zendor {
class AppTextField;
class AppUtil;
class SubmitButton;
class TextLabel;
} // namespace zendor

namespace zendor::auth {

// "/verifyPage": the code sent to the number typed on the login page, the resend countdown
// and "ثبت کد فعال سازی".
class VerifyPage : public QWidget {
    Q_OBJECT
public:
    VerifyPage(std::shared_ptr<LoginController> controller, QString phone, std::shared_ptr<AppUtil> appUtil,
               QWidget* parent = nullptr);
    // Leaving the screen ends the countdown at its next tick.
    ~VerifyPage() override;

    AppTextField* codeField() const { return code_; }
    SubmitButton* submitButton() const { return submit_; }
    // The countdown text while it runs; hidden once the retry button shows.
    TextLabel* countdownLabel() const { return countdown_; }
    QWidget* retryButton() const { return retry_; }

    // 120 → "02:00", 75 → "01:15".
    static QString countdownText(int seconds);

private:
    void closePage();
    void listenForSmsCode();
    void showCountdown(int seconds);
    void resend();
    void submit();
    void onState(const LoginControllerState& state);
    void takeTheNextCode();

    std::shared_ptr<LoginController> controller_;
    QString phone_;
    std::shared_ptr<AppUtil> appUtil_;
    AppTextField* code_;
    TextLabel* countdown_;
    QWidget* retry_;
    SubmitButton* submit_;
};

} // namespace zendor::auth
