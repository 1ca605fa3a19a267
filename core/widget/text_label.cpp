#include "core/widget/text_label.h"

#include "core/widget/theme/app_theme_provider.h"

#include <QPainter>
#include <QStyle>
#include <QTextLayout>

#include <cmath>

namespace zendor {

TextLabel::TextLabel(const QString& text, StylePicker style, QWidget* parent) : QLabel(parent), style_(std::move(style))
{
    setTextFormat(Qt::PlainText);
    // The role its colour is written to; inside a button a label would take the button's text role.
    setForegroundRole(QPalette::WindowText);
    setText(text);
    applyStyle();
}

void TextLabel::setColor(PaletteColor color)
{
    color_ = std::move(color);
    applyStyle();
}

TextStyle TextLabel::currentStyle() const
{
    const AppTheme& theme = AppThemeProvider::instance().theme();
    TextStyle style = style_(theme.textStyles());
    if (color_)
        style.color = color_(theme.colors());
    return style;
}

bool TextLabel::event(QEvent* event)
{
    if (event->type() == ThemeChangeEvent::eventType())
        applyStyle();
    return QLabel::event(event);
}

// Lines broken and spaced as the toolkit measures them (heightForWidth stays true), each placed
// by its own text width.
void TextLabel::paintEvent(QPaintEvent* event)
{
    if (!wordWrap() || text().isEmpty()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    const int m = margin();
    const QRect area = contentsRect().adjusted(m, m, -m, -m);
    const Qt::LayoutDirection direction = text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    const Qt::Alignment align = QStyle::visualAlignment(direction, alignment());
    QTextOption option(align & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WordWrap);
    option.setTextDirection(direction);
    // The layout breaks lines only at the Unicode line separator, as the toolkit's label does.
    QString shown = text();
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(shown, font());
    layout.setTextOption(option);
    const qreal leading = fontMetrics().leading();
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(area.width());
        height = std::ceil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    qreal top = area.top();
    if (align & Qt::AlignVCenter)
        top += (area.height() - height) / 2;
    else if (align & Qt::AlignBottom)
        top += area.height() - height;
    painter.setPen(palette().color(foregroundRole()));
    layout.draw(&painter, QPointF(area.left(), top));
}

void TextLabel::applyStyle()
{
    appThemeOf(this);
    const TextStyle style = currentStyle();
    setFont(style.font());
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, style.color);
    palette.setColor(QPalette::Text, style.color);
    setPalette(palette);
}

} // namespace zendor

#include "moc_text_label.cpp"
