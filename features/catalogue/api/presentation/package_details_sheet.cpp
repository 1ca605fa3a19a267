/*
 * Builds the package details dialog and runs the actions behind its buttons.
 * showPackageDetailsSheet first asks whether the package is downloaded, then creates the dialog
 * with that answer and pushes it on the overlay host. The content is laid out once, while the
 * button row is chosen from the purchase, cart and download state and can be rebuilt. Buying and
 * cart changes are handed to the opener's callbacks; downloads and page visits run as detached
 * coroutines, which hold the dialog through a QPointer because it may be gone when they resume.
 */
#include "features/catalogue/api/presentation/package_details_sheet.h"

#include "core/app/navigation/app_navigator.h"
#include "core/app/navigation/route_arguments.h"
#include "core/base/detached_task.h"
#include "core/storage/app_preferences.h"
#include "core/widget/app_util.h"
#include "core/widget/asset_picture.h"
#include "core/widget/dialog_helper.h"
#include "core/widget/icon_button.h"
#include "core/widget/overlay_host.h"
#include "core/widget/overlay_route.h"
#include "core/widget/package_list_item.h"
#include "core/widget/primary_button.h"
#include "core/widget/rounded_panel.h"
#include "core/widget/route_scope.h"
#include "core/widget/scroll_body.h"
#include "core/widget/star_rating_bar.h"
#include "core/widget/tap_area.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"
#include "features/catalogue/catalogue_log.h"
#include "features/catalogue/presentation/catalogue_texts.h"
#include "features/comments/api/routes.h"
#include "features/question_bank/api/data/local_packages_helper.h"
#include "features/question_bank/api/domain/package_category_path.h"
#include "features/question_bank/api/package_download_service.h"
#include "features/question_bank/api/presentation/package_download_flow.h"
#include "features/question_bank/api/routes.h"
#include "features/store/api/data/wallet_info.h"
#include "features/store/api/presentation/payment_sheet.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace zendor::catalogue {

using store::formatWalletBalance;

namespace {

constexpr int kButtonHeight = 55;
// Half of kButtonHeight rounded up (55 / 2 = 27.5), which makes the ends of the button fully
// round.
constexpr int kButtonRadius = 28;
constexpr int kFirstButtonWidth = 150;
// Leaves the button row in view on a small window.
constexpr int kMostScrollHeight = 520;
constexpr int kButtonRowSide = 15;

// `bold` is captured by value so that the style function stays valid after this call returns.
TextLabel* line(const QString& text, QWidget* parent, bool bold = false)
{
    auto* label = new TextLabel(
        text, [bold](const AppTextStyles& s) { return bold ? boldTextStyle(s.px14) : s.px14; }, parent);
    label->setWordWrap(true);
    return label;
}

// An unknown count leaves the space after its label empty, so it can be told apart from a real 0.
QString orEmpty(const std::optional<qint64>& value)
{
    return value ? QString::number(*value) : QString();
}

RoundedPanel* box(QWidget* parent)
{
    auto* panel =
        new RoundedPanel([](const AppColors& c) { return c.surface; }, RoundedPanel::Corners::all(10), parent);
    return panel;
}

} // namespace

// `sheet` must carry a package and a locator, since buildContent dereferences both at once.
// showPackageDetailsSheet makes sure of them before it gets here.
PackageDetailsDialog::PackageDetailsDialog(PackageDetailsSheet sheet, bool downloaded)
    : DialogRoute({}), sheet_(std::move(sheet)), downloaded_(downloaded)
{
    setObjectName(QStringLiteral("packageDetailsDialog"));
    buildContent();
}

