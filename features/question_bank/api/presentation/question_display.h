#pragma once

#include "core/widget/theme/app_text_styles.h"

class QWidget;

namespace zendor {
class AppPreferences;
class ImageCacheService;
} // namespace zendor

namespace zendor::question_bank {

// How questions are displayed, as the settings page stores it.
struct QuestionDisplay {
    QString family = QStringLiteral("Dana");
    double fontSize = 13.0;
    int imageHeight = 3 * 20;

    // The px14 style with this family and size.
    TextStyle textStyle(const AppTextStyles& styles) const;
};

QuestionDisplay readQuestionDisplay(AppPreferences& preferences);

// What the viewer's widgets read from outside: the display settings and the picture cache.
struct QuestionViewServices {
    AppPreferences& preferences;
    ImageCacheService& images;
};

// A question, option or answer picture: imageHeight high, filled, zoomable with the tag
// "tag" + reference.
QWidget* questionImage(const QString& reference, int height, ImageCacheService& images, QWidget* parent = nullptr);

} // namespace zendor::question_bank
