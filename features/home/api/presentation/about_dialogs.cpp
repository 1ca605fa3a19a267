/*
 * Builds the about and contact dialogs on one shared frame. AboutUsDialog keeps three pages in a
 * stack, for text, loading and retry, and switches between them as its controller reports states;
 * it starts the request itself while it is being constructed. ContactUsDialog loads nothing:
 * contactRows turns the settings into rows, and each row becomes a tap area that passes its link
 * to the opener given to the constructor. The phone helpers keep the shown form of a number,
 * grouped and left to right, apart from the blank-free form in the link.
 */
#include "features/home/api/presentation/about_dialogs.h"

#include "core/app/package_info.h"
#include "core/base/detached_task.h"
#include "core/utils/bidi.h"
#include "core/utils/url_launcher.h"
#include "core/widget/asset_picture.h"
#include "core/widget/icon_button.h"
#include "core/widget/loading_indicator.h"
#include "core/widget/retry_button.h"
#include "core/widget/rounded_panel.h"
#include "core/widget/scroll_body.h"
#include "core/widget/svg_icon.h"
#include "core/widget/tap_area.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"

#include <QHBoxLayout>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace zendor::home {
namespace {

// Works on a copy, because QString::remove changes the string it is called on. "0210 000 0000"
// becomes "02100000000".
QString withoutBlanks(const QString& text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return QString(text).remove(blanks);
}

// The style comes in by value, so the weight is set on a copy and the theme's own style stays as
// it is.
TextStyle weighted(TextStyle style, int weight)
{
    style.weight = weight;
    return style;
}

// The shared frame: the close button at the top start, then the centred title.
QVBoxLayout* dialogFrame(DialogRoute& dialog, const QString& title)
{
    // Constructing the layout with the card as parent installs it there. A widget takes only one
    // layout, so this may run once per dialog; callers add their content to the returned column.
    auto* column = new QVBoxLayout(dialog.card());
    column->setContentsMargins(Spacing::px16, Spacing::px8, Spacing::px16, Spacing::px16);
    column->setSpacing(Spacing::px12);
    auto* close = new IconButton(
        QStringLiteral("assets/images/ic_close.svg"), [](const AppColors& c) { return c.text; }, QSize(28, 28),
        dialog.card());
    close->setObjectName(QStringLiteral("dialogClose"));
    // The dialog is also the context object, so the connection ends with it and the captured
    // reference is not used afterwards.
    QObject::connect(close, &QAbstractButton::clicked, &dialog, [&dialog] { dialog.close(); });
    // Leading follows the layout direction: the right edge in a right-to-left layout, the left
    // edge otherwise.
    column->addWidget(close, 0, Qt::AlignLeading);
    auto* heading = new TextLabel(
        title, [](const AppTextStyles& s) { return weighted(s.px18, 900); }, dialog.card());
    heading->setAlignment(Qt::AlignCenter);
    column->addWidget(heading);
    return column;
}

} // namespace

// The opening runs detached, so the tap handler that calls this gets no result back.
UrlOpener defaultUrlOpener()
{
    // The contact links come from our own settings, so mailto and tel are allowed too.
    return [](const QUrl& url) { startDetached(openUrl(url.toString(), LinkOrigin::applicationSettings)); };
}

