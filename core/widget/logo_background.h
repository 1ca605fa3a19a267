#pragma once

#include "core/widget/svg/svg_picture.h"

#include <QImage>
#include <QWidget>

namespace zendor {

// The background most pages lie on: the line drawing of the logo, 260 × 200, centred and
// faded to 40 %, behind whatever the page puts in this widget's layout.
class LogoBackground : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize logoSize{260, 200};
    static constexpr double logoOpacity = 0.4;

    explicit LogoBackground(QWidget* parent = nullptr);

    // Where the logo is drawn in a widget of `area`.
    static QRect logoRect(const QRect& area);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SvgPicture logo_;
    QImage layer_;
};

} // namespace zendor
