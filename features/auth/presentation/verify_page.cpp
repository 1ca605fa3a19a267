/*
 * Takes the code sent to a phone number and finishes the sign-in. The constructor builds the page,
 * subscribes to the controller and then starts the resend countdown, which the destructor stops.
 * submit hands a code of the right length to the controller's verify, while resend asks for a new
 * code without hearing the outcome. onState handles the rest: ticks update the countdown, an
 * answer replaces the open pages with home, and a failure shows a message and returns to the code
 * field.
 */
#include "features/auth/presentation/verify_page.h"

#include "core/app/navigation/app_navigator.h"
#include "core/app/navigation/core_routes.h"
#include "core/base/detached_task.h"
#include "core/utils/digits.h"
#include "core/widget/app_text_field.h"
#include "core/widget/app_util.h"
#include "core/widget/asset_picture.h"
#include "core/widget/content_over_picture.h"
#include "core/widget/dialog_helper.h"
#include "core/widget/retry_button.h"
#include "core/widget/submit_button.h"
#include "core/widget/svg_icon.h"
#include "core/widget/tap_area.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"
#include "features/auth/api/routes.h"
#include "features/auth/auth_log.h"
#include "features/auth/domain/phone_number.h"
#include "features/auth/presentation/login_page.h"
#include "features/auth/presentation/sign_in_texts.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zendor::auth {
namespace {

// 120, taken from the constant the controller counts from, so the first text agrees with the ticks
// that follow.
constexpr int kInitialSeconds = static_cast<int>(LoginController::kResendWait.count());

TextLabel* centredText(const QString& text, TextLabel::StylePicker style, QWidget* parent)
{
    auto* label = new TextLabel(text, std::move(style), parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

// The number inside the right-to-left line, bold and underlined, its digits left to right.
TextLabel* numberText(const QString& phone, QWidget* parent)
{
    // U+2066 and U+2069 open and close a left-to-right isolate, which keeps the number from being
    // reordered with the Persian text around it.
    auto* label = new TextLabel(
        QChar(0x2066) + phone + QChar(0x2069), [](const AppTextStyles& s) { return boldTextStyle(s.px16); }, parent);
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    return label;
}

} // namespace

VerifyPage::VerifyPage(std::shared_ptr<LoginController> controller, QString phone, std::shared_ptr<AppUtil> appUtil,
                       QWidget* parent)
    : QWidget(parent), controller_(std::move(controller)), phone_(std::move(phone)), appUtil_(std::move(appUtil))
{
    setObjectName(QStringLiteral("verifyPage"));
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Spacing::none, Spacing::none, Spacing::none, Spacing::px24);
    column->setSpacing(Spacing::px16);

    auto* header = new QWidget(this);
    header->setFixedHeight(150);
    QWidget* headerContent = contentOverPicture(header, QStringLiteral("assets/images/splash.png"));
    auto* headerColumn = new QVBoxLayout(headerContent);
    headerColumn->setContentsMargins(Spacing::px8, Spacing::px8, Spacing::px8, Spacing::none);
    auto* back = new TapArea([this] { closePage(); }, headerContent);
    back->setObjectName(QStringLiteral("editNumberButton"));
    auto* backRow = new QHBoxLayout(back);
    backRow->setContentsMargins(Spacing::px8, Spacing::px4, Spacing::px8, Spacing::px4);
    auto* backIcon = new SvgIcon(
        QStringLiteral("assets/images/ic_arrow_back.svg"), [](const AppColors& c) { return c.text; }, QSize(22, 22),
        back);
    backRow->addWidget(backIcon);
    backRow->addWidget(new TextLabel(
        sign_in_texts::editNumber, [](const AppTextStyles& s) { return s.px14; }, back));
    headerColumn->addWidget(back, 0, Qt::AlignLeading | Qt::AlignTop);
    headerColumn->addStretch(1);
    column->addWidget(header);

    auto* body = new QWidget(this);
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(Spacing::px32, Spacing::none, Spacing::px32, Spacing::none);
    bodyColumn->setSpacing(Spacing::px16);
    bodyColumn->addWidget(
        new AssetPicture(QStringLiteral("assets/images/ic_logo.svg"), AssetPicture::Fit::contain, QSize(96, 96), body),
        0, Qt::AlignHCenter);
    bodyColumn->addWidget(centredText(
        sign_in_texts::codeSentBefore, [](const AppTextStyles& s) { return s.px16; }, body));
    // With no spacing and a stretch at both ends, the number and the words after it read as one
    // centred phrase.
    auto* numberLine = new QWidget(body);
    auto* numberRow = new QHBoxLayout(numberLine);
    numberRow->setContentsMargins(Spacing::noMargins);
    numberRow->setSpacing(Spacing::none);
    numberRow->addStretch(1);
    numberRow->addWidget(numberText(phone_, numberLine));
    numberRow->addWidget(new TextLabel(
        sign_in_texts::codeSentAfter, [](const AppTextStyles& s) { return s.px16; }, numberLine));
    numberRow->addStretch(1);
    bodyColumn->addWidget(numberLine);

    AppTextFieldOptions field;
    field.keyboardType = KeyboardType::number;
    field.label = sign_in_texts::codeLabel;
    // The same constant isValidVerificationCode compares with, so the field limit and the check
    // change together.
    field.maxLength = kVerificationCodeLength;
    field.prefixIconAsset = QStringLiteral("assets/images/ic_code.svg");
    field.onEditingComplete = [this] { submit(); };
    field.autofocus = true;
    code_ = new AppTextField(field, body);
    if (auto* line = qobject_cast<QLineEdit*>(code_->editor()))
        line->setAlignment(Qt::AlignCenter);
    bodyColumn->addWidget(code_);

    countdown_ = centredText(
        QString(), [](const AppTextStyles& s) { return s.px15; }, body);
    countdown_->setObjectName(QStringLiteral("resendCountdown"));
    bodyColumn->addWidget(countdown_);
    retry_ = new RetryButton([this] { resend(); }, body);
    bodyColumn->addWidget(retry_, 0, Qt::AlignHCenter);
    // The controller's first tick comes a second after the start, so the page sets the opening
    // text, 02:00, itself.
    showCountdown(kInitialSeconds);

    bodyColumn->addWidget(centredText(
        sign_in_texts::wrongNumberHint, [](const AppTextStyles& s) { return s.px14; }, body));
    submit_ = new SubmitButton({.title = sign_in_texts::verifyButton, .onPressed = [this] { submit(); }}, body);
    bodyColumn->addWidget(submit_);
    column->addWidget(body);
    column->addStretch(1);

    // Subscribes before the timer is started below, so the page is listening by the first tick.
    controller_->listen(this, [this](const LoginControllerState& state) { onState(state); });
    listenForSmsCode();
    controller_->startResendTimer();
}

VerifyPage::~VerifyPage()
{
    // Sets the flag the controller looks at on its next tick, so the countdown does not go on
    // emitting after the page is gone.
    controller_->stopResendTimer();
}

void VerifyPage::closePage()
{
    // Without a navigator the tap does nothing.
    if (AppNavigator* navigator = AppNavigator::of(this))
        navigator->closePage(this);
}

QString VerifyPage::countdownText(int seconds)
{
    // Pads with zeros to two digits: 75 seconds become 01:15 and 5 become 00:05.
    const auto twoDigits = [](int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    return twoDigits(seconds / 60) + QLatin1Char(':') + twoDigits(seconds % 60);
}

void VerifyPage::listenForSmsCode()
{
    // The desktop has no SMS code retrieval: the user types the code.
    qCInfo(lcAuth) << "SMS Failure:";
}

void VerifyPage::showCountdown(int seconds)
{
    // The countdown and the retry button take turns: above zero the text shows, and at zero the
    // button replaces it.
    const bool waiting = seconds > 0;
    countdown_->setVisible(waiting);
    retry_->setVisible(!waiting);
    if (waiting)
        countdown_->setText(sign_in_texts::pleaseWait + QLatin1Char('\n') + countdownText(seconds));
}

void VerifyPage::resend()
{
    // The new countdown shows at once, so the button cannot ask for a second code before its first tick.
    showCountdown(kInitialSeconds);
    code_->setText(QString());
    // emitStates is false because onState would take an onResponse from this request for a
    // finished sign-in and open home. It also means a failed resend shows no message here.
    startDetached(controller_->login(phone_, false));
    // The full wait starts with the request, not with its answer.
    controller_->startResendTimer();
}

void VerifyPage::submit()
{
    // The field keeps what was typed; only the copy passed on has Latin digits.
    const QString code = toLatinDigits(code_->text());
    if (!isValidVerificationCode(code)) {
        appUtil_->showSnackBar(this, sign_in_texts::invalidCode);
        return;
    }
    // Reached only with a code of the right length, so after a refusal above the focus stays where
    // it was.
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    // phone_ goes along in its local form; the controller adds the 98 prefix for the request.
    startDetached(controller_->verify(phone_, code));
}

// Back in the field with the refused code selected, so the next one typed replaces it.
void VerifyPage::takeTheNextCode()
{
    code_->setFocus(Qt::OtherFocusReason);
    if (auto* line = qobject_cast<QLineEdit*>(code_->editor()))
        line->selectAll();
}

void VerifyPage::onState(const LoginControllerState& state)
{
    if (const auto* timer = state.as<LoginStates::timer>()) {
        // Despite its name the member holds whole seconds, as showCountdown expects. Returning
        // here keeps a tick from reaching setLoading and ending the busy look of a running
        // verification.
        showCountdown(timer->milliseconds);
        return;
    }
    submit_->setLoading(state.is<LoginStates::loading>());
    if (state.is<LoginStates::onResponse>()) {
        AppNavigator* navigator = AppNavigator::of(this);
        if (!navigator)
            return;
        // Read before navigating, because the next call removes this page from the stack and its
        // members should not be relied on afterwards.
        const bool kept = controller_->signInOutlivesThisRun();
        navigator->pushNamedAndRemoveUntil(routes::home, noRouteStays);
        if (!kept) {
            // The dialog and its closing action are tied to the navigator, which remains, and not
            // to this page.
            DialogHelper(navigator).openAppDialog({closingDialogAction(navigator, sign_in_texts::understood)},
                                                  sign_in_texts::signInForThisRunOnly,
                                                  sign_in_texts::signInForThisRunOnlyTitle, {.type = DialogType::info});
        }
    } else if (const auto* failed = state.as<LoginStates::onError>()) {
        appUtil_->showFailureMessage(this, failed->error.error());
        takeTheNextCode();
    }
}

} // namespace zendor::auth

#include "moc_verify_page.cpp"
