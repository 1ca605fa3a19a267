/*
 * Slides a drawer over a page and fills it with a profile header, two wallet boxes and a table of
 * entries. showSideMenu() pushes a SideMenuDrawer, which moves a panel holding the SideMenu in a
 * scroll area. The menu builds its parts from stored preferences, then requests the cart, whose
 * count reaches the group rows later. Taps on entries, boxes and the profile button go through
 * closingThen(), which closes the drawer before the action runs, so the actions capture copies and
 * not the menu. Routes and dialogs open on the page's navigator or the root one.
 */
#include "features/shell/presentation/side_menu.h"

#include "core/app/navigation/app_navigator.h"
#include "core/app/navigation/main_navigator_key.h"
#include "core/base/app_settings.h"
#include "core/base/detached_task.h"
#include "core/network/data_state.h"
#include "core/storage/app_preferences.h"
#include "core/storage/logout.h"
#include "core/widget/app_util.h"
#include "core/widget/icon_button.h"
#include "core/widget/image/app_image.h"
#include "core/widget/image/image_cache_service.h"
#include "core/widget/outlined_box.h"
#include "core/widget/overlay_host.h"
#include "core/widget/rounded_panel.h"
#include "core/widget/route_scope.h"
#include "core/widget/scroll_body.h"
#include "core/widget/svg_icon.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"
#include "core/widget/theme/app_theme_provider.h"
#include "features/catalogue/api/routes.h"
#include "features/home/api/presentation/about_dialogs.h"
#include "features/home/api/presentation/about_us_controller.h"
#include "features/online_exam/api/routes.h"
#include "features/profile/api/data/user_details.h"
#include "features/profile/api/routes.h"
#include "features/question_bank/api/routes.h"
#include "features/settings/api/routes.h"
#include "features/shell/presentation/side_menu_item.h"
#include "features/shell/presentation/side_menu_item_model.h"
#include "features/shell/presentation/side_menu_texts.h"
#include "features/shell/shell_log.h"
#include "features/store/api/cart_routes.h"
#include "features/store/api/data/wallet_info.h"
#include "features/store/api/domain/cart_count.h"
#include "features/store/api/domain/cart_service.h"
#include "features/store/api/presentation/wallet_charge_sheet.h"
#include "features/store/api/routes.h"
#include "features/support/api/routes.h"

#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <any>

namespace zendor::shell {

using store::CartCount;
using store::CartListEntity;
using store::CartService;
using store::formatWalletBalance;
using store::showWalletChargeSheet;

namespace {

constexpr int kHeaderHeight = 170;
constexpr int kInset = 16;
// The button straddles the header's lower edge: from 155 to 199, it covers 15 px of the 170 px
// header and 29 px of the wallet area.
constexpr int kProfileButtonTop = 155;
constexpr int kProfileButtonSide = 44;
constexpr int kNamePillHeightPadding = 5;
constexpr int kBalanceGap = 5;
const QString kFooterAsset = QStringLiteral("assets/images/footer.png");
const QString kHelpPath = QStringLiteral("/support/help");

// The drawer's background: a palette colour with the footer picture at the bottom centre, not repeated.
class DrawerPanel : public QWidget {
public:
    explicit DrawerPanel(QWidget* parent) : QWidget(parent), footer_(QStringLiteral(":/") + kFooterAsset)
    {
        setObjectName(QStringLiteral("sideMenuPanel"));
        // A picture that cannot be read is only logged; the panel still paints its background
        // colour.
        if (footer_.isNull())
            qCWarning(lcShell) << "Cannot read the side menu's footer picture";
    }

protected:
    // The height bound of four times the picture's own lets the width decide the size up to a
    // fourfold enlargement. A 300 x 100 picture on a 330 px panel is drawn 330 x 110.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), appThemeOf(this).colors().background);
        // Across the panel's width at the bottom, faded so the entries over it stay legible.
        const QSize shown = footer_.size().scaled(width(), footer_.height() * 4, Qt::KeepAspectRatio);
        painter.setOpacity(0.5);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(QRect(QPoint((width() - shown.width()) / 2, height() - shown.height()), shown), footer_);
    }

private:
    QPixmap footer_;
};

// One of the two wallet boxes: a 1.5 px outline in the palette's primary colour, radius 10.
class WalletBox : public SideMenuRow {
public:
    explicit WalletBox(QWidget* parent) : SideMenuRow(parent) { setFixedHeight(44); }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The row paints itself first, so the outline ends up on top of it.
        SideMenuRow::paintEvent(event);
        paintOutline(*this, {.outline = [](const AppColors& c) { return c.primary; }, .lineWidth = 1.5});
    }
};

