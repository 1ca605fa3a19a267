/*
 * Builds and draws the side menu's rows: single entries with an icon, a title and a cart badge,
 * and groups that fold. SideMenuRow supplies the fixed height, the focus and the press highlight;
 * SideMenuItem extends it, while SideMenuGroup places one as its header above a widget holding its
 * entries. The widgets laid on a row let mouse events through, so presses reach the row, and a
 * group turns its header's clicked signal into setExpanded. An entry's badge changes through
 * setBadgeCount, which keeps the number, the visibility and the accessible name in step.
 */
#include "features/shell/presentation/side_menu_item.h"

#include "core/widget/accessible_name.h"
#include "core/widget/rounded_panel.h"
#include "core/widget/svg_icon.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"
#include "core/widget/theme/app_theme_provider.h"
#include "features/shell/presentation/side_menu_texts.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>

namespace zendor::shell {
namespace {

constexpr int kRowHeight = 48;
constexpr int kSideInset = 16;
constexpr int kIconSide = 24;
constexpr int kBadgeSide = 22;

QHBoxLayout* rowLayout(QWidget* row)
{
    // Given the row as parent, the layout becomes the row's own: Qt deletes it with the row, and
    // sizeHint finds it through layout().
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(kSideInset, Spacing::none, kSideInset, Spacing::none);
    layout->setSpacing(Spacing::px16);
    return layout;
}

} // namespace

// The group's arrow: down while closed, turned up while open.
class ExpandArrow : public QWidget {
public:
    explicit ExpandArrow(QWidget* parent) : QWidget(parent)
    {
        setFixedSize(kIconSide, kIconSide);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setOpen(bool open)
    {
        open_ = open;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const QPixmap arrow = renderTintedSvg(QStringLiteral("assets/images/ic_arrow_drop_down.svg"), size(),
                                              appThemeOf(this).colors().text, devicePixelRatioF());
        QPainter painter(this);
        if (open_) {
            // Turns about the centre: in the 24 by 24 arrow the point (0, 0) goes to (-12, -12),
            // then to (12, 12), and lands at (24, 24). Without the two shifts the arrow would be
            // drawn outside the widget.
            painter.translate(width() / 2.0, height() / 2.0);
            painter.rotate(180);
            painter.translate(-width() / 2.0, -height() / 2.0);
        }
        painter.drawPixmap(0, 0, arrow);
    }

private:
    bool open_ = true;
};

SideMenuRow::SideMenuRow(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(kRowHeight);
}

QSize SideMenuRow::sizeHint() const
{
    return {layout() ? layout()->sizeHint().width() : 0, kRowHeight};
}

QSize SideMenuRow::minimumSizeHint() const
{
    // A zero minimum width lets a layout squeeze the row below its title's width; the height stays
    // 48.
    return {0, kRowHeight};
}

void SideMenuRow::paintEvent(QPaintEvent*)
{
    if (!isDown() && !hasFocus())
        return;
    QPainter painter(this);
    QColor highlight = appThemeOf(this).colors().primary;
    // A press wins over focus: a row that has both gets 0.2, not 0.12.
    highlight.setAlphaF(isDown() ? 0.2 : 0.12);
    painter.fillRect(rect(), highlight);
}

QWidget* sideMenuTitle(const QString& title, QWidget* parent)
{
    const auto plain = [](const AppTextStyles& s) { return s.px14; };
    if (!title.contains(side_menu_texts::supportWord))
        return new TextLabel(title, plain, parent);
    // For "پشتیبانی 24 ساعته", word 0 becomes the plain label and words 1 and 2 the bold one. The
    // split goes by position and uses at most three words.
    const QStringList words = title.split(QLatin1Char(' '));
    auto* pair = new QWidget(parent);
    auto* layout = new QHBoxLayout(pair);
    layout->setContentsMargins(Spacing::noMargins);
    layout->setSpacing(Spacing::none);
    layout->addWidget(new TextLabel(words.value(0), plain, pair));
    // The split drops the spaces and the layout adds none, so the gap between the two labels is
    // the leading space here.
    auto* stressed = new TextLabel(
        QLatin1Char(' ') + words.mid(1, 2).join(QLatin1Char(' ')),
        [](const AppTextStyles& s) { return boldTextStyle(s.px14); }, pair);
    stressed->setObjectName(QStringLiteral("stressedTitle"));
    stressed->setColor([](const AppColors& c) { return c.primary; });
    layout->addWidget(stressed);
    layout->addStretch(1);
    return pair;
}

SideMenuItem::SideMenuItem(const QString& title, const QString& icon, QWidget* parent)
    : SideMenuRow(parent),
      title_(title),
      badge_(new RoundedPanel([](const AppColors& c) { return c.danger; }, RoundedPanel::Corners::all(kBadgeSide / 2.0),
                              this)),
      badgeText_(new TextLabel(
          QString(), [](const AppTextStyles& s) { return boldTextStyle(s.px12); }, badge_))
{
    setObjectName(QStringLiteral("sideMenuItem"));
    setAccessibleName(title);
    auto* layout = rowLayout(this);
    auto* picture = new SvgIcon(
        icon, [](const AppColors& c) { return c.text; }, QSize(kIconSide, kIconSide), this);
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(picture);
    QWidget* label = sideMenuTitle(title, this);
    // The attribute covers a widget's children too, so a title made of two labels needs it on the
    // pair alone.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(label, 1);

    badge_->setObjectName(QStringLiteral("cartBadge"));
    // At its minimum width the badge is 22 by 22 with a radius of 11, a circle; a longer number
    // widens it.
    badge_->setMinimumWidth(kBadgeSide);
    badge_->setFixedHeight(kBadgeSide);
    auto* badgeLayout = new QHBoxLayout(badge_);
    badgeLayout->setContentsMargins(Spacing::px6, Spacing::none, Spacing::px6, Spacing::none);
    badgeText_->setColor([](const AppColors&) { return QColor(Qt::white); });
    badgeText_->setAlignment(Qt::AlignCenter);
    badgeLayout->addWidget(badgeText_);
    badge_->setAttribute(Qt::WA_TransparentForMouseEvents);
    badge_->hide();
    layout->addWidget(badge_, 0, Qt::AlignVCenter);
}

// The count is stored first because showsBadge reads it, and the text is set before the accessible
// name is built from it. None hides the badge, while 0 is a count like any other.
void SideMenuItem::setBadgeCount(std::optional<int> count)
{
    badgeCount_ = count;
    badgeText_->setText(count ? QString::number(*count) : QString());
    badge_->setVisible(showsBadge());
    setAccessibleName(showsBadge() ? nameWithCount(title_, badgeText_->text()) : title_);
}

bool SideMenuItem::showsBadge() const
{
    // The entry is recognised by its title, so the cart's entry must be made with exactly
    // side_menu_texts::cart.
    return badgeCount_.has_value() && title_ == side_menu_texts::cart;
}

// Members initialise in the order the class declares them: header_ has to come before arrow_, and
// children_ before childLayout_, because the first of each pair is the parent of the second.
SideMenuGroup::SideMenuGroup(const QString& title, QWidget* parent)
    : QWidget(parent),
      title_(title),
      header_(new SideMenuRow(this)),
      arrow_(new ExpandArrow(header_)),
      children_(new QWidget(this)),
      childLayout_(new QVBoxLayout(children_))
{
    setObjectName(QStringLiteral("sideMenuGroup"));
    header_->setObjectName(QStringLiteral("sideMenuGroupHeader"));
    header_->setAccessibleName(title);
    auto* headerLayout = rowLayout(header_);
    headerLayout->addWidget(arrow_);
    auto* label = new TextLabel(
        title, [](const AppTextStyles& s) { return boldTextStyle(s.px14); }, header_);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    headerLayout->addWidget(label, 1);
    connect(header_, &QAbstractButton::clicked, this, [this] { setExpanded(!expanded_); });

    childLayout_->setContentsMargins(Spacing::px16, Spacing::none, Spacing::none, Spacing::none);
    childLayout_->setSpacing(Spacing::none);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Spacing::noMargins);
    column->setSpacing(Spacing::none);
    column->addWidget(header_);
    // The group starts open without a call to setExpanded: expanded_, the arrow's open_ and the
    // visibility of children_ all default to the open state.
    column->addWidget(children_);
}

void SideMenuGroup::addItem(SideMenuItem* item)
{
    // Adding to the layout makes children_ the item's parent, so Qt deletes the item with the
    // group; items_ only keeps the pointers in the order they were added.
    childLayout_->addWidget(item);
    items_.append(item);
}

void SideMenuGroup::setExpanded(bool expanded)
{
    expanded_ = expanded;
    children_->setVisible(expanded);
    arrow_->setOpen(expanded);
    header_->setAccessibleDescription(expanded ? QStringLiteral("باز") : QStringLiteral("بسته"));
}

} // namespace zendor::shell

#include "moc_side_menu_item.cpp"
