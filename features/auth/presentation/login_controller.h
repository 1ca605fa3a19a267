#pragma once

#include "core/base/guarded_task.h"
#include "core/base/service_locator.h"
#include "core/base/state_holder.h"
#include "core/base/widget_clock.h"
#include "features/auth/domain/login_use_case.h"
#include "features/auth/domain/verify_use_case.h"
#include "features/auth/presentation/login_state.h"
#include "features/question_bank/api/domain/question_package_entity.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace zendor::auth {

// Starts installing a package granted at sign-up; the sign-in does not wait for it.
using GrantedPackageInstall = std::function<QCoro::Task<void>(question_bank::TestPackageEntity package)>;

// Sign-in: asks for a code, verifies it, and counts down the resend wait.
class LoginController : public Controller<LoginControllerState> {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds kResendWait{120};

    struct Options {
        WidgetClock* clock = nullptr;
        // The installation of a granted package; none installs nothing and logs the grant.
        GrantedPackageInstall installGrantedPackage;
    };

    // AppPreferences is looked up in locator when a sign-in is stored.
    LoginController(LoginUseCase& loginUseCase, VerifyUseCase& verifyUseCase, ServiceLocator& locator, Options options);
    ~LoginController() override;

    bool isLoading() const { return state().is<LoginStates::loading>(); }
    bool isTimerStopped() const { return isTimerStopped_; }
    // The answer of an onResponse state; none for the other cases.
    std::optional<DataSuccess<LoginPayload>> data() const;

    // Asks the server to send a code to phone (as typed). With emitStates false the outcome
    // leaves the state untouched.
    GuardedTask<void> login(QString phone, bool emitStates = true);
    // Checks code for phone (both as typed) and stores the sign-in. Ignored while one runs.
    GuardedTask<void> verify(QString phone, QString code);

    // Whether the last stored sign-in reached the credential store: false when it holds only
    // until the application closes.
    bool signInOutlivesThisRun() const { return signInOutlivesThisRun_; }

    void startResendTimer();
    void stopResendTimer() { isTimerStopped_ = true; }

private:
    // Throws AppException, writing nothing, when the answer lacks a token.
    void storeSignIn(const QString& phone, const VerifyEntity& data);
    void startGrantedPackageInstall(question_bank::TestPackageEntity package);
    void tick();

    LoginUseCase& loginUseCase_;
    VerifyUseCase& verifyUseCase_;
    ServiceLocator& locator_;
    WidgetClock& clock_;
    GrantedPackageInstall installGrantedPackage_;
    bool isTimerStopped_ = false;
    bool verifying_ = false;
    bool requestingCode_ = false;
    bool signInOutlivesThisRun_ = true;
    std::chrono::milliseconds deadline_{0};
    std::unique_ptr<WidgetTimer> tickTimer_;
};

} // namespace zendor::auth
