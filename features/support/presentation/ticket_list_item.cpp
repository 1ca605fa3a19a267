/*
 * Draws a ticket as a rounded card and sorts pointer and key input into taps and swipes. The
 * constructor lays out two text lines, while the card and the closed stamp are painted by hand
 * beneath them. Press, move and release share pressed_, dragging_ and pressX_: a press arms them,
 * a move may turn the gesture into a drag handed to the surrounding swipe row, and a release ends
 * the drag or runs the tap callback. Without such a row as direct parent, moves are ignored.
 */
#include "features/support/presentation/ticket_list_item.h"

#include "core/utils/bidi.h"
#include "core/utils/date_time.h"
#include "core/widget/button_role.h"
#include "core/widget/focus_ring.h"
#include "core/widget/svg_icon.h"
#include "core/widget/swipe_to_dismiss_row.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"
#include "core/widget/theme/app_theme_provider.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace zendor::support {
namespace {

constexpr double kCardRadius = 10;
constexpr int kPadding = 12;
constexpr int kLineSpacing = 12;
// The stamp is drawn at a quarter of its pixel size, faded.
constexpr double kStampScale = 4;
constexpr double kStampOpacity = 0.4;
constexpr double kDragThreshold = 8;
const QString kStampAsset = QStringLiteral("assets/images/closed.png");

// The start text takes all spare width and wraps, so a long title grows downwards and leaves the
// end text its own width.
QWidget* spreadLine(const QString& start, const QString& end, QWidget* parent)
{
    auto* line = new QWidget(parent);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(Spacing::noMargins);
    auto* first = new TextLabel(
        start, [](const AppTextStyles& s) { return s.px14; }, line);
    first->setWordWrap(true);
    row->addWidget(first, 1);
    row->addWidget(new TextLabel(
                       end, [](const AppTextStyles& s) { return s.px13; }, line),
                   0);
    return line;
}

// One tinted copy is cached for all items and rebuilt only when the tint changes, for example
// after a theme switch. The returned reference points at that shared cache, so use it before
// asking for another tint.
const QImage& tintedStamp(const QColor& tint)
{
    static QImage source(assetResourcePath(kStampAsset));
    static QImage tinted;
    static QColor tintedWith;
    if (tinted.isNull() || tintedWith != tint) {
        tinted = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&tinted);
        // SourceIn keeps the image's alpha and replaces its colours, so the fill tints the stamp's
        // shape and not its whole rectangle.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(tinted.rect(), tint);
        tintedWith = tint;
    }
    return tinted;
}

} // namespace

QString localTimeText(const std::optional<QString>& created)
{
    const std::optional<QDateTime> time = parseLocalDateTime(created);
    return time ? time->toString(QStringLiteral("HH:mm:ss")) : QString();
}

TicketListItem::TicketListItem(TicketRow row, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), row_(std::move(row)), onTap_(std::move(onTap))
{
    setFocusPolicy(Qt::StrongFocus);
    reportAsButton(*this);
    FocusRing::attach(*this, kCardRadius);
    setCursor(Qt::PointingHandCursor);
    // A null row is laid out like a ticket with no fields set, which gives empty labels instead of
    // a null access.
    const TicketListDataEntity empty;
    const TicketListDataEntity& ticket = row_ ? *row_ : empty;
    setAccessibleName(ticket.title.value_or(QString()));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    column->setSpacing(kLineSpacing);
    const QString date = ticket.created ? formatIsoDateAsJalali(*ticket.created) : QString();
    column->addWidget(spreadLine(ticket.title.value_or(QString()), leftToRight(date), this));
    column->addWidget(
        spreadLine(ticket.category.value_or(QString()), leftToRight(localTimeText(ticket.created)), this));
}

void TicketListItem::paintEvent(QPaintEvent*)
{
    const AppColors& colors = appThemeOf(this).colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), kCardRadius, kCardRadius);
    painter.fillPath(box, colors.card);
    if (showsClosedStamp()) {
        const QImage& stamp = tintedStamp(colors.danger);
        // A stamp 400 pixels wide is drawn 100 wide. It is centred on the card, and the clip below
        // cuts whatever would pass the rounded edge.
        const QSizeF size = QSizeF(stamp.size()) / kStampScale;
        QRectF target(QPointF(), size);
        target.moveCenter(QRectF(rect()).center());
        painter.setClipPath(box);
        painter.setOpacity(kStampOpacity);
        painter.drawImage(target, stamp);
        painter.setOpacity(1);
    }
}

// The row it lies in, when it can be swiped away.
SwipeToDismissRow* TicketListItem::swipeRow() const
{
    return qobject_cast<SwipeToDismissRow*>(parentWidget());
}

// Measured in the parent's coordinates, so the value stays steady even if the item itself is moved
// during a swipe.
double TicketListItem::xInRow(const QMouseEvent* event) const
{
    return mapToParent(event->position()).x();
}

void TicketListItem::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
    dragging_ = false;
    pressX_ = xInRow(event);
}

// A press that moves sideways becomes the row's swipe; one that does not is a tap.
void TicketListItem::mouseMoveEvent(QMouseEvent* event)
{
    SwipeToDismissRow* row = swipeRow();
    if (!pressed_ || !row)
        return;
    const double x = xInRow(event);
    // With a press at 100, a move to 107 is still a tap and 108 starts the drag. The row is given
    // the press position, not the current one, so the first 8 pixels count towards the swipe.
    if (!dragging_ && std::abs(x - pressX_) >= kDragThreshold) {
        dragging_ = true;
        row->beginDrag(pressX_);
    }
    if (dragging_)
        row->dragTo(x);
}

void TicketListItem::mouseReleaseEvent(QMouseEvent* event)
{
    // The gesture is read before the flags are cleared, and they are cleared before any callback
    // runs, so the callback finds the item ready for the next press. Releasing outside the item
    // cancels the tap.
    const bool wasDragging = dragging_;
    const bool tapped =
        pressed_ && !dragging_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    dragging_ = false;
    if (wasDragging) {
        if (SwipeToDismissRow* row = swipeRow())
            row->endDrag(xInRow(event));
        return;
    }
    if (tapped && onTap_)
        onTap_();
}

void TicketListItem::keyPressEvent(QKeyEvent* event)
{
    // An ignored key event is passed on by Qt to the parent widget, which is how Delete reaches
    // the row.
    if (event->key() == Qt::Key_Delete) {
        // The row sends itself away and asks.
        event->ignore();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        if (onTap_)
            onTap_();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace zendor::support

#include "moc_ticket_list_item.cpp"
