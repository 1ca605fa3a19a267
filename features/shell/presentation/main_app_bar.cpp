/*
 * Builds a fixed-height bar from a menu button, a title and an empty spacer, and fills its
 * background from the current theme. A click on the button leaves as menuRequested, so the bar
 * opens nothing itself and its owner decides what follows.
 */
#include "features/shell/presentation/main_app_bar.h"

#include "core/widget/icon_button.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"
#include "core/widget/theme/app_theme_provider.h"

#include <QHBoxLayout>
#include <QPainter>

namespace zendor::shell {
namespace {

constexpr QSize kMenuIconSize{24, 24};
// Serves both as the button's width and as the spacer opposite it, so the title stays centred when
// this value changes.
constexpr int kMenuButtonWidth = 56;

} // namespace

MainAppBar::MainAppBar(QWidget* parent)
    : QWidget(parent),
      menuButton_(new IconButton(
          QStringLiteral("assets/images/ic_menu.svg"), [](const AppColors& c) { return c.foreground; }, kMenuIconSize,
          this))
{
    setObjectName(QStringLiteral("mainAppBar"));
    setFixedHeight(kHeight);
    menuButton_->setObjectName(QStringLiteral("mainMenuButton"));
    menuButton_->setToolTip(QStringLiteral("منو"));
    menuButton_->setAccessibleName(QStringLiteral("منو"));
    menuButton_->setFixedSize(kMenuButtonWidth, kHeight);
    connect(menuButton_, &IconButton::clicked, this, &MainAppBar::menuRequested);

    auto* title = new TextLabel(
        QStringLiteral("زندور"), [](const AppTextStyles& s) { return boldTextStyle(s.px18); }, this);
    title->setObjectName(QStringLiteral("mainAppBarTitle"));
    title->setAlignment(Qt::AlignCenter);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(Spacing::noMargins);
    row->setSpacing(Spacing::none);
    row->addWidget(menuButton_);
    // The title takes all the width between the two ends: a 360-pixel bar leaves it 360 - 2 * 56 =
    // 248 pixels.
    row->addWidget(title, 1);
    // Balances the menu button so the title sits in the middle of the bar.
    row->addSpacing(kMenuButtonWidth);
}

void MainAppBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), appThemeOf(this).themeData().appBarBackground);
}

} // namespace zendor::shell

#include "moc_main_app_bar.cpp"