// Fills the card with two parts: a scroll area holding the facts, and below it the button row. The
// row is a child of the card rather than of the scrolled content, so it stays in place while the
// facts scroll.
void PackageDetailsDialog::buildContent()
{
    const question_bank::PackageEntity& package = *sheet_.package;
    auto* outer = new QVBoxLayout(card());
    outer->setContentsMargins(Spacing::none, Spacing::px8, Spacing::none, Spacing::px12);
    auto* scroll = buildScrollBody({}, card());
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto* content = new QWidget(scroll);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(Spacing::px16, Spacing::none, Spacing::px16, Spacing::none);
    column->setSpacing(Spacing::px12);
    scroll->setWidget(content);
    outer->addWidget(scroll);

    auto* close = new IconButton(
        QStringLiteral("assets/images/ic_outline_cancel.svg"), [](const AppColors& c) { return c.text; }, QSize(20, 20),
        content);
    close->setObjectName(QStringLiteral("detailsClose"));
    close->setAccessibleName(catalogue_texts::close);
    connect(close, &QAbstractButton::clicked, this, [this] { this->close(); });
    column->addWidget(close, 0, Qt::AlignLeading);

    auto* header = new QHBoxLayout;
    auto* paths = new QVBoxLayout;
    // The path skips its leaf because the category's own title follows on the bold line below.
    paths->addWidget(line(buildPackageCategoryPath(package, package.category.get(), {.skipLeaf = true}), content));
    paths->addWidget(line(package.category ? package.category->title.value_or(QString()) : QString(), content, true));
    header->addLayout(paths, 1);
    header->addWidget(new AssetPicture(QStringLiteral("assets/images/ic_image_buy_package.svg"),
                                       AssetPicture::Fit::contain, QSize(90, 70), content));
    column->addLayout(header);

    RoundedPanel* priceBox = box(content);
    auto* priceColumn = new QVBoxLayout(priceBox);
    priceColumn->setContentsMargins(Spacing::all(Spacing::px12));
    // A missing price and a price of 0 differ: the first adds no line at all, the second shows the
    // price text without the label that other amounts get.
    if (package.price) {
        TextLabel* price = line(*package.price == 0 ? packagePriceText(0)
                                                    : catalogue_texts::packagePrice + packagePriceText(*package.price),
                                priceBox, true);
        price->setObjectName(QStringLiteral("detailsPrice"));
        priceColumn->addWidget(price);
    }
    TextLabel* balance = line(catalogue_texts::balance + formatWalletBalance(*sheet_.locator->get<AppPreferences>()) +
                                  catalogue_texts::toman,
                              priceBox);
    balance->setObjectName(QStringLiteral("detailsBalance"));
    priceColumn->addWidget(balance);
    column->addWidget(priceBox);

    column->addWidget(line(catalogue_texts::packageName + package.title.value_or(QString()), content));
    column->addWidget(line(catalogue_texts::questionCount + orEmpty(package.quizCount), content));
    column->addWidget(line(catalogue_texts::provider + package.provider.value_or(QString()), content));

    // The comment link is offered only for a purchased package.
    if (package.isPurchased()) {
        auto* link = new PrimaryButton(
            {.title = catalogue_texts::addYourComment, .onPressed = [this] { openAddComment(); }}, content);
        link->setObjectName(QStringLiteral("addCommentLink"));
        link->setAccessibleName(catalogue_texts::addYourComment);
        link->setStyleSheet(QStringLiteral("text-decoration: underline;"));
        QFont underlined = link->font();
        underlined.setUnderline(true);
        link->setFont(underlined);
        column->addWidget(link, 0, Qt::AlignLeading);
    }

    auto* rating = new TapArea([this] { openComments(); }, content);
    rating->setObjectName(QStringLiteral("ratingBox"));
    auto* ratingLayout = new QVBoxLayout(rating);
    ratingLayout->setContentsMargins(Spacing::noMargins);
    RoundedPanel* ratingBox = box(rating);
    ratingLayout->addWidget(ratingBox);
    auto* ratingRow = new QHBoxLayout(ratingBox);
    ratingRow->setContentsMargins(Spacing::all(Spacing::px12));
    auto* ratingTexts = new QVBoxLayout;
    // A package without an average shows "0" here and passes 0 to the star bar below, so text and
    // stars agree.
    ratingTexts->addWidget(
        line(package.starAvg ? formatStarAverage(*package.starAvg) : QStringLiteral("0"), ratingBox, true));
    ratingTexts->addWidget(
        line(QString::number(package.commentsCount.value_or(0)) + catalogue_texts::comments, ratingBox));
    ratingRow->addLayout(ratingTexts, 1);
    auto* stars = new StarRatingBar(package.starAvg.value_or(0), ratingBox);
    stars->setStarSize(28);
    ratingRow->addWidget(stars);
    column->addWidget(rating);

    // The whole sheet when the window has room; the dialog keeps its insets otherwise.
    scroll->setMinimumHeight(std::min(content->sizeHint().height() + 8, kMostScrollHeight));
    buttonRow_ = new QWidget(card());
    buttonLayout_ = new QHBoxLayout(buttonRow_);
    buttonLayout_->setContentsMargins(kButtonRowSide, Spacing::none, kButtonRowSide, Spacing::none);
    buttonLayout_->setSpacing(Spacing::px12);
    outer->addWidget(buttonRow_);
    // Comes last because it fills buttonLayout_, which has to exist by then.
    rebuildButtons();
}

