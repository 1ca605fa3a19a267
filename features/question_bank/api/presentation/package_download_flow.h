#pragma once

#include "core/base/guarded_task.h"
#include "core/widget/dialog_helper.h"
#include "features/question_bank/api/domain/question_package_entity.h"

#include <functional>
#include <memory>

namespace zendor {
class AppUtil;
class ServiceLocator;
} // namespace zendor

namespace zendor::question_bank {

class PackageDownloadService;

inline const QString kPackageHasNoQuestionsText = QStringLiteral("این بسته سوالی ندارد");

// The message after a finished download: "بسته با موفقیت دانلود شد" or, for an update,
// "بسته با موفقیت بروزرسانی شد".
QString packageDownloadSuccessText(bool isUpdate);

struct PackageDownloadOptions {
    bool isUpdate = false;
    bool showSuccessMessage = true;
};

// What a download flow works with.
struct PackageDownloadDependencies {
    std::shared_ptr<PackageDownloadService> service;
    std::shared_ptr<AppUtil> appUtil;

    static PackageDownloadDependencies from(ServiceLocator& locator);
};

// Downloads and installs the package while its dialog is shown on the helper's page. The
// download starts at once, before the dialog opens. Success closes the dialog, shows the
// success message when asked and calls onDone; a package without questions closes it,
// installs nothing and does not call onDone, with "این بسته سوالی ندارد" in place of the
// success message (so not when messages are off). A failure turns the
// dialog to "بستن" (closes it, no onDone) and "تلاش مجدد" (starts again). Completes once the
// dialog has closed.
QCoro::Task<> downloadAndInstallPackage(DialogHelper dialogHelper, std::function<void()> onDone,
                                        TestPackageEntity entity, PackageDownloadOptions options,
                                        PackageDownloadDependencies dependencies);

// One package of the download page's selection: installed in the page's category with the
// default flags. Completes once its dialog has closed, so a selection runs one at a time.
QCoro::Task<> downloadSelectedPackage(DialogHelper dialogHelper, std::function<void()> onDone, qint64 packageId,
                                      std::optional<QString> title, std::shared_ptr<const CategoryEntity> category,
                                      PackageDownloadDependencies dependencies);

} // namespace zendor::question_bank
