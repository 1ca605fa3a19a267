#pragma once

#include "features/question_bank/api/domain/question_content.h"

class QWidget;

namespace zendor {
class BottomSheetRoute;
class ImageCacheService;
} // namespace zendor

namespace zendor::question_bank {

// Whether an attachment has anything to show: text, image, video or audio.
bool hasAttachmentContent(const std::optional<QuestionContent>& content);

// The attachment sheet: the title row "پیوست", the text, the picture fitted to the width, and
// "بستن". Video and audio are not shown. Returns at once (none when context is gone).
BottomSheetRoute* showAttachmentSheet(QWidget* context, const QuestionContent& content, ImageCacheService& images);

} // namespace zendor::question_bank
