#include "core/widget/text_label.h"

#include "core/app/theme/app_theme_provider.h"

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
