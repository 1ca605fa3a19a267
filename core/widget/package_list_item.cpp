/*
 * Builds a tappable card row. The constructor turns the options into a rounded panel with a title
 * line and, when there is a figure to show, a details line under it. Afterwards only the tap
 * callback, the card and the purchased flag are kept, so setPurchased can change the row's colour
 * but nothing here changes its texts. Mouse release and key press both end in tap.
 */
#include "core/widget/package_list_item.h"

#include "core/utils/money.h"
#include "core/widget/button_role.h"
#include "core/widget/focus_ring.h"
#include "core/widget/rounded_panel.h"
#include "core/widget/screen_size.h"
#include "core/widget/svg_icon.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace zendor {
namespace {

constexpr int kMetaIconSize = 12;
constexpr int kPlaceholderIconSize = 18;
constexpr int kArrowSize = 15;

// Gives a function of the palette, not a fixed colour; the constructor and setPurchased both take
// the fill from here, so the two agree.
PaletteColor cardColour(bool purchased)
{
    if (purchased)
        return PackageListItem::markedColour();
    return [](const AppColors& c) { return c.card; };
}

TextLabel* smallText(const QString& text, QWidget* parent)
{
    auto* label = new TextLabel(
        text, [](const AppTextStyles& s) { return s.px12; }, parent);
    return label;
}

QWidget* iconOrPlaceholder(const QString& asset, bool placeholder, QWidget* parent)
{
    // A skeleton row ignores the asset; its box is 18 square against 12 for the icon.
    if (placeholder) {
        auto* box = new RoundedPanel([](const AppColors& c) { return c.hint; }, RoundedPanel::Corners::all(3), parent);
        box->setFixedSize(kPlaceholderIconSize, kPlaceholderIconSize);
        return box;
    }
    return new SvgIcon(
        asset, [](const AppColors& c) { return c.text; }, QSize(kMetaIconSize, kMetaIconSize), parent);
}

// A value, 2 before its icon.
void addValue(QHBoxLayout* group, const QString& text, const QString& asset, bool placeholder, QWidget* parent)
{
    auto* item = new QHBoxLayout;
    item->setSpacing(Spacing::px2);
    TextLabel* label = smallText(text, parent);
    // Set on the label alone: the order of value and icon still follows the row's own direction.
    label->setLayoutDirection(Qt::LeftToRight);
    item->addWidget(label);
    // The price passes no asset, so it gets neither an icon nor a skeleton box.
    if (!asset.isEmpty())
        item->addWidget(iconOrPlaceholder(asset, placeholder, parent));
    group->addLayout(item);
}

} // namespace

QString formatStarAverage(double average)
{
    // Rounds to two decimals first, then cuts the last character: 4.25 gives "4.25" and then
    // "4.2".
    return QString::number(average, 'f', 2).chopped(1);
}

QString packagePriceText(qint64 toman)
{
    if (toman == 0)
        return QStringLiteral("رایگان");
    return formatPrice(static_cast<double>(toman)) + QStringLiteral(" تومان");
}

PackageListItem::PackageListItem(PackageListItemOptions options, QWidget* parent)
    : QWidget(parent), onTap_(std::move(options.onTap)), purchased_(options.purchased)
{
    setObjectName(QStringLiteral("packageListItem"));
    setFocusPolicy(Qt::StrongFocus);
    reportAsButton(*this);
    FocusRing::attach(*this, 10);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(options.title);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(Spacing::noMargins);
    card_ = new RoundedPanel(cardColour(purchased_), RoundedPanel::Corners::all(10), this);
    outer->addWidget(card_);

    // Tests whether the values are set, not what they are, so a price of 0 still gets its line.
    // The test count is left out: a row with that alone has a details line but keeps the px20
    // margins above and below.
    const bool hasDetails = options.price || options.starAverage || options.commentCount;
    auto* column = new QVBoxLayout(card_);
    column->setContentsMargins(Spacing::px20, hasDetails ? Spacing::px10 : Spacing::px20, Spacing::px20,
                               hasDetails ? Spacing::px10 : Spacing::px20);
    column->setSpacing(Spacing::px8);

    auto* titleLine = new QHBoxLayout;
    // Read once, at construction: a width of 400 gives a gap of 50, and the gap is not worked out
    // again later.
    titleLine->setSpacing(static_cast<int>(ScreenSize::width() / 8));
    auto* title = new TextLabel(
        options.title, [](const AppTextStyles& s) { return boldTextStyle(s.px14); }, card_);
    title->setObjectName(QStringLiteral("packageTitle"));
    title->setWordWrap(true);
    titleLine->addWidget(title, 1);
    if (options.arrow) {
        auto* arrow = new SvgIcon(
            QStringLiteral("assets/images/ic_arrow_forward.svg"), [](const AppColors& c) { return c.text; },
            QSize(kArrowSize, kArrowSize), card_);
        titleLine->addWidget(arrow, 0, Qt::AlignVCenter);
    }
    column->addLayout(titleLine);
    if (hasDetails || options.testCount)
        column->addWidget(buildDetailsLine(options));
}

// Needs card_ to exist already, as the line is made its child. A value that is not set adds
// nothing.
QWidget* PackageListItem::buildDetailsLine(const PackageListItemOptions& options)
{
    auto* line = new QWidget(card_);
    line->setObjectName(QStringLiteral("packageDetails"));
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(Spacing::noMargins);
    auto* start = new QHBoxLayout;
    start->setSpacing(Spacing::px6);
    if (options.price)
        addValue(start, packagePriceText(*options.price), QString(), false, line);
    if (options.starAverage)
        addValue(start, formatStarAverage(*options.starAverage), QStringLiteral("assets/images/ic_star_small.svg"),
                 options.placeholder, line);
    if (options.commentCount)
        addValue(start, QString::number(*options.commentCount), QStringLiteral("assets/images/ic_comment_row.svg"),
                 options.placeholder, line);
    row->addLayout(start);
    // Keeps the two groups apart, and without a test count still holds the values at the start.
    row->addStretch(1);
    if (options.testCount) {
        TextLabel* count =
            smallText(QStringLiteral("تعداد ") + QString::number(*options.testCount) + QStringLiteral(" تست"), line);
        count->setObjectName(QStringLiteral("packageTestCount"));
        row->addWidget(count);
    }
    return line;
}

PackageListItem* PackageListItem::titleOnly(const QString& title, std::function<void()> onTap, QWidget* parent)
{
    PackageListItemOptions options;
    options.title = title;
    options.onTap = std::move(onTap);
    options.arrow = true;
    return new PackageListItem(std::move(options), parent);
}

PaletteColor PackageListItem::markedColour()
{
    return [](const AppColors& c) {
        QColor colour = c.positive;
        colour.setAlphaF(0.25F);
        return colour;
    };
}

void PackageListItem::setPurchased(bool purchased)
{
    if (purchased == purchased_)
        return;
    purchased_ = purchased;
    card_->setFill(cardColour(purchased));
}

void PackageListItem::tap()
{
    // Calling an empty std::function would throw, so a row without a callback ignores taps.
    if (onTap_)
        onTap_();
}

void PackageListItem::mouseReleaseEvent(QMouseEvent* event)
{
    // A press that is dragged off the row and released outside it taps nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        tap();
    QWidget::mouseReleaseEvent(event);
}

void PackageListItem::keyPressEvent(QKeyEvent* event)
{
    // Return is the main key, Enter the keypad's. A handled key stops here; the base class would
    // let it go on to the parent.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        tap();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace zendor

#include "moc_package_list_item.cpp"