// The navigator a menu tap opens its route on: the page's, else the application's root one.
AppNavigator* navigatorFor(const QPointer<QWidget>& page)
{
    // The QPointer is null once the page has been destroyed, which can happen between building the
    // menu and running an action. The root navigator then serves as the fallback.
    if (page) {
        if (AppNavigator* navigator = AppNavigator::of(page))
            return navigator;
    }
    return mainNavigatorKey.currentState();
}

void push(const QPointer<QWidget>& page, const QString& route, std::any arguments = {})
{
    if (AppNavigator* navigator = navigatorFor(page))
        navigator->pushNamed(route, std::move(arguments));
    else
        qCWarning(lcShell) << "No navigator to open" << route << "from the side menu";
}

// Takes over the dialog: it goes to an overlay host, or is deleted here when neither a navigator
// nor the page is left to show it on.
void showDialog(const QPointer<QWidget>& page, OverlayRoute* dialog)
{
    QWidget* context = navigatorFor(page);
    if (!context)
        context = page;
    if (!context) {
        qCWarning(lcShell) << "The side menu's page is gone; the dialog is not shown";
        delete dialog;
        return;
    }
    OverlayHost::of(context).push(dialog);
}

// What a group child opens: its route, with false for the online exam lists.
std::optional<std::any> childRouteArguments(const QString& navigate)
{
    // The result has three cases: an any holding false, an engaged optional with an empty any for
    // a route opened without arguments, and nullopt for a route that is not listed. A new group
    // child must be added here, or its tap just closes the drawer.
    if (navigate == routes::myOnlineExamList || navigate == routes::onlineExamResultList)
        return std::any(false);
    for (const QString& route :
         {routes::cartPage, routes::mySubscriptions, routes::receipt, routes::purchasedPackages}) {
        if (navigate == route)
            return std::any();
    }
    return std::nullopt;
}

// Handles the entries outside groups, where the navigate value is either a route or an action
// name. A value that matches no branch does nothing, although the drawer has already closed by
// then.
void runSingleEntry(const QString& navigate, const QPointer<QWidget>& page, ServiceLocator& locator)
{
    namespace action = side_menu_actions;
    if (navigate == routes::ticketPage || navigate == routes::settings) {
        push(page, navigate);
    } else if (navigate == action::help) {
        startDetached(AppUtil::openUrl(AppSettings::installed().webSite + kHelpPath, LinkOrigin::applicationSettings));
    } else if (navigate == action::contactUs) {
        showDialog(page, new home::ContactUsDialog(AppSettings::installed()));
    } else if (navigate == action::aboutUs) {
        showDialog(page, new home::AboutUsDialog(locator.get<home::AboutUsController>()));
    } else if (navigate == action::logout) {
        logout();
    }
}

QString shownName(const std::optional<profile::ProfileModel>& profile)
{
    // An empty string counts as a missing name. One non-empty part is enough to use the profile's
    // name.
    const auto has = [](const std::optional<QString>& name) { return name && !name->isEmpty(); };
    if (profile && (has(profile->firstName) || has(profile->lastName)))
        return fullName(*profile);
    return side_menu_texts::productName;
}

} // namespace

