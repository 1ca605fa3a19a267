/*
 * Shows the start animation and decides where the application goes next. The constructor builds
 * the widgets, listens to the controller, starts the logo and then either asks for the
 * force-update answer or, offline, sets a timer that leaves at once. An answer, or a failure
 * without one, starts polling until the logo is done or its deadline has passed; a failure with an
 * error answer shows the retry button instead. All ways to the start route meet in
 * navigateToStartRoute, where navigated_ and askingAboutTheStore_ prevent a second departure or a
 * second question.
 */
#include "features/home/presentation/splash_page.h"

#include "core/app/navigation/app_navigator.h"
#include "core/app/navigation/core_routes.h"
#include "core/app/package_info.h"
#include "core/base/detached_task.h"
#include "core/base/service_locator.h"
#include "core/network/connectivity_service.h"
#include "core/storage/app_preferences.h"
#include "core/widget/content_over_picture.h"
#include "core/widget/dialog_helper.h"
#include "core/widget/lottie_view.h"
#include "core/widget/retry_button.h"
#include "core/widget/set_aside_files_notice.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"
#include "features/home/api/routes.h"
#include "features/home/home_log.h"
#include "features/home/presentation/start_sign_in_texts.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPropertyAnimation>
#include <QVBoxLayout>

namespace zendor::home {
namespace {

inline const QString kSplashBackground = QStringLiteral("assets/images/splash.png");
constexpr QSize kLogoSize{220, 220};
constexpr int kSloganShift = 50;

bool sharedConnectivityIsOnline()
{
    return ConnectivityService::instance().isOnline();
}

TextLabel* sloganText(const QString& text, bool bold, QWidget* parent)
{
    auto* label = new TextLabel(
        text,
        [bold](const AppTextStyles& s) { return bold ? boldTextStyle(withDanaFont(s.px21)) : withDanaFont(s.px21); },
        parent);
    return label;
}

} // namespace

// Sets the preferences only. The constructor fills in the empty isOnline, and the null clock makes
// it use the system clock.
SplashPageOptions SplashPageOptions::from(ServiceLocator& locator)
{
    SplashPageOptions options;
    options.preferences = locator.get<AppPreferences>();
    return options;
}

// clock_ is initialised from options_, which works because options_ is declared before it in the
// class. A clock given in the options is held by reference and must outlive the page.
SplashPage::SplashPage(std::shared_ptr<SplashController> controller, SplashPageOptions options, QWidget* parent)
    : QWidget(parent),
      controller_(std::move(controller)),
      options_(std::move(options)),
      clock_(options_.clock ? *options_.clock : WidgetClock::system())
{
    setObjectName(QStringLiteral("splashPage"));
    if (!options_.isOnline)
        options_.isOnline = sharedConnectivityIsOnline;
    build();

    // Listening starts before the request below, so its loading state reaches onState too.
    controller_->listenWhen(this,
                            whenStatus(SplashStateStatus::loadingForceUpdate, SplashStateStatus::loadedForceUpdate,
                                       SplashStateStatus::failedForceUpdate),
                            [this](const SplashState& state) { onState(state); });

    // The fallback deadline is set first and replaced only if the animation loads. With the clock
    // at 10000 ms it is 13000; an animation of 2500 ms moves it to 12500. The signal is connected
    // before play, so an early finish is not missed.
    logoDeadline_ = clock_.now() + kLogoFallbackTime;
    connect(logo_, &LottieView::finished, this, [this] { logoAnimationCompleted_ = true; });
    if (logo_->load()) {
        logoDeadline_ = clock_.now() + logo_->duration();
        logo_->play();
    }

    if (options_.isOnline()) {
        startDetached(controller_->getForceUpdate());
    } else {
        // Offline: no request and no waiting; the start route right after the first frame.
        offlineTimer_ = clock_.startOneShot(std::chrono::milliseconds(0), [this] { navigateToStartRoute(); });
    }
    sloganTimer_ = clock_.startOneShot(kSloganDelay, [this] { startSlogans(); });
}

SplashPage::~SplashPage() = default;

void SplashPage::build()
{
    QWidget* content = contentOverPicture(this, kSplashBackground);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(Spacing::all(Spacing::px24));
    column->addStretch(1);
    logo_ = new LottieView(options_.logoAsset, kLogoSize, clock_, content);
    logo_->setFixedSize(kLogoSize);
    column->addWidget(logo_, 0, Qt::AlignHCenter);

    slogans_ = new QWidget(content);
    auto* sloganColumn = new QVBoxLayout(slogans_);
    sloganColumn->setContentsMargins(Spacing::none, Spacing::none, Spacing::none, kSloganShift);
    sloganColumn->setSpacing(Spacing::px10);
    auto* firstLine = new QWidget(slogans_);
    auto* firstRow = new QHBoxLayout(firstLine);
    firstRow->setContentsMargins(Spacing::noMargins);
    firstRow->setSpacing(Spacing::none);
    TextLabel* brand = sloganText(QStringLiteral("زندور "), true, firstLine);
    brand->setColor([](const AppColors& c) { return c.primary; });
    firstRow->addWidget(brand);
    firstRow->addWidget(sloganText(QStringLiteral("هوشمند ترین نرم افزار"), false, firstLine));
    firstRow->addStretch(1);
    sloganColumn->addWidget(firstLine);
    auto* secondLine = sloganText(QStringLiteral("تست زنی و برگزاری آزمون همراه"), false, slogans_);
    sloganColumn->addWidget(secondLine, 0, Qt::AlignTrailing);
    auto* fade = new QGraphicsOpacityEffect(slogans_);
    // Opacity zero instead of hide keeps the slogans' place in the layout, so the logo does not
    // jump when they fade in.
    fade->setOpacity(0.0);
    slogans_->setGraphicsEffect(fade);
    column->addWidget(slogans_);

    retryArea_ = new QWidget(content);
    retryArea_->setObjectName(QStringLiteral("splashRetryArea"));
    auto* retryRow = new QHBoxLayout(retryArea_);
    retryRow->setContentsMargins(Spacing::noMargins);
    auto* retry = new RetryButton([this] { startDetached(controller_->getForceUpdate()); }, retryArea_);
    retryButton_ = retry;
    retry->hide();
    retryRow->addWidget(retry, 0, Qt::AlignCenter);
    // A hidden button takes no room in a layout. Reserving its height keeps the rest of the column
    // still when it appears or goes.
    retryArea_->setMinimumHeight(retry->sizeHint().height());
    column->addWidget(retryArea_);
    column->addStretch(1);
}

void SplashPage::startSlogans()
{
    // The cast relies on build having set an opacity effect on slogans_; another kind of effect
    // there would break it.
    auto* fade = static_cast<QGraphicsOpacityEffect*>(slogans_->graphicsEffect());
    auto* animation = new QPropertyAnimation(fade, "opacity", this);
    animation->setDuration(static_cast<int>(kSloganDuration.count()));
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void SplashPage::onState(const SplashState& state)
{
    // Without an answer there is nothing to retry for: the start route, once the logo is done.
    const bool withoutAnswer = controller_->failedWithoutAnswer();
    // Runs for the loading state as well, so pressing retry hides the button until the next
    // failure.
    showRetry(state.status == SplashStateStatus::failedForceUpdate && !withoutAnswer);
    if (state.status == SplashStateStatus::failedForceUpdate && withoutAnswer) {
        startPolling();
        return;
    }
    if (state.status != SplashStateStatus::loadedForceUpdate)
        return;
    // Either number may be missing, and then nothing is compared. The comparison only feeds the
    // log: 42 offered over 41 installed writes a line, 41 over 41 does not, and polling starts in
    // both cases.
    const std::optional<int> installed = PackageInfo::current().buildNumberValue();
    const std::optional<qint64> offered = state.forceUpdate ? state.forceUpdate->appVersionCode : std::nullopt;
    if (installed && offered && *offered > *installed)
        qCInfo(lcHome) << "A newer build is offered:" << *offered << "over" << *installed;
    startPolling();
}

void SplashPage::showRetry(bool visible)
{
    retryButton_->setVisible(visible);
}

// Arms a single check 200 ms ahead; poll arms the next one while the logo is still running. If the
// deadline passes 50 ms after a check, the page therefore leaves about 150 ms later.
void SplashPage::startPolling()
{
    pollTimer_ = clock_.startOneShot(kPollInterval, [this] { poll(); });
}

void SplashPage::poll()
{
    if (logoAnimationCompleted_ || logoTimeIsOver()) {
        pollTimer_.reset();
        navigateToStartRoute();
        return;
    }
    startPolling();
}

// Lets the page go on even if the finished signal never comes, as when the animation could not be
// loaded.
bool SplashPage::logoTimeIsOver() const
{
    return clock_.now() >= logoDeadline_;
}

// Sign-in is tested before the first run, so a signed-in user skips the introduction. An
// unreadable sign-in does not count as signed in and falls through to the other two routes.
QString SplashPage::startRoute(AppPreferences& preferences)
{
    if (preferences.isLoggedIn() && preferences.signInAtStart() != AppPreferences::SignInAtStart::unreadable)
        return routes::home;
    if (preferences.firstTimeInApp())
        return routes::intro;
    return routes::login;
}

// Reached from the offline timer, from poll and after the store is read again. If the sign-in is
// still unreadable then, the question is asked once more.
void SplashPage::navigateToStartRoute()
{
    if (navigated_ || askingAboutTheStore_)
        return;
    AppPreferences& preferences = *options_.preferences;
    if (preferences.isLoggedIn() && preferences.signInAtStart() == AppPreferences::SignInAtStart::unreadable) {
        askAboutTheCredentialStore();
        return;
    }
    navigateTo(startRoute(preferences));
}

void SplashPage::navigateTo(const QString& route)
{
    AppNavigator* navigator = AppNavigator::of(this);
    if (!navigator) {
        qCWarning(lcHome) << "The splash page is not inside a navigator";
        return;
    }
    // Set only once a navigator is found, so a failed attempt does not block a later one.
    navigated_ = true;
    // Taken before the page goes with the replacement: the preferences are its options'.
    const std::shared_ptr<SetAsideFiles> setAside = options_.preferences->setAsideFiles();
    const bool signInLost = options_.preferences->signInAtStart() == AppPreferences::SignInAtStart::lost;
    navigator->pushReplacementNamed(route);
    if (signInLost) {
        namespace texts = start_sign_in_texts;
        // The dialog hangs on the navigator, not on this page, which the replacement has just
        // taken away.
        DialogHelper(navigator).openAppDialog({closingDialogAction(navigator, texts::understood)}, texts::lostMessage,
                                              texts::lostTitle, {.type = DialogType::info});
    }
    tellOfSetAsideFiles(navigator, *setAside);
}

void SplashPage::askAboutTheCredentialStore()
{
    namespace texts = start_sign_in_texts;
    // Stays set when the user chooses to sign in again; that action calls navigateTo directly,
    // past the check in navigateToStartRoute.
    askingAboutTheStore_ = true;
    // Nothing is removed: the tokens may well be there once the store answers.
    const QList<QWidget*> actions{
        closingDialogAction(this, texts::tryAgain, [this] { startDetached(readTheCredentialStoreAgain()); }),
        closingDialogAction(this, texts::signInAgain, [this] { navigateTo(routes::login); }),
    };
    DialogHelper(this).openAppDialog(actions, texts::unreadableMessage, texts::unreadableTitle, {.dismissible = false});
}

GuardedTask<void> SplashPage::readTheCredentialStoreAgain()
{
    // The local pointer keeps the preferences alive while the coroutine is suspended.
    const std::shared_ptr<AppPreferences> preferences = options_.preferences;
    auto reading = preferences->readSignInAgain();
    co_await std::move(reading);
    // Must be cleared before the next call, which would otherwise return at its first check and
    // leave the page standing.
    askingAboutTheStore_ = false;
    navigateToStartRoute();
}

} // namespace zendor::home

#include "moc_splash_page.cpp"
