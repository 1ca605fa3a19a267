/*
 * Builds two clickable widgets on QAbstractButton, which supplies the press, focus and keyboard
 * handling but no drawing. Each constructor fills a layout with an icon and a label that ignore
 * the mouse, then wires the click to the caller's function. The paint handlers draw only what lies
 * behind those children, from the button's current pressed or focus state.
 */
#include "features/home/presentation/dashboard_tile.h"

#include "core/widget/svg_icon.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"
#include "core/widget/theme/app_theme_provider.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QPainter>

namespace zendor::home {
namespace {

// The button is both sender and context, so the connection and the stored function go away with
// it. An empty function is accepted: the click then does nothing.
void connectTap(QAbstractButton& button, std::function<void()> onTap)
{
    QObject::connect(&button, &QAbstractButton::clicked, &button, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
}

// Makes presses over the child land on the button itself, and hands the child back so that the
// call fits inside addWidget.
QWidget* passThrough(QWidget* child)
{
    child->setAttribute(Qt::WA_TransparentForMouseEvents);
    return child;
}

} // namespace

DashboardTile::DashboardTile(const QString& title, const QString& icon, std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent)
{
    // The paint handler does not draw this text; the label below shows the title.
    setText(title);
    setAccessibleName(title);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Spacing::px4, Spacing::px8, Spacing::px4, Spacing::px8);
    column->setSpacing(Spacing::px16);
    column->addWidget(passThrough(new SvgIcon(
                          icon, [](const AppColors& c) { return c.primary; }, QSize(32, 32), this)),
                      0, Qt::AlignHCenter);
    auto* label = new TextLabel(
        title, [](const AppTextStyles& s) { return s.px13; }, this);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    column->addWidget(passThrough(label));
    connectTap(*this, std::move(onTap));
}

QSize DashboardTile::sizeHint() const
{
    // The constructor installs the layout, so it is never null here.
    return layout()->sizeHint();
}

void DashboardTile::paintEvent(QPaintEvent*)
{
    // At rest nothing is painted and the background shows through.
    if (!isDown() && !hasFocus())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Pressed wins over focused: alpha 28 of 255 is about 11 % black, 14 about 5 %.
    painter.setBrush(QColor(0, 0, 0, isDown() ? 28 : 14));
    painter.drawRoundedRect(rect(), 10, 10);
}

DashboardSearchEntry::DashboardSearchEntry(const QString& hint, std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent)
{
    setText(hint);
    setAccessibleName(hint);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setMaximumHeight(kMaxHeight);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(Spacing::px12, Spacing::none, Spacing::px12, Spacing::none);
    row->setSpacing(Spacing::px8);
    row->addWidget(passThrough(new SvgIcon(
        QStringLiteral("assets/images/ic_search.svg"), [](const AppColors& c) { return c.hint; }, QSize(20, 20),
        this)));
    auto* label = new TextLabel(
        hint, [](const AppTextStyles& s) { return s.px14; }, this);
    label->setColor([](const AppColors& c) { return c.hint; });
    row->addWidget(passThrough(label), 1);
    connectTap(*this, std::move(onTap));
}

QSize DashboardSearchEntry::sizeHint() const
{
    // The width follows the content, but the height asks for the full 48 that the constructor also
    // sets as the maximum.
    return {layout()->sizeHint().width(), kMaxHeight};
}

void DashboardSearchEntry::paintEvent(QPaintEvent*)
{
    const AppColors& colors = appThemeOf(this).colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(hasFocus() ? QPen(colors.primary, 1.5) : Qt::NoPen);
    painter.setBrush(colors.card);
    // The inset is half of the 1.5 wide focus pen, so the ring is not cut off: at height 48 the
    // path runs from 0.75 to 47.25 and the stroke reaches exactly 0 and 48.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 6, 6);
}

} // namespace zendor::home

#include "moc_dashboard_tile.cpp"
