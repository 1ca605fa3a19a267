/*
 * Builds the settings page and keeps its menus in step with the controller. A pick goes to the
 * controller, and the new state comes back through the listener for that part, which sets the
 * menu's entry; a reset comes back the same way. saveOnce() writes the choices a single time, when
 * the controller closes or when the page is destroyed, whichever is first. The theme takes its own
 * path through switchTheme(), which starts the reveal before it toggles.
 */
#include "features/settings/presentation/settings_page.h"

#include "core/app/navigation/app_navigator.h"
#include "core/app/package_info.h"
#include "core/app/root/app_root.h"
#include "core/base/detached_task.h"
#include "core/utils/bidi.h"
#include "core/widget/custom_app_bar.h"
#include "core/widget/icon_button.h"
#include "core/widget/logo_background.h"
#include "core/widget/outlined_box.h"
#include "core/widget/screen_size.h"
#include "core/widget/svg_icon.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"
#include "core/widget/theme/app_theme_provider.h"
#include "features/settings/presentation/circular_reveal.h"
#include "features/settings/presentation/settings_texts.h"
#include "features/settings/presentation/theme_toggle_button.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zendor::settings {
namespace {

constexpr int kGap = 14;
// Used by the choices and the version line alike, so both keep the same distance from the sides.
constexpr int kSideMargin = 24;
constexpr int kMenuPadding = 10;
constexpr double kOutlineWidth = 1.5;
constexpr double kOutlineRadius = 10;

// No label, or one the menu does not list, gives index -1 and so an empty selection. Setting the
// index from code does not emit activated, so this never calls back into the controller.
void showLabel(QComboBox* menu, const std::optional<QString>& label)
{
    menu->setCurrentIndex(label ? menu->findText(*label) : -1);
}

} // namespace

SettingsPage::SettingsPage(std::shared_ptr<SettingsController> controller, WidgetClock& clock, QWidget* parent)
    : QWidget(parent), controller_(std::move(controller)), clock_(clock)
{
    setObjectName(QStringLiteral("settingsPage"));
    auto* background = new LogoBackground(this);
    auto* column = new QVBoxLayout(background);
    column->setContentsMargins(Spacing::noMargins);
    column->setSpacing(Spacing::none);
    column->addWidget(buildAppBar());
    // The choices and the version keep to their own rows, so the logo can lie in the room between.
    column->addWidget(buildContent());
    // Takes up the spare height and pushes the version to the bottom.
    column->addStretch(1);
    column->addWidget(buildVersion());
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(Spacing::noMargins);
    page->addWidget(background);

    // The menus are created in buildContent(), so this and the listeners below have to come after
    // it.
    showChoices();
    // The page shares ownership of the controller, so the controller can close while both still
    // exist; the save then happens here and not in the destructor.
    connect(controller_.get(), &StateHolderBase::closed, this, &SettingsPage::saveOnce);
    controller_->listenWhen(this, whenStatus(SettingsStateStatus::fontStyleChanged),
                            [this](const SettingsState&) { showLabel(fontStyle_, controller_->shownFontStyle()); });
    controller_->listenWhen(this, whenStatus(SettingsStateStatus::fontSizeChanged),
                            [this](const SettingsState&) { showLabel(fontSize_, controller_->shownFontSize()); });
    controller_->listenWhen(this, whenStatus(SettingsStateStatus::imageSizeChanged),
                            [this](const SettingsState&) { showLabel(imageSize_, controller_->shownImageSize()); });
}

SettingsPage::~SettingsPage()
{
    // Members are destroyed after this body, so the controller can still be used. If it closed
    // earlier, saved_ turns this into nothing.
    saveOnce();
}

void SettingsPage::saveOnce()
{
    // The question pages read the choices from the preferences, so they go there as the page
    // closes: when its route leaves (which closes the holder), or when the page goes first.
    if (saved_)
        return;
    // Set before the write, so a call arriving during it cannot start a second one.
    saved_ = true;
    controller_->saveQuestionDisplaySettings();
}

QWidget* SettingsPage::buildAppBar()
{
    auto* actions = new QWidget;
    auto* row = new QHBoxLayout(actions);
    row->setContentsMargins(Spacing::none, Spacing::none, Spacing::px8, Spacing::none);
    row->setSpacing(Spacing::px8);
    reset_ = new IconButton(
        QStringLiteral("assets/images/ic_refresh.svg"), [](const AppColors& c) { return c.foreground; }, QSize(30, 30),
        actions);
    reset_->setObjectName(QStringLiteral("settingsReset"));
    reset_->setAccessibleName(settings_texts::reset);
    reset_->setPadding(QMargins());
    // The reset is a coroutine and a click handler cannot wait for it, so it is started on its
    // own. The menus change when its states arrive.
    connect(reset_, &IconButton::clicked, this, [this] { startDetached(controller_->resetSettings()); });
    row->addWidget(reset_);
    // The button and the page's reveal run on the same clock, so the two animations share one time
    // source.
    toggle_ = new ThemeToggleButton([this] { switchTheme(); }, clock_, actions);
    row->addWidget(toggle_);

    CustomAppBarOptions bar;
    bar.title = new TextLabel(settings_texts::title, [](const AppTextStyles& s) { return s.px15; });
    bar.action = actions;
    bar.backgroundColor = QColor(Qt::transparent);
    // Back goes through closePage(), so the route gets its result.
    bar.onBack = [this] { closePage(); };
    return new CustomAppBar(bar);
}

