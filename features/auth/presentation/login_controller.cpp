/*
 * Runs the two sign-in requests and the resend countdown, and publishes their progress as states
 * the pages listen to. login and verify both go through controllerRequest, giving it a busy
 * condition, a first state, the request and one handler per outcome. A verified answer passes
 * through storeSignIn before its onResponse state goes out, and may start a package installation
 * in the background. The countdown emits into the same state, which is why running requests also
 * have flags of their own.
 */
#include "features/auth/presentation/login_controller.h"

#include "core/app/controller_request.h"
#include "core/app/package_info.h"
#include "core/base/detached_task.h"
#include "core/base/guarded_zone.h"
#include "core/storage/account_storage.h"
#include "core/storage/app_preferences.h"
#include "core/utils/digits.h"
#include "features/auth/auth_log.h"
#include "features/auth/domain/device_description.h"
#include "features/auth/domain/phone_number.h"

namespace zendor::auth {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// Expects Latin digits in phone and code. The phone is still in its local form and gets the 98
// prefix here.
VerifyParams verifyParams(const QString& phone, const QString& code, AppPreferences& preferences)
{
    const PackageInfo package = PackageInfo::current();
    const DeviceDescription device = DeviceDescription::current();
    VerifyParams params;
    params.code = code;
    params.phone = internationalPhoneNumber(phone);
    params.deviceId = device.deviceId;
    params.operatingSystem = device.operatingSystem;
    params.deviceBrand = device.deviceBrand;
    // No model is gathered, so the body carries device_model as null.
    params.deviceModel = std::nullopt;
    params.operatingSystemVersion = device.operatingSystemVersion;
    params.versionName = package.versionName;
    params.versionCode = package.buildNumber;
    params.fcmToken = preferences.firebaseToken();
    return params;
}

// A token that is present but empty counts as missing.
bool hasText(const std::optional<QString>& text)
{
    return text && !text->isEmpty();
}

} // namespace

// The use cases, the locator and a given clock are held by reference and must outlive the
// controller. Without a clock the system one is used.
LoginController::LoginController(LoginUseCase& loginUseCase, VerifyUseCase& verifyUseCase, ServiceLocator& locator,
                                 Options options)
    : Controller(LoginStates::initial{}),
      loginUseCase_(loginUseCase),
      verifyUseCase_(verifyUseCase),
      locator_(locator),
      clock_(options.clock ? *options.clock : WidgetClock::system()),
      installGrantedPackage_(std::move(options.installGrantedPackage))
{
}

LoginController::~LoginController() = default;

std::optional<DataSuccess<LoginPayload>> LoginController::data() const
{
    if (const auto* response = state().as<LoginStates::onResponse>())
        return response->response;
    return std::nullopt;
}

GuardedTask<void> LoginController::login(QString phone, bool emitStates)
{
    using Next = std::optional<LoginControllerState>;
    // Digits are converted first, so a number typed in Persian digits also goes out in Latin ones.
    const LoginParams params{internationalPhoneNumber(toLatinDigits(phone))};
    // A resend leaves the state as it is, so the state alone cannot tell that a request runs.
    return controllerRequest(
        *this, isLoading() || requestingCode_, emitStates ? Next(LoginStates::loading{}) : std::nullopt,
        [this, params] {
            // Set for a resend too, and cleared in both outcome handlers before they decide
            // whether to emit.
            requestingCode_ = true;
            return loginUseCase_.call(params);
        },
        [this, emitStates](const DataSuccess<Json>& answer) -> Next {
            requestingCode_ = false;
            if (!emitStates)
                return std::nullopt;
            return LoginStates::onResponse{DataSuccess<LoginPayload>(LoginPayload(answer.data()))};
        },
        [this, emitStates](const DataFailed& failure) -> Next {
            requestingCode_ = false;
            if (!emitStates)
                return std::nullopt;
            return LoginStates::onError{failure};
        });
}

