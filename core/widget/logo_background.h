#pragma once

#include "core/widget/svg/svg_picture.h"

#include <QImage>
#include <QWidget>

namespace zendor {

// The background most pages lie on: the line drawing of the logo, 260 × 200, faded to 40 %,
// behind whatever the page puts in this widget's layout. It is centred, but where the content
// leaves a band across the whole width tall enough for it (below a form, say), it is centred
// in the tallest such band, so the form does not hide it.
class LogoBackground : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize logoSize{260, 200};
    static constexpr double logoOpacity = 0.4;

    explicit LogoBackground(QWidget* parent = nullptr);

    // Where the logo is drawn now.
    QRect logoRect() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    SvgPicture logo_;
    QImage layer_;
};

} // namespace zendor