AboutUsDialog::AboutUsDialog(std::shared_ptr<AboutUsController> controller)
    : DialogRoute(Options{}), controller_(std::move(controller))
{
    setObjectName(QStringLiteral("aboutUsDialog"));
    QVBoxLayout* column = dialogFrame(*this, QStringLiteral("درباره ما"));
    stateArea_ = new QWidget(card());
    auto* stack = new QStackedLayout(stateArea_);
    loading_ = new LoadingIndicator(std::nullopt, std::nullopt, stateArea_);
    // The stack's page is this box and not the button, so that the button can keep its size in the
    // centre. onState therefore reaches the page through retry_->parentWidget().
    auto* retryBox = new QWidget(stateArea_);
    auto* retryRow = new QHBoxLayout(retryBox);
    retry_ = new RetryButton([this] { startDetached(controller_->getAboutUs()); }, retryBox);
    retryRow->addWidget(retry_, 0, Qt::AlignCenter);
    auto* scroll = buildScrollBody({}, stateArea_);
    description_ = new TextLabel(
        QString(), [](const AppTextStyles& s) { return weighted(s.px18, 500); }, scroll);
    description_->setWordWrap(true);
    description_->setAlignment(Qt::AlignTop | Qt::AlignLeading);
    scroll->setWidget(description_);
    scroll_ = scroll;
    // QStackedLayout makes the first widget added the current one. The still empty text page thus
    // shows at first, the same page that onState picks for the initial state.
    stack->addWidget(scroll);
    stack->addWidget(loading_);
    stack->addWidget(retryBox);
    // The stretch gives the state area the height that the close button and the title leave free.
    column->addWidget(stateArea_, 1);

    // Listening comes before the request, so that no state of the first load is missed.
    controller_->listen(this, [this](const AboutUsState& state) { onState(state); });
    startDetached(controller_->getAboutUs());
}

AboutUsDialog::~AboutUsDialog()
{
    // The pointer is shared, so dropping it here might not end the controller; closing it does not
    // depend on other holders.
    controller_->close();
}

// The handlers stand in the order of the cases in AboutUsState: initial, loading, onError,
// onResponse. A case that is added or moved there needs the same change here.
void AboutUsDialog::onState(const AboutUsState& state)
{
    // The cast is unchecked and relies on the constructor having given stateArea_ a
    // QStackedLayout.
    auto* stack = static_cast<QStackedLayout*>(stateArea_->layout());
    state.match([&] { stack->setCurrentWidget(scroll_); }, [&] { stack->setCurrentWidget(loading_); },
                [&](const DataFailed&) { stack->setCurrentWidget(retry_->parentWidget()); },
                [&](const std::optional<QString>& text) {
                    // An answer without a text shows an empty page, not the retry button.
                    description_->setText(text.value_or(QString()));
                    stack->setCurrentWidget(scroll_);
                });
}

// The list is fixed: a row is present even if its setting is empty, and then has an empty value.
// Only the first phone number gets a row; ContactUsDialog adds the second one itself.
std::vector<ContactRow> contactRows(const ContactSettings& contact)
{
    // With no phone number in the settings, value(0) gives an empty string, where at(0) would need
    // an element to exist.
    const QString phone = contact.supportPhones.value(0);
    return {
        {QStringLiteral("assets/images/ic_email_menu.svg"), QStringLiteral("ایمیل: "), contact.email,
         QUrl(QStringLiteral("mailto:") + contact.email)},
        {QStringLiteral("assets/images/ic_eitaa.svg"), QStringLiteral("ایتا: "), contact.eitaaHandle,
         QUrl(contact.eitaaLink)},
        {QStringLiteral("assets/images/ic_telegram.svg"), QStringLiteral("تلگرام: "), contact.telegramHandle,
         QUrl(contact.telegramLink)},
        {QStringLiteral("assets/images/ic_instagram.svg"), QStringLiteral("اینستاگرام: "), contact.instagramHandle,
         QUrl(contact.instagramLink)},
        {QStringLiteral("assets/images/ic_support_menu.svg"), QStringLiteral("شماره پشتیبانی: "),
         groupedPhoneNumber(phone), QUrl(QStringLiteral("tel:") + withoutBlanks(phone))},
    };
}

// Blanks are removed before counting, so a number that is already grouped comes out grouped the
// same way. "02100000000" has 11 characters and is cut into "0210", "000" and "0000". Any other
// length, such as the 13 of "+982100000000", returns the input untouched, with its own blanks.
// Only the length is checked, not that the characters are digits.
QString groupedPhoneNumber(const QString& number)
{
    const QString digits = withoutBlanks(number);
    if (digits.size() != 11)
        return number;
    return digits.left(4) + QLatin1Char(' ') + digits.mid(4, 3) + QLatin1Char(' ') + digits.mid(7);
}

