/*
 * Turns the stored preferences into a font family, a size and a picture height, and builds the
 * zoomable picture widget shown at such a height.
 */
#include "features/question_bank/api/presentation/question_display.h"

#include "core/storage/app_preferences.h"
#include "core/widget/image/app_image.h"
#include "core/widget/zoomable_image/zoomable_image.h"

namespace zendor::question_bank {

namespace {
// The preference counts steps of this unit: a stored 3 gives 3 * 20 = 60, the same as the struct's
// default height.
constexpr int kImageHeightUnit = 20;
}

TextStyle QuestionDisplay::textStyle(const AppTextStyles& styles) const
{
    // Works on a copy of px14, so whatever else that style sets is kept.
    TextStyle style = styles.px14;
    style.family = family;
    style.size = fontSize;
    return style;
}

QuestionDisplay readQuestionDisplay(AppPreferences& preferences)
{
    return {
        .family = preferences.testTypeFace(),
        .fontSize = preferences.testFontSize(),
        .imageHeight = static_cast<int>(preferences.testImageSize()) * kImageHeightUnit,
    };
}

QWidget* questionImage(const QString& reference, int height, ImageCacheService& images, QWidget* parent)
{
    // Question pictures are often camera photos: decoded off the GUI thread at the strip's size.
    auto* image = new AppImage(images, reference, std::nullopt, height, BoxFit::fill, nullptr, WidgetClock::system(),
                               ImageDecoding::atShownSize);
    // The same reference gives the same tag wherever the picture is shown.
    return new ZoomableImage(image, ZoomableImage::imageSourceOf(image), {.heroTag = QStringLiteral("tag") + reference},
                             parent);
}

} // namespace zendor::question_bank
