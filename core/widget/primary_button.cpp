/*
 * Sizes and paints a button that shows either a title or a tinted icon. showsTitle() makes that
 * choice for both measuring and painting, which also share contentPadding() and titleFont() so
 * that the text fits the room reserved for it. Colours are looked up at each paint, so a new theme
 * shows at the next repaint.
 */
#include "core/widget/primary_button.h"

#include "core/widget/focus_ring.h"
#include "core/widget/request_button.h"
#include "core/widget/svg_icon.h"
#include "core/widget/theme/app_theme_provider.h"

#include <QKeyEvent>
#include <QPainter>

namespace zendor {
namespace {

constexpr QSize kIconSize{24, 24};

} // namespace

// Each side is fixed on its own, and one of zero or less stays free: a size of 0 by 48 fixes only
// the height.
void applyFixedSides(QWidget& widget, const std::optional<QSize>& size)
{
    // A button that shares its row by stretch gives only its height.
    if (size && size->width() > 0)
        widget.setFixedWidth(size->width());
    if (size && size->height() > 0)
        widget.setFixedHeight(size->height());
}

PrimaryButton::PrimaryButton(PrimaryButtonOptions options, QWidget* parent)
    : QAbstractButton(parent), options_(std::move(options))
{
    setObjectName(QStringLiteral("primaryButton"));
    setCursor(Qt::PointingHandCursor);
    // Without a handler the button is disabled and nothing is connected, as calling an empty
    // std::function would throw.
    setEnabled(static_cast<bool>(options_.onPressed));
    if (options_.onPressed)
        connect(this, &QAbstractButton::clicked, this, [this] { options_.onPressed(); });
    applyFixedSides(*this, options_.size);
    if (options_.sendsRequest)
        markSendsRequest(*this);
    FocusRing::attach(*this, 10);
    if (showsTitle())
        setText(options_.title.value_or(QString()));
}

bool PrimaryButton::showsTitle() const
{
    // A title wins over an icon, even an empty title. With neither, the button counts as titled
    // and paints no text.
    return options_.title || options_.iconAsset.isEmpty();
}

QMargins PrimaryButton::contentPadding() const
{
    if (options_.padding)
        return *options_.padding;
    // The default depends on the icon asset and not on what is shown, so a titled button that also
    // has an asset gets kDefaultPadding.
    return options_.iconAsset.isEmpty() ? QMargins(20, 0, 20, 0) : kDefaultPadding;
}

QFont PrimaryButton::titleFont() const
{
    return AppThemeProvider::instance().theme().textStyles().px14.font();
}

QSize PrimaryButton::sizeHint() const
{
    const QSize content = showsTitle() ? QFontMetrics(titleFont()).size(Qt::TextSingleLine, text()) : kIconSize;
    // Only the height has a minimum. A title of 60 by 17 with 20 at each side becomes 100 by 17,
    // then 100 by 36.
    QSize hint = content.grownBy(contentPadding()).expandedTo({0, 36});
    // A given side replaces the measured one, even when the content needs more.
    if (options_.size && options_.size->width() > 0)
        hint.setWidth(options_.size->width());
    if (options_.size && options_.size->height() > 0)
        hint.setHeight(options_.size->height());
    return hint;
}

void PrimaryButton::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appThemeOf(this);
    const AppColors& colors = theme.colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.card);
    painter.drawRoundedRect(rect(), options_.radius, options_.radius);
    if (isDown()) {
        // The ink is the palette's accent.
        QColor ink = colors.accent;
        // The factor scales the accent's own opacity, so 0.5 becomes 0.15. The ink goes over the
        // card but under the title or icon.
        ink.setAlphaF(ink.alphaF() * 0.3);
        painter.setBrush(ink);
        painter.drawRoundedRect(rect(), options_.radius, options_.radius);
    }
    const QRect content = rect().marginsRemoved(contentPadding());
    if (showsTitle()) {
        painter.setFont(titleFont());
        painter.setPen(isEnabled() ? colors.foreground : colors.hint);
        painter.drawText(content, Qt::AlignCenter, text());
    } else {
        QRect iconRect(QPoint(0, 0), kIconSize);
        iconRect.moveCenter(content.center());
        painter.drawPixmap(iconRect.topLeft(), renderTintedSvg(options_.iconAsset, kIconSize, colors.text,
                                                               devicePixelRatioF(), layoutDirection()));
    }
}

void PrimaryButton::setTitle(const QString& title)
{
    // Setting this also turns an icon button into a titled one, since showsTitle() reads it.
    options_.title = title;
    // The title is painted and measured from the button's text.
    setText(title);
    // Makes the surrounding layout ask for the size hint again.
    updateGeometry();
}

} // namespace zendor

#include "moc_primary_button.cpp"
