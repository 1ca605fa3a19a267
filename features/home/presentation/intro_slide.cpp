/*
 * Supplies the slides of the introduction and draws one of them. introSlides takes the background
 * colours from the palette and joins each to a picture path and a text. An IntroSlideView then
 * owns one such record, lays out its picture and text in a column and fills its own background
 * when it paints. The background colour is settled when the list is made: a later palette change
 * does not reach slides that already exist.
 */
#include "features/home/presentation/intro_slide.h"

#include "core/widget/asset_picture.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"

#include <QPainter>
#include <QVBoxLayout>

namespace zendor::home {
namespace {

constexpr int kSlidePictureTop = 80;
constexpr int kSlideTextTop = 50;

} // namespace

std::vector<IntroSlide> introSlides(const AppColors& palette, const QString& webSite)
{
    return {
        {palette.introSlide1, QStringLiteral("assets/images/ic_introduction_page1.png"),
         QStringLiteral(
             "زندور امکان دسترسی آنلاین شما را به جامع ترین و بروزترین بانک نمونه سوالات تستی کشور، با بیش از چند "
             "میلیون تست، در تمامی مقاطع و رشته های درسی و غیردرسی فراهم می آورد!")},
        {palette.introSlide2, QStringLiteral("assets/images/ic_introduction_page2.png"),
         QStringLiteral(
             "در زندور، امکان مرور تست در رشته ها، درس ها و بسته های تستی مورد نظر، با امکانات متنوع جهت یادگیری و "
             "آشنایی با تمامی انواع نمونه سوالات معتبر و طبقه بندی شده فراهم شده است!")},
        {palette.introSlide3, QStringLiteral("assets/images/ic_introduction_page3.png"),
         QStringLiteral(
             "در زندور، امکان برگزاری آزمون و ذخیره نتایج آن بصورت آفلاین با تنظیمات متنوع و شبیه سازی شرایط واقعی "
             "آزمون ها، جهت آمادگی هر چه بهتر متقاضیان شرکت در تمامی انواع آزمون ها، وجود دارد!")},
        {palette.introSlide4, QStringLiteral("assets/images/ic_introduction_page4.png"),
         QStringLiteral(
             "شما می توانید با زندور، همکاری کنید! جهت کسب اطلاعات بیشتر و ارائه نظرات، انتقادات و پیشنهادات به وب "
             "سایت ما به آدرس ")
             // The address runs left to right inside the right-to-left sentence.
             + QChar(0x2066) + webSite + QChar(0x2069) +
             QStringLiteral(" مراجعه کنید. اگر جهت ورود به دنیای زندور آماده اید، روی دکمه ورود به برنامه کلیک کنید!")},
    };
}

// The record is moved into slide_, so the body reads slide_; the parameter slide can no longer be
// relied on here.
IntroSlideView::IntroSlideView(IntroSlide slide, QWidget* parent) : QWidget(parent), slide_(std::move(slide))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Spacing::px24, kSlidePictureTop, Spacing::px24, Spacing::px24);
    column->setSpacing(Spacing::none);
    column->addWidget(new AssetPicture(slide_.imageAsset, AssetPicture::Fit::contain, QSize(260, 260), this), 0,
                      Qt::AlignHCenter);
    column->addSpacing(kSlideTextTop);
    auto* text = new TextLabel(
        slide_.text, [](const AppTextStyles& s) { return s.px14; }, this);
    // White whatever the palette says, so a slide background has to stay dark enough to read white
    // text on.
    text->setColor([](const AppColors&) { return QColor(Qt::white); });
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignJustify);
    column->addWidget(text);
    // The stretch takes the height left over, which keeps the picture and text at the top of a
    // tall page.
    column->addStretch(1);
}

void IntroSlideView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // A parent paints before its children, so this fill lies behind the picture and the text.
    painter.fillRect(rect(), slide_.background);
}

} // namespace zendor::home

#include "moc_intro_slide.cpp"