QWidget* SettingsPage::buildContent()
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(kSideMargin, Spacing::none, kSideMargin, Spacing::none);
    column->setSpacing(kGap);
    // The entries come from the same tables the controller looks up when saving, so whatever can
    // be picked here has a value to store.
    fontStyle_ =
        addChoice(column, QStringLiteral("assets/images/ic_font_style.svg"), settings_texts::fontStyle,
                  fontFaceChoices().labels(), [this](const QString& label) { controller_->setFontStyle(label); });
    fontSize_ =
        addChoice(column, QStringLiteral("assets/images/ic_font_size.svg"), settings_texts::fontSize,
                  fontSizeChoices().labels(), [this](const QString& label) { controller_->setFontSize(label); });
    imageSize_ =
        addChoice(column, QStringLiteral("assets/images/ic_size_image.svg"), settings_texts::imageSize,
                  imageSizeChoices().labels(), [this](const QString& label) { controller_->setImageSize(label); });
    return content;
}

QWidget* SettingsPage::buildVersion()
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(kSideMargin, kGap, kSideMargin, kGap);
    // The version is set left to right within the Persian line, where its parts could otherwise
    // appear in the wrong order.
    version_ = new TextLabel(
        settings_texts::version + leftToRight(PackageInfo::current().versionText()),
        [](const AppTextStyles& s) { return s.px15; }, content);
    version_->setObjectName(QStringLiteral("settingsVersion"));
    version_->setColor([](const AppColors& c) {
        QColor faded = c.text;
        faded.setAlphaF(0.5);
        return faded;
    });
    version_->setAlignment(Qt::AlignCenter);
    column->addWidget(version_, 0, Qt::AlignHCenter);
    return content;
}

// Adds a heading row and, below it, an outlined menu, and returns the menu so the caller can set
// its entry later. The menu starts with the labels but without the right selection, which
// showChoices() sets. choose receives the label picked, not its index.
QComboBox* SettingsPage::addChoice(QLayout* column, const QString& icon, const QString& heading,
                                   const QStringList& labels, std::function<void(const QString&)> choose)
{
    auto* headingRow = new QWidget;
    auto* row = new QHBoxLayout(headingRow);
    row->setContentsMargins(Spacing::noMargins);
    row->setSpacing(Spacing::px8);
    row->addWidget(new SvgIcon(
        icon, [](const AppColors& c) { return c.text; }, QSize(24, 24), headingRow));
    row->addWidget(new TextLabel(
        heading, [](const AppTextStyles& s) { return s.px14; }, headingRow));
    row->addStretch(1);
    column->addWidget(headingRow);

    // The outline goes around the page's colour, so the faint logo behind the page does not
    // show through the choice.
    auto* frame = new OutlinedBox({.outline = [](const AppColors& c) { return c.primary; },
                                   .lineWidth = kOutlineWidth,
                                   .radius = kOutlineRadius,
                                   .fill = [](const AppColors& c) { return c.background; }});
    // Two thirds of the screen's width, so 390 gives 260. It is computed once, when the page is
    // built, and does not follow a later resize.
    frame->setFixedWidth(qRound(ScreenSize::width() / 1.5));
    auto* inside = new QHBoxLayout(frame);
    inside->setContentsMargins(kMenuPadding, Spacing::px2, kMenuPadding, Spacing::px2);
    auto* menu = new QComboBox(frame);
    menu->setAccessibleName(heading);
    menu->setFont(appThemeOf(this).textStyles().px14.font());
    menu->setMinimumHeight(44);
    // The frame already draws the outline and the fill, so the menu's own border and background
    // would cover or double them.
    menu->setStyleSheet(QStringLiteral("QComboBox { border: none; background: transparent; }"));
    for (const QString& label : labels) {
        menu->addItem(label);
        // Alignment belongs to each item, so it is set on the one just added, at count() - 1.
        menu->setItemData(menu->count() - 1, QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter),
                          Qt::TextAlignmentRole);
    }
    // activated comes only from the user, also when the current entry is picked again; such a pick
    // counts as a choice and is saved. choose is moved into the handler, which lives as long as
    // the connection.
    connect(menu, &QComboBox::activated, this,
            [menu, choose = std::move(choose)](int index) { choose(menu->itemText(index)); });
    inside->addWidget(menu);
    column->addWidget(frame);
    // Leading follows the layout direction: the right edge in a right-to-left layout, the left
    // edge otherwise.
    if (auto* box = qobject_cast<QBoxLayout*>(column))
        box->setAlignment(frame, Qt::AlignLeading);
    return menu;
}

// At this point nothing has been chosen, so the menus show what the preferences hold.
void SettingsPage::showChoices()
{
    showLabel(fontStyle_, controller_->shownFontStyle());
    showLabel(fontSize_, controller_->shownFontSize());
    showLabel(imageSize_, controller_->shownImageSize());
}

void SettingsPage::switchTheme()
{
    // The reveal grabs the page at once, so it has to start before the toggle; afterwards the
    // picture would already have the new look. The direction is also read before the toggle flips
    // the mode: light now means the change goes towards dark.
    CircularReveal::start(*this, controller_->state().themeMode == ThemeMode::light, clock_);
    // If no root controller is found, the null makes the settings controller use its own.
    controller_->toggleTheme(AppRoot::controllerOf(this));
}

// Does nothing when the page is not under a navigator. The choices are not saved here; that
// follows from the closing itself.
void SettingsPage::closePage()
{
    if (AppNavigator* navigator = AppNavigator::of(this))
        navigator->closePage(this, true);
}

} // namespace zendor::settings

#include "moc_settings_page.cpp"