SideMenu::SideMenu(QPointer<QWidget> page, std::function<void()> closeDrawer, SideMenuServices services,
                   QWidget* parent)
    : QWidget(parent), page_(std::move(page)), closeDrawer_(std::move(closeDrawer)), services_(services)
{
    // Resolved before any builder runs, because the builders dereference services_.locator. It
    // reads page_, as the page parameter has been moved from.
    services_.locator = &RouteScope::locatorOf(page_, services_.locator);
    setObjectName(QStringLiteral("sideMenu"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Spacing::none, Spacing::none, Spacing::none, kInset);
    column->setSpacing(Spacing::none);
    column->addWidget(buildHeader());
    column->addWidget(buildWallet());
    column->addWidget(buildEntries());
    column->addStretch(1);
    // The button is a direct child outside the column, made after the other parts so that it lies
    // above them. resizeEvent() dereferences its holder, so this must stay in the constructor.
    placeProfileButton();
    // Started last, when buildEntries() has already filled groups_, which the answer is written
    // to.
    startDetached(showCartCount());
}

QWidget* SideMenu::buildHeader()
{
    auto* header = new RoundedPanel([](const AppColors& c) { return c.primary; }, RoundedPanel::Corners(), this);
    header->setObjectName(QStringLiteral("sideMenuHeader"));
    header->setFixedHeight(kHeaderHeight);
    // The grid has a single used cell. The name's slot and the cover picture both sit in it, which
    // lets the picture fill the header behind the name.
    headerStack_ = new QGridLayout(header);
    headerStack_->setContentsMargins(Spacing::noMargins);
    auto* pill =
        new RoundedPanel([](const AppColors& c) { return c.background; }, RoundedPanel::Corners::all(16), header);
    auto* shadow = new QGraphicsDropShadowEffect(pill);
    shadow->setOffset(2, 3);
    shadow->setBlurRadius(8);
    shadow->setColor(QColor(0, 0, 0, 0x40));
    pill->setGraphicsEffect(shadow);
    auto* pillLayout = new QHBoxLayout(pill);
    pillLayout->setContentsMargins(Spacing::px16, kNamePillHeightPadding, Spacing::px16, kNamePillHeightPadding);
    namePill_ = new TextLabel(
        side_menu_texts::productName, [](const AppTextStyles& s) { return boldTextStyle(s.px14); }, pill);
    namePill_->setObjectName(QStringLiteral("sideMenuName"));
    pillLayout->addWidget(namePill_);
    auto* pillSlot = new QVBoxLayout;
    pillSlot->setContentsMargins(kInset, kInset, kInset, kInset);
    pillSlot->addStretch(1);
    // Leading alignment follows the layout direction, and the stretch above pushes the pill to the
    // bottom of the header.
    pillSlot->addWidget(pill, 0, Qt::AlignLeading);
    headerStack_->addLayout(pillSlot, 0, 0);
    // Needs headerStack_ and namePill_, so it comes after both are set.
    showProfile();
    // The start-up refresh may answer while the drawer is open: the header follows it.
    profile::onStoredProfile(this, [this] { showProfile(); });
    return header;
}

// Runs once while the header is built and again on each stored profile change. The name is set
// every time, but the picture is rebuilt only when its address differs from the one shown.
void SideMenu::showProfile()
{
    const std::optional<profile::ProfileModel> profile =
        profile::getUserDetails(*services_.locator->get<AppPreferences>());
    namePill_->setText(shownName(profile));
    // A missing profile, a missing address and an empty one all become nullopt, so the comparison
    // below treats them alike.
    const std::optional<QString> picture =
        profile && profile->profileImage && !profile->profileImage->isEmpty() ? profile->profileImage : std::nullopt;
    // On the first run without a picture both sides are nullopt, and cover_ stays null. A profile
    // written again with the same address keeps the existing image widget.
    if (picture == coverUrl_)
        return;
    coverUrl_ = picture;
    delete cover_;
    // Cleared before the early return, so cover() gives null and not a deleted widget when the
    // picture was removed.
    cover_ = nullptr;
    if (!picture)
        return;
    QWidget* header = headerStack_->parentWidget();
    cover_ = new AppImage(*services_.locator->get<ImageCacheService>(), *picture, std::nullopt, std::nullopt,
                          BoxFit::cover, header, *services_.clock);
    cover_->setObjectName(QStringLiteral("sideMenuCover"));
    headerStack_->addWidget(cover_, 0, 0);
    // Under the name, and shown at once when the header already is.
    cover_->lower();
    cover_->show();
}

// Builds a box around a label made by the caller. The label may come without a parent, since the
// box adopts it here.
SideMenuRow* SideMenu::walletBoxWith(const QString& icon, QWidget* label, std::function<void()> onTap, QWidget* parent)
{
    auto* box = new WalletBox(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(Spacing::all(Spacing::px8));
    row->setSpacing(Spacing::px6);
    auto* picture = new SvgIcon(
        icon, [](const AppColors& c) { return c.primary; }, QSize(24, 24), box);
    // The icon and the label let mouse events through; otherwise they would receive the press and
    // the box beneath would not be clicked.
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(picture);
    label->setParent(box);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(label, 1);
    connect(box, &QAbstractButton::clicked, this, closingThen(std::move(onTap)));
    return box;
}

QWidget* SideMenu::buildWallet()
{
    auto* area = new RoundedPanel([](const AppColors& c) { return c.card; }, RoundedPanel::Corners(), this);
    area->setObjectName(QStringLiteral("sideMenuWallet"));
    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(kInset, Spacing::px8, kInset, kInset);
    column->setSpacing(kInset);
    column->addWidget(new TextLabel(
        side_menu_texts::walletBalance, [](const AppTextStyles& s) { return s.px14; }, area));

    auto* row = new QHBoxLayout;
    row->setSpacing(kBalanceGap);
    // The balance is read once, here. A charge made later shows up when the drawer is opened
    // again, since nothing updates this label.
    balance_ = new TextLabel(formatWalletBalance(*services_.locator->get<AppPreferences>()) + side_menu_texts::toman,
                             [](const AppTextStyles& s) { return s.px13; });
    balance_->setObjectName(QStringLiteral("sideMenuBalance"));
    // Copies for the handlers below. They run after the drawer has closed, so they must not reach
    // for members through this.
    const QPointer<QWidget> page = page_;
    ServiceLocator* locator = services_.locator;
    WidgetClock* clock = services_.clock;
    walletBox_ = walletBoxWith(
        QStringLiteral("assets/images/ic_increase_wallet.svg"), balance_,
        [page, locator, clock] {
            // The drawer is gone by now: the sheet opens over the root navigator.
            QWidget* context = navigatorFor(page);
            showWalletChargeSheet({.context = context ? context : page.data(), .locator = locator, .clock = clock});
        },
        area);
    // The icon has no text of its own, so the accessible name joins the caption and the amount.
    walletBox_->setAccessibleName(side_menu_texts::walletBalance + QStringLiteral(": ") + balance_->text());
    row->addWidget(walletBox_, 1);
    fieldsBox_ = walletBoxWith(
        QStringLiteral("assets/images/ic_fields_list.svg"),
        new TextLabel(side_menu_texts::fieldsList, [](const AppTextStyles& s) { return s.px13; }),
        [page] { push(page, routes::category); }, area);
    fieldsBox_->setAccessibleName(side_menu_texts::fieldsList);
    row->addWidget(fieldsBox_, 1);
    column->addLayout(row);
    return area;
}

QWidget* SideMenu::buildEntries()
{
    auto* entries = new QWidget(this);
    auto* column = new QVBoxLayout(entries);
    column->setContentsMargins(Spacing::none, Spacing::px8, Spacing::none, Spacing::none);
    column->setSpacing(Spacing::none);
    // An entry without children becomes a plain row, and one with children a group whose rows are
    // marked as children. The mark decides how a tap is routed, so the same navigate value behaves
    // differently at the two levels.
    for (const SideMenuItemModel& model : sideMenuTable()) {
        if (!model.children) {
            column->addWidget(entryRow(model, false, entries));
            continue;
        }
        auto* group = new SideMenuGroup(model.title, entries);
        for (const SideMenuItemModel& child : *model.children)
            group->addItem(entryRow(child, true, group));
        // showCartCount() walks this list to reach the child rows.
        groups_.append(group);
        column->addWidget(group);
    }
    return entries;
}

SideMenuItem* SideMenu::entryRow(const SideMenuItemModel& model, bool isChild, QWidget* parent)
{
    auto* row = new SideMenuItem(model.title, model.icon.value_or(QString()), parent);
    // Rows are recorded as they are made, and buildEntries() makes a group's children before the
    // next entry, so items_ follows the table's order.
    items_.append(row);
    const QString navigate = model.navigate.value_or(QString());
    const QPointer<QWidget> page = page_;
    ServiceLocator* locator = services_.locator;
    // The handler captures the locator as a pointer and dereferences it only after the drawer has
    // closed, so the locator has to outlive the menu.
    connect(row, &QAbstractButton::clicked, this, closingThen([navigate, isChild, page, locator] {
                if (!isChild) {
                    runSingleEntry(navigate, page, *locator);
                } else if (std::optional<std::any> arguments = childRouteArguments(navigate)) {
                    push(page, navigate, std::move(*arguments));
                }
            }));
    return row;
}

void SideMenu::placeProfileButton()
{
    // A radius of half the side, 22 for 44, turns the square holder into a circle.
    profileHolder_ = new RoundedPanel([](const AppColors& c) { return c.background; },
                                      RoundedPanel::Corners::all(kProfileButtonSide / 2.0), this);
    profileHolder_->setFixedSize(kProfileButtonSide, kProfileButtonSide);
    profileButton_ = new IconButton(
        QStringLiteral("assets/images/ic_person.svg"), [](const AppColors& c) { return c.primary; }, QSize(26, 26),
        profileHolder_);
    profileButton_->setObjectName(QStringLiteral("sideMenuProfile"));
    profileButton_->setAccessibleName(side_menu_texts::profile);
    // No layout manages the button. One assignment is enough because the holder's size is fixed.
    profileButton_->setGeometry(profileHolder_->rect());
    const QPointer<QWidget> page = page_;
    connect(profileButton_, &QAbstractButton::clicked, this, closingThen([page] { push(page, routes::profile); }));
    profileHolder_->raise();
}

void SideMenu::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Top end: 155 from the top, 16 from the end side.
    const int x = isRightToLeft() ? kInset : width() - kInset - kProfileButtonSide;
    profileHolder_->move(x, kProfileButtonTop);
}

std::function<void()> SideMenu::closingThen(std::function<void()> action) const
{
    // Both functions are stored by value, so the returned one does not refer to the menu. The
    // action must keep to the same rule, since close() runs first.
    return [close = closeDrawer_, action = std::move(action)] {
        close();
        action();
    };
}

SideMenuItem* SideMenu::item(const QString& title) const
{
    // With equal titles the first in display order wins; an unknown title gives null.
    const auto found = std::ranges::find(items_, title, &SideMenuItem::title);
    return found == items_.end() ? nullptr : *found;
}

GuardedTask<> SideMenu::showCartCount()
{
    // The drawer may be closed while the request is pending. After the co_await, members are
    // reached only through this guarded pointer.
    const QPointer<SideMenu> self(this);
    // Stays empty when the request fails or the answer has no list, which keeps "unknown" apart
    // from a list with zero rows.
    std::optional<int> rows;
    // Covers the service lookup as well as the request. Only DataFailed is handled here; any other
    // exception leaves the coroutine body.
    try {
        const std::shared_ptr<CartService> cart = services_.locator->get<CartService>();
        auto call = cart->getCart();
        const DataSuccess<CartListEntity> answer = co_await std::move(call);
        if (answer.data().itemList)
            rows = static_cast<int>(answer.data().itemList->size());
    } catch (const DataFailed& failure) {
        qCInfo(lcShell) << "The side menu shows no cart count:" << failure.what();
    }
    // A menu that is already gone gets neither badges nor the signal.
    if (!self)
        co_return;
    if (const CartCount count(rows); count.showsBadge()) {
        // Every group child carries the count; only the cart's entry shows it.
        for (const SideMenuGroup* group : std::as_const(self->groups_)) {
            for (SideMenuItem* row : group->items())
                row->setBadgeCount(count.rows());
        }
    }
    // Reached after a handled failure too, so a listener learns that the request ended, not that a
    // count exists.
    emit self->cartCountRead();
}

// Dereferences services.clock at once, so the clock must not be null, whereas a null locator is
// resolved later by the menu.
SideMenuDrawer::SideMenuDrawer(QWidget& page, const SideMenuServices& services)
    : OverlayRoute({}), panel_(new DrawerPanel(this)), slide_(*services.clock)
{
    setObjectName(QStringLiteral("sideMenuDrawer"));
    auto* scroll = buildScrollBody({.seeThrough = true}, panel_);
    menu_ = new SideMenu(
        &page, [this] { close(); }, services);
    // setWidget() switches the menu's autoFillBackground on, so the flag has to be cleared after
    // this call and not before.
    scroll->setWidget(menu_);
    // Transparent, so the panel's footer shows under the entries.
    menu_->setAutoFillBackground(false);
    auto* layout = new QVBoxLayout(panel_);
    layout->setContentsMargins(Spacing::noMargins);
    layout->addWidget(scroll);
    // Each step stores the progress, from 0 for hidden to 1 for fully in, and places the panel
    // again. layoutContent() reads the same value, so a resize in mid-slide keeps the position.
    slide_.start(kSlideDuration, ClockAnimation::easeInOut(), [this](double shown) {
        shown_ = shown;
        layoutContent();
    });
}

QRect SideMenuDrawer::contentGeometry() const
{
    return panel_->geometry();
}

void SideMenuDrawer::layoutContent()
{
    // At least 56 px of the page stay uncovered: a width of 360 gives a 304 px panel, 800 gives
    // the maximum of 330, and anything below 56 gives 0 instead of a negative width.
    const int panelWidth = std::max(0, std::min(kMaxWidth, width() - 56));
    // The part still outside the edge. With a 304 px panel half way in, 152 px are hidden: x is
    // -152 in left to right, and 360 - 304 + 152 = 208 in right to left.
    const int hidden = qRound((1.0 - shown_) * panelWidth);
    // The start side: the right in right to left.
    const int x = isRightToLeft() ? width() - panelWidth + hidden : -hidden;
    panel_->setGeometry(x, 0, panelWidth, height());
}

SideMenuDrawer* showSideMenu(QWidget& page, const SideMenuServices& services)
{
    // The menu is fully built before the push, and each call makes a new drawer.
    auto* drawer = new SideMenuDrawer(page, services);
    OverlayHost::of(&page).push(drawer);
    return drawer;
}

} // namespace zendor::shell

#include "moc_side_menu.cpp"