GuardedTask<void> LoginController::verify(QString phone, QString code)
{
    // The countdown replaces the loading state every second, so the state alone cannot
    // tell that a verification is running.
    return controllerRequest(
        *this, isLoading() || verifying_, LoginStates::loading{},
        [this, latinPhone = toLatinDigits(phone), latinCode = toLatinDigits(code)] {
            verifying_ = true;
            const std::shared_ptr<AppPreferences> preferences = locator_.get<AppPreferences>();
            return verifyUseCase_.call(verifyParams(latinPhone, latinCode, *preferences));
        },
        [this, latinPhone = toLatinDigits(phone)](const DataSuccess<VerifyEntity>& answer) -> LoginControllerState {
            // Stored before onResponse is returned, so a listener reacting to that state finds the
            // sign-in written and signInOutlivesThisRun() up to date.
            storeSignIn(latinPhone, answer.data());
            verifying_ = false;
            return LoginStates::onResponse{DataSuccess<LoginPayload>(LoginPayload(answer.data()))};
        },
        [this](const DataFailed& failure) -> LoginControllerState {
            verifying_ = false;
            return LoginStates::onError{failure};
        });
}

void LoginController::storeSignIn(const QString& phone, const VerifyEntity& data)
{
    // Both tokens are checked ahead of the first write, so a refused answer leaves an earlier
    // stored sign-in as it was.
    if (!hasText(data.access) || !hasText(data.refresh)) {
        qCWarning(lcAuth) << "The verify answer carries no tokens; nothing is stored";
        throw AppException();
    }
    const std::shared_ptr<AppPreferences> preferences = locator_.get<AppPreferences>();
    // An absent flag leaves the stored value alone, whereas false is written.
    if (data.created)
        preferences->setNewUser(*data.created);
    preferences->setAccessToken(data.access);
    preferences->setRefreshToken(data.refresh);
    preferences->setLoggedIn();
    // Asked after the writes above, since the answer concerns the tokens just handed over.
    signInOutlivesThisRun_ = preferences->tokensPersist();
    if (!signInOutlivesThisRun_)
        qCWarning(lcAuth) << "The credential store did not keep the tokens: the sign-in holds for this run only";
    // Before anything is installed: the granted package goes to this account's question bank.
    if (locator_.isRegistered<AccountStorage>())
        locator_.get<AccountStorage>()->signIn(phone);
    if (data.quizPackage)
        startGrantedPackageInstall(*data.quizPackage);
}

void LoginController::startGrantedPackageInstall(question_bank::TestPackageEntity package)
{
    // Has to come first, because the warning in the next check dereferences the id.
    if (!package.id) {
        qCWarning(lcAuth) << "A granted package without an id is not installed";
        return;
    }
    if (!installGrantedPackage_) {
        qCWarning(lcAuth) << "No package installation is wired; package" << *package.id << "is not installed";
        return;
    }
    // Runs apart from the sign-in: a failure ends in the log and undoes nothing already stored.
    startDetached(installGrantedPackage_(std::move(package)), [](const std::exception_ptr& error) {
        qCWarning(lcAuth).noquote() << "The granted package could not be installed:" << errorText(error);
    });
}

void LoginController::startResendTimer()
{
    // The deadline is fixed once and each tick measures against it, so late ticks do not add up.
    deadline_ = clock_.now() + kResendWait;
    tickTimer_ = clock_.startOneShot(seconds(1), [this] { tick(); });
}

void LoginController::tick()
{
    // stopResendTimer only sets the flag. The tick already scheduled arrives here and ends the
    // chain without emitting.
    if (isTimerStopped_) {
        tickTimer_.reset();
        return;
    }
    const milliseconds left = std::max(milliseconds(0), deadline_ - clock_.now());
    // Rounds up, so 0 appears only once the deadline is reached. With 118970 ms left, (118970 +
    // 999) / 1000 gives 119, and the next tick is due in 118970 - 118000 = 970 ms, which makes up
    // for this one being 30 ms late.
    const int remaining = static_cast<int>((left.count() + 999) / 1000);
    emitState(LoginStates::timer{remaining});
    if (remaining == 0) {
        tickTimer_.reset();
        return;
    }
    // The next tick falls where the remaining time crosses the next whole second.
    tickTimer_ = clock_.startOneShot(left - seconds(remaining - 1), [this] { tick(); });
}

} // namespace zendor::auth

#include "moc_login_controller.cpp"
