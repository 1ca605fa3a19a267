#pragma once

#include "core/widget/theme/app_colors.h"

#include <QColor>

#include <QString>
#include <QWidget>

#include <vector>

namespace zendor::home {

// One slide of the introduction: its background, picture and text.
struct IntroSlide {
    QColor background;
    QString imageAsset;
    QString text;
};

// The four slides in order, in the colours of palette; the last names the product's web site.
std::vector<IntroSlide> introSlides(const AppColors& palette, const QString& webSite);

// A slide on its background: an 80-pixel gap, the picture, a 50-pixel gap, the text in
// px14 white, justified.
class IntroSlideView : public QWidget {
    Q_OBJECT
public:
    explicit IntroSlideView(IntroSlide slide, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    IntroSlide slide_;
};

} // namespace zendor::home
