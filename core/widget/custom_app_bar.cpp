/*
 * Builds a fixed-height bar from the given options and leads its back arrow, and the page's back
 * action when onBack is given, through goBack(). The constructor lays out the arrow, then either a
 * centred custom title or the ordinary title row, and last the action. The options are kept as a
 * member because goBack() and painting read them later.
 */
#include "core/widget/custom_app_bar.h"

#include "core/widget/back_action.h"
#include "core/widget/icon_button.h"
#include "core/widget/route_closer.h"
#include "core/widget/svg_icon.h"
#include "core/widget/theme/app_spacing.h"
#include "core/widget/theme/app_theme_provider.h"

#include <QBoxLayout>
#include <QLinearGradient>
#include <QPainter>

namespace zendor {
namespace {

const QString kBackArrowAsset = QStringLiteral("assets/images/ic_arrow_back.svg");
const QString kBackArrowToolTip = QStringLiteral("بازگشت");

QWidget* titleRow(const CustomAppBarOptions& options, bool hasBack, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(Spacing::noMargins);
    layout->setSpacing(Spacing::none);
    // Gives the row a start inset when no arrow stands before it. With no leading icon either,
    // this adds to the spacing below and the title starts two px8 steps in.
    if (!hasBack)
        layout->addSpacing(Spacing::px8);
    if (!options.leadingIcon.isEmpty())
        layout->addWidget(new SvgIcon(
            options.leadingIcon, [](const AppColors& c) { return c.foreground; }, {}, row));
    layout->addSpacing(Spacing::px8);
    if (options.title) {
        options.title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        layout->addWidget(options.title, 0);
    }
    return row;
}

} // namespace

CustomAppBar::CustomAppBar(CustomAppBarOptions options, QWidget* parent) : QWidget(parent), options_(std::move(options))
{
    setObjectName(QStringLiteral("customAppBar"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(qRound(preferredHeight()));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(Spacing::noMargins);
    layout->setSpacing(qRound(options_.titleSpacing.value_or(0)));

    if (options_.showBack) {
        backButton_ = new IconButton(
            kBackArrowAsset, [](const AppColors& c) { return c.foreground; }, QSize(18, 18), this);
        backButton_->setObjectName(QStringLiteral("appBarBack"));
        backButton_->setToolTip(kBackArrowToolTip);
        // Padding 8 on the start side only.
        backButton_->setPadding(layoutDirection() == Qt::RightToLeft ? QMargins(0, 0, 8, 0) : QMargins(8, 0, 0, 0));
        backButton_->setFixedSize(40, qRound(preferredHeight()));
        connect(backButton_, &IconButton::clicked, this, &CustomAppBar::goBack);
        layout->addWidget(backButton_);
    }
    // Escape does what the arrow does. Children are shown before their page, so an action the
    // page sets itself is installed after this one and wins.
    if (options_.onBack)
        setPageBackAction(*this, [this] { goBack(); });
    // The equal stretches centre the title in the space the arrow and the action leave, not in the
    // whole bar. With the 40 px arrow, no action and no title spacing, it sits 20 px off the bar's
    // middle.
    if (options_.customTitle) {
        layout->addStretch(1);
        layout->addWidget(options_.customTitle, 0, Qt::AlignCenter);
        layout->addStretch(1);
    } else {
        layout->addWidget(titleRow(options_, options_.showBack, this));
        layout->addStretch(1);
    }
    if (options_.action)
        layout->addWidget(options_.action);
}

double CustomAppBar::preferredHeight() const
{
    return options_.toolbarHeight.value_or(kDefaultHeight);
}

QSize CustomAppBar::sizeHint() const
{
    return {QWIDGETSIZE_MAX, qRound(preferredHeight())};
}

// A given onBack replaces closing the route, so a handler that wants the page gone has to close it
// itself.
void CustomAppBar::goBack()
{
    if (options_.onBack)
        options_.onBack();
    else
        closeCurrentRoute(this);
}

void CustomAppBar::paintEvent(QPaintEvent*)
{
    const AppColors& colors = appThemeOf(this).colors();
    QPainter painter(this);
    painter.fillRect(rect(), options_.backgroundColor.value_or(colors.background));
    if (options_.elevation > 0) {
        // The shade lies inside the bar, over its lower edge, and is at most 8 px deep: elevation
        // 4 gives a 4 px band, elevation 20 gives 8.
        const int depth = qRound(std::min(options_.elevation, 8.0));
        QLinearGradient shade(0, height() - depth, 0, height());
        shade.setColorAt(0, Qt::transparent);
        shade.setColorAt(1, QColor(0, 0, 0, 40));
        painter.fillRect(QRect(0, height() - depth, width(), depth), shade);
    }
}

} // namespace zendor

#include "moc_custom_app_bar.cpp"
