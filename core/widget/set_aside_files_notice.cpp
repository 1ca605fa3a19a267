/*
 * Turns the notices taken from a shared board into one info dialog each, at the start and again at
 * each report.
 */
#include "core/widget/set_aside_files_notice.h"

#include "core/storage/set_aside_files.h"
#include "core/widget/dialog_helper.h"

namespace zendor {

void tellOfSetAsideFiles(QWidget* context, SetAsideFiles& files)
{
    for (const SetAsideNotice& notice : files.take()) {
        qWarning("The user is told of a file set aside or not written (%s)", qPrintable(notice.title));
        DialogHelper(context).openAppDialog({closingDialogAction(context, QStringLiteral("متوجه شدم"))}, notice.message,
                                            notice.title, {.type = DialogType::info});
    }
}

void keepTellingOfSetAsideFiles(QWidget* context, const std::shared_ptr<SetAsideFiles>& files)
{
    // Done at once, because a signal emitted before the connection below does not reach it.
    tellOfSetAsideFiles(context, *files);
    // The connection goes with either end, so the board may be held by its sender alone.
    SetAsideFiles* board = files.get();
    // A shared_ptr captured here would be held by the board's own connection and keep the board
    // alive.
    QObject::connect(board, &SetAsideFiles::reported, context,
                     [context, board] { tellOfSetAsideFiles(context, *board); });
}

} // namespace zendor
