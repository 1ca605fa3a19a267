#pragma once

#include "core/widget/svg_icon.h"
#include "core/widget/theme/app_text_styles.h"

#include <QLabel>

namespace zendor {

// A label in one of the theme's text styles. Always plain text: the texts come from the
// server or the user and must never be read as markup. The colour defaults to the style's
// (the palette's text colour) and follows theme changes.
class TextLabel : public QLabel {
    Q_OBJECT
public:
    using StylePicker = std::function<TextStyle(const AppTextStyles&)>;

    TextLabel(const QString& text, StylePicker style, QWidget* parent = nullptr);

    // Overrides the style's colour with a palette colour.
    void setColor(PaletteColor color);
    TextStyle currentStyle() const;

protected:
    bool event(QEvent* event) override;
    // Wrapped text is drawn line by line: the toolkit's own drawing moves a right-to-left line
    // that ends in a space by that space, so its last letters fall outside the label.
    void paintEvent(QPaintEvent* event) override;

private:
    void applyStyle();

    StylePicker style_;
    PaletteColor color_;
};

} // namespace zendor
