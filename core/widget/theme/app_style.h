#pragma once

#include <QProxyStyle>

namespace zendor {

// The platform's style without focus marks of its own: the focus ring (core/widget/focus_ring.h)
// is the one sign of where the keyboard's focus is. Windows' style draws a dotted rectangle
// inside every focused button, box and list row beside it.
class AppStyle : public QProxyStyle {
public:
    // Over `base`, which it takes; the application's own style when none is given.
    explicit AppStyle(QStyle* base = nullptr);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};

// Makes AppStyle the application's style; before the first widget.
void installAppStyle();

} // namespace zendor
