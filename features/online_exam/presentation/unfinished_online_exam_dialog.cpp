/*
 * Builds a two-button dialog over the given widget; accepting it opens the user's online exams
 * through that widget's navigator.
 */
#include "features/online_exam/presentation/unfinished_online_exam_dialog.h"

#include "core/app/navigation/app_navigator.h"
#include "core/widget/dialog_helper.h"
#include "features/online_exam/api/routes.h"

#include <QPointer>

namespace zendor::online_exam {

void showUnfinishedOnlineExamDialog(QWidget* context)
{
    if (!context)
        return;
    // The widget may be destroyed while the dialog is open; the QPointer then turns null and the
    // action does nothing, where a raw pointer would dangle.
    const QPointer<QWidget> page(context);
    QWidget* yes = closingDialogAction(context, QStringLiteral("بله"), [page] {
        if (AppNavigator* navigator = page ? AppNavigator::of(page) : nullptr)
            navigator->pushNamed(routes::myOnlineExamList, std::any(false));
    });
    // Has no callback, so declining navigates nowhere.
    QWidget* no = closingDialogAction(context, QStringLiteral("خیر"));
    DialogHelper(context).openAppDialog(
        {yes, no},
        QStringLiteral("آزمون آنلاین تمام نشده ای وجود دارد. تمایل دارید به صفحه آزمون های آنلاین من بروید؟"),
        QStringLiteral("آزمون آنلاین"));
}

} // namespace zendor::online_exam