// Accepts an optional plus followed by at least one digit: "0210 000 0000" and "+98 210" pass,
// while "@name", a lone "+" and an empty string do not. Without Qt's Unicode option, \d stands for
// the ASCII digits.
bool readsAsNumber(const QString& value)
{
    static const QRegularExpression number(QStringLiteral("^\\+?\\d+$"));
    return number.match(withoutBlanks(value)).hasMatch();
}

// Builds everything once from the settings. The tap handlers keep their own copies of the opener
// and the link, so they do not reach back into settings later.
ContactUsDialog::ContactUsDialog(const AppSettings& settings, UrlOpener openUrl) : DialogRoute(Options{})
{
    setObjectName(QStringLiteral("contactUsDialog"));
    QVBoxLayout* column = dialogFrame(*this, QStringLiteral("ارتباط با ما"));

    auto* product = new QHBoxLayout;
    product->addWidget(new AssetPicture(QStringLiteral("assets/images/zendor.svg"), AssetPicture::Fit::contain,
                                        QSize(56, 56), card()));
    auto* names = new QVBoxLayout;
    names->addWidget(new TextLabel(
        QStringLiteral("زندور"), [](const AppTextStyles& s) { return boldTextStyle(s.px16); }, card()));
    // The version text is marked left to right because it stands inside a right-to-left Persian
    // line.
    names->addWidget(new TextLabel(
        QStringLiteral("نسخه ") + leftToRight(PackageInfo::current().versionText()),
        [](const AppTextStyles& s) { return s.px16; }, card()));
    product->addLayout(names);
    product->addStretch(1);
    column->addLayout(product);

    auto* rows = new QVBoxLayout;
    rows->setSpacing(Spacing::px16);
    for (const ContactRow& row : contactRows(settings.contact)) {
        // Captured by copy, since row is gone after this turn of the loop and the tap comes later.
        auto* area = new TapArea([openUrl, link = row.link] { openUrl(link); }, card());
        auto* line = new QHBoxLayout(area);
        line->setContentsMargins(Spacing::noMargins);
        line->addWidget(new SvgIcon(
            row.iconAsset, [](const AppColors& c) { return c.text; }, QSize(22, 22), area));
        line->addWidget(new TextLabel(
            row.label, [](const AppTextStyles& s) { return weighted(withDanaFont(s.px16), 900); }, area));
        // In a right-to-left line the groups of a number would change places, so that "0210 000
        // 0000" would show "0000" first. Other values, such as handles, keep their natural
        // direction.
        const QString shown = readsAsNumber(row.value) ? leftToRight(row.value) : row.value;
        line->addWidget(new TextLabel(
            shown, [](const AppTextStyles& s) { return boldTextStyle(withDanaFont(s.px16)); }, area));
        line->addStretch(1);
        rows->addWidget(area);
        tapAreas_.push_back(area);
    }
    column->addLayout(rows);

    // The first number is already among the rows. A third or later number is not shown.
    if (settings.contact.supportPhones.size() > 1) {
        const QString second = settings.contact.supportPhones.at(1);
        auto* area = new TapArea(
            [openUrl, link = QUrl(QStringLiteral("tel:") + withoutBlanks(second))] { openUrl(link); }, card());
        auto* line = new QHBoxLayout(area);
        line->setContentsMargins(Spacing::none, Spacing::none, Spacing::px10, Spacing::none);
        // With the stretch first, the number moves to the trailing end of the line.
        line->addStretch(1);
        line->addWidget(new TextLabel(
            leftToRight(groupedPhoneNumber(second)), [](const AppTextStyles& s) { return boldTextStyle(s.px16); },
            area));
        column->addWidget(area);
        tapAreas_.push_back(area);
    }

    auto* notice = new TextLabel(
        settings.rightsNotice, [](const AppTextStyles& s) { return weighted(s.px14, 500); }, card());
    notice->setAlignment(Qt::AlignCenter);
    notice->setWordWrap(true);
    column->addWidget(notice);
}

} // namespace zendor::home

#include "moc_about_dialogs.cpp"
