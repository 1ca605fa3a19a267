/*
 * Shows a question's text in an info dialog whose one button pops the top overlay of the host
 * found from context.
 */
#include "features/offline_exam/presentation/question_info_seam.h"

#include "core/widget/overlay_host.h"
#include "features/offline_exam/presentation/exam_dialogs.h"

namespace zendor {

void openQuestionInfoStandIn(QWidget* context, const QuestionInfoRequest& request)
{
    // A missing question or text gives an empty body.
    const QString text = request.question ? request.question->questionText.value_or(QString()) : QString();
    openExamDialog(context, request.title, text,
                   {{QStringLiteral("متوجه شدم"), [context] { OverlayHost::of(context).popTop(); }}},
                   {.type = DialogType::info});
}

} // namespace zendor