// Creates a button inside buttonRow_ but does not put it in the layout; the caller does that and
// so decides its stretch. A highlighted button is named here, so a caller that sets its own object
// name must leave that one alone.
QAbstractButton* PackageDetailsDialog::addRowButton(const QString& title, const QString& icon,
                                                    std::function<void()> onPressed, bool highlighted)
{
    auto* button = new PrimaryButton({.title = title,
                                      .iconAsset = icon,
                                      .onPressed = std::move(onPressed),
                                      .size = QSize(kFirstButtonWidth, kButtonHeight),
                                      .radius = kButtonRadius,
                                      .sendsRequest = true},
                                     buttonRow_);
    button->setAccessibleName(title);
    button->setFixedHeight(kButtonHeight);
    if (highlighted)
        button->setObjectName(QStringLiteral("inCartButton"));
    return button;
}

// Empties the row and fills it for one of three states: not purchased gives buy and cart,
// purchased but not downloaded gives download, and purchased and downloaded gives update and edit.
// It must run again after a change to the package that moves it to another state.
void PackageDetailsDialog::rebuildButtons()
{
    // takeAt hands over the layout item but not its widget, so each is disposed of separately.
    // deleteLater keeps a button alive until control returns to the event loop, in case the
    // rebuild was started from that button's own click.
    while (QLayoutItem* item = buttonLayout_->takeAt(0)) {
        if (QWidget* widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    const question_bank::PackageEntity& package = *sheet_.package;
    if (!package.isPurchased()) {
        QAbstractButton* buy = addRowButton(
            catalogue_texts::buyPackage, QString(),
            [this] {
                if (paying_ || !sheet_.onBuy)
                    return;
                // Marks the payment before calling the opener. If onBuy calls paymentEnded
                // straight away, the button ends up enabled; in the reverse order it would stay
                // off.
                paymentStarted();
                sheet_.onBuy(*this);
            },
            false);
        buy->setObjectName(QStringLiteral("buyButton"));
        buy->setEnabled(!paying_);
        buy->setFixedWidth(kFirstButtonWidth);
        buttonLayout_->addWidget(buy);
        QAbstractButton* cart = addRowButton(
            package.isInCart() ? catalogue_texts::removeFromCart : catalogue_texts::addToCart,
            QStringLiteral("assets/images/ic_add_to_basket.svg"),
            [this] {
                if (sheet_.onCart)
                    sheet_.onCart(*this);
            },
            package.isInCart());
        // A package in the cart keeps the name "inCartButton" that addRowButton has given the
        // button.
        if (!package.isInCart())
            cart->setObjectName(QStringLiteral("cartButton"));
        buttonLayout_->addWidget(cart, 1);
        return;
    }
    // downloaded_ holds the answer passed to the constructor. A finished download closes the
    // dialog instead of changing this row.
    if (!downloaded_) {
        QAbstractButton* download = addRowButton(
            catalogue_texts::downloadPackage, QString(), [this] { this->download(false); }, false);
        download->setObjectName(QStringLiteral("downloadButton"));
        download->setFixedWidth(kFirstButtonWidth);
        buttonLayout_->addWidget(download);
        buttonLayout_->addStretch(1);
        return;
    }
    QAbstractButton* update = addRowButton(
        catalogue_texts::updatePackage, QString(), [this] { askUpdate(); }, false);
    update->setObjectName(QStringLiteral("updateButton"));
    update->setFixedWidth(kFirstButtonWidth);
    buttonLayout_->addWidget(update);
    QAbstractButton* edit = addRowButton(
        catalogue_texts::editPackage, QString(), [this] { openEditor(); }, false);
    edit->setObjectName(QStringLiteral("editButton"));
    buttonLayout_->addWidget(edit, 1);
}

// Returns the buttons from left to right as laid out. The stretch beside the download button has
// no widget; qobject_cast turns that null into null, so it is skipped.
QList<QAbstractButton*> PackageDetailsDialog::actionButtons() const
{
    QList<QAbstractButton*> buttons;
    for (int i = 0; i < buttonLayout_->count(); ++i)
        if (auto* button = qobject_cast<QAbstractButton*>(buttonLayout_->itemAt(i)->widget()))
            buttons.append(button);
    return buttons;
}

// Switches off the buy button, found by its object name. When the row has no such button, only the
// flag changes.
void PackageDetailsDialog::paymentStarted()
{
    paying_ = true;
    for (QAbstractButton* button : actionButtons())
        if (button->objectName() == QStringLiteral("buyButton"))
            button->setEnabled(false);
}

// Counterpart of paymentStarted. It does no harm after purchasedByWallet, when the row no longer
// has a buy button to switch on.
void PackageDetailsDialog::paymentEnded()
{
    paying_ = false;
    for (QAbstractButton* button : actionButtons())
        if (button->objectName() == QStringLiteral("buyButton"))
            button->setEnabled(true);
}

// The package must be marked before the rebuild, which reads its purchase state to pick the
// buttons. The mark is written through the package pointer, so whoever holds the same package sees
// it too.
void PackageDetailsDialog::purchasedByWallet()
{
    paying_ = false;
    sheet_.package->userPurchased = true;
    rebuildButtons();
    download(false);
}

// Looks up the services, then starts the install flow and returns without waiting for it. If a
// service cannot be obtained, the failure is logged and the dialog stays open as it was.
void PackageDetailsDialog::download(bool isUpdate)
{
    question_bank::PackageDownloadDependencies dependencies;
    try {
        dependencies = {.service = sheet_.locator->get<question_bank::PackageDownloadService>(),
                        .appUtil = sheet_.locator->get<AppUtil>()};
    } catch (const std::exception& error) {
        qCWarning(lcCatalogue) << "The package cannot be downloaded here:" << error.what();
        return;
    }
    // The flow can outlast the dialog, so completion closes it only if it still exists.
    const QPointer<PackageDetailsDialog> self(this);
    const std::function<void()> onDone = [self] {
        if (self)
            self->close();
    };
    auto flow = downloadAndInstallPackage(DialogHelper(card()), onDone, sheet_.package->toTestPackage(),
                                          {.isUpdate = isUpdate}, std::move(dependencies));
    startDetached(std::move(flow));
}

// Asks for confirmation in a second dialog over this one; only the yes button leads to
// download(true).
void PackageDetailsDialog::askUpdate()
{
    const QPointer<PackageDetailsDialog> self(this);
    auto helper = std::make_shared<DialogHelper>(card());
    // Pops whatever overlay is on top, so it may only run while the question is the topmost one.
    // The card is watched because it may be destroyed before a button is pressed.
    auto closeQuestion = [host = QPointer<QWidget>(card())] {
        if (host)
            OverlayHost::of(host).popTop();
    };
    auto* yes = new PrimaryButton({.title = catalogue_texts::yes, .onPressed = [self, closeQuestion] {
                                       // The question goes first: anything the download put on top
                                       // would otherwise be popped in its place.
                                       closeQuestion();
                                       if (self)
                                           self->download(true);
                                   }});
    yes->setObjectName(QStringLiteral("updateYes"));
    yes->setAccessibleName(catalogue_texts::yes);
    auto* no = new PrimaryButton({.title = catalogue_texts::no, .onPressed = closeQuestion});
    no->setObjectName(QStringLiteral("updateNo"));
    no->setAccessibleName(catalogue_texts::no);
    helper->openAppDialog({yes, no}, catalogue_texts::updateQuestion, catalogue_texts::updatePackage);
}

// Hides the dialog, opens the page, waits for its result and shows the dialog again. Route and
// arguments are taken by value because the coroutine can outlive the caller's variables.
GuardedTask<> PackageDetailsDialog::openPageOver(QString route, std::any arguments, bool closeOnResult)
{
    // The opener's widget may have been destroyed since the dialog was shown; the card then serves
    // as the starting point for finding the navigator.
    AppNavigator* navigator = AppNavigator::of(sheet_.context ? sheet_.context.data() : card());
    if (!navigator) {
        qCWarning(lcCatalogue) << "The package details have no navigator; cannot open" << route;
        co_return;
    }
    // Pages lie under the dialogs: this one steps aside while the page is open.
    const QPointer<PackageDetailsDialog> self(this);
    hide();
    auto page = navigator->pushNamedForResult(std::move(route), std::move(arguments));
    const QVariant result = co_await std::move(page);
    // The dialog may have been destroyed during the wait, so no member may be touched before this
    // check.
    if (!self)
        co_return;
    show();
    // An invalid or null result means the page returned nothing, and the dialog stays open. Any
    // other result closes it and is passed on as the dialog's own.
    if (closeOnResult && result.isValid() && !result.isNull())
        close(result);
}

// Opens the question editor for this package and closes the dialog if the editor returns a result.
void PackageDetailsDialog::openEditor()
{
    const question_bank::PackageEntity& package = *sheet_.package;
    // std::any gives a value back only under its exact type, so each optional is spelled out, even
    // the empty ones. The order is title, an empty id, package id and an empty callback. A missing
    // title travels as an empty string inside a filled optional.
    RouteArgumentList arguments{std::any(std::optional<QString>(package.title.value_or(QString()))),
                                std::any(std::optional<qint64>()), std::any(std::optional<qint64>(package.id)),
                                std::any(std::optional<std::function<void()>>())};
    startDetached(openPageOver(routes::editCreateQuestion, std::any(std::move(arguments)), true));
}

// Does nothing when the count is missing or 0, or when the package has no id, so tapping the
// rating of a package without comments opens no page.
void PackageDetailsDialog::openComments()
{
    const question_bank::PackageEntity& package = *sheet_.package;
    if (package.commentsCount.value_or(0) <= 0 || !package.id)
        return;
    startDetached(openPageOver(routes::comments, std::any(*package.id), false));
}

// Needs a package id, which is dereferenced without a check; showPackageDetailsSheet refuses
// packages that lack one.
void PackageDetailsDialog::openAddComment()
{
    const question_bank::PackageEntity& package = *sheet_.package;
    const QString title = buildPackageCategoryPath(package, package.category.get(),
                                                   {.separator = QStringLiteral(">"), .includeTitle = true});
    // Here the id travels as a plain value, while the title is wrapped in an optional; the
    // receiving page has to read the same types in this order.
    RouteArgumentList arguments{std::any(*package.id), std::any(package.userStarRate),
                                std::any(std::optional<QString>(title))};
    startDetached(openPageOver(routes::addComment, std::any(std::move(arguments)), false));
}

// Completes with a null pointer when no dialog was shown: for a missing package, id or context,
// for a failed download query, or when the context disappears during the wait.
QCoro::Task<QPointer<PackageDetailsDialog>> showPackageDetailsSheet(PackageDetailsSheet sheet)
{
    if (!sheet.package || !sheet.package->id || !sheet.context)
        co_return QPointer<PackageDetailsDialog>();
    sheet.locator = &RouteScope::locatorOf(sheet.context, sheet.locator);
    // A separate copy, because `sheet` is moved into the dialog before the context is used for the
    // last time.
    const QPointer<QWidget> context = sheet.context;
    bool downloaded = false;
    try {
        const std::shared_ptr<question_bank::LocalPackagesHelper> helper =
            sheet.locator->get<question_bank::LocalPackagesHelper>();
        auto asked = helper->isPackageDownloaded(*sheet.package->id);
        downloaded = co_await std::move(asked);
    } catch (const std::exception& error) {
        // Without an answer the row could not choose between download and update, so no dialog is
        // shown.
        qCWarning(lcCatalogue) << "Could not ask whether the package is downloaded:" << error.what();
        co_return QPointer<PackageDetailsDialog>();
    }
    // The page under the dialog may have closed while the query was running.
    if (!context)
        co_return QPointer<PackageDetailsDialog>();
    auto* dialog = new PackageDetailsDialog(std::move(sheet), downloaded);
    OverlayHost::of(context).push(dialog);
    co_return QPointer<PackageDetailsDialog>(dialog);
}

} // namespace zendor::catalogue

#include "moc_package_details_sheet.cpp"
