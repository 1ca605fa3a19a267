/*
 * Runs a package download behind a dialog and reports how it ended. One shared flow object holds
 * the state: the attempt writes progress or failure into view_, and the dialog reads it back
 * through a callback on each refresh. The returned task ends when the dialog is gone, not when the
 * download is, so closing the dialog leaves the attempt running, and its result is still handled.
 * The dialog's callbacks hold the flow weakly, while the waiting task and the running attempt own
 * it.
 */
#include "features/question_bank/api/presentation/package_download_flow.h"

#include "core/base/detached_task.h"
#include "core/base/service_locator.h"
#include "core/network/data_state.h"
#include "core/widget/app_util.h"
#include "core/widget/overlay_host.h"
#include "features/question_bank/api/package_download_service.h"
#include "features/question_bank/downloads/downloads_log.h"
#include "features/question_bank/downloads/presentation/package_download_dialog.h"

#include <QCoro/QCoroSignal>
#include <QPointer>

namespace zendor::question_bank {
namespace {

void logFailure(const std::exception_ptr& failure)
{
    // Rethrowing is the way to get at the type behind an exception_ptr. DataFailed comes first so
    // that a failed download is logged with its own error text; other standard exceptions are
    // logged as installation failures.
    try {
        std::rethrow_exception(failure);
    } catch (const DataFailed& failed) {
        qCWarning(lcDownloads).noquote() << "Package download failed:" << failed.error()->text();
    } catch (const std::exception& error) {
        qCWarning(lcDownloads) << "Package installation failed:" << error.what();
    } catch (...) {
        qCWarning(lcDownloads) << "Package download failed";
    }
}

// What the dialog says about the failure, when it has words for the user (a full disk).
std::optional<QString> downloadFailureText(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (...) {
        return AppUtil::failureMessage(*currentAppException());
    }
}

// Tells the awaiting flow that its dialog is gone, however it went.
class DialogGone : public QObject {
    Q_OBJECT
signals:
    // Emitted by connecting the dialog's destroyed signal to it. The flow owns this object, so it
    // is still there to be awaited after the dialog has been deleted.
    void gone();
};

// The state of one started download, shared by its dialog and its handlers. It lives until
// the dialog has closed and the last attempt has finished.
class PackageDownloadFlow : public std::enable_shared_from_this<PackageDownloadFlow> {
public:
    PackageDownloadFlow(DialogHelper dialogHelper, std::function<void()> onDone, TestPackageEntity entity,
                        PackageDownloadOptions options, PackageDownloadDependencies dependencies)
        : dialogHelper_(std::move(dialogHelper)),
          onDone_(std::move(onDone)),
          entity_(std::move(entity)),
          options_(options),
          dependencies_(std::move(dependencies))
    {
    }

    static QCoro::Task<> run(std::shared_ptr<PackageDownloadFlow> flow)
    {
        // The attempt starts before the dialog exists, and it may finish before its first real
        // wait. openDialog then finds succeeded_ set and shows nothing, while an early failure is
        // already in view_ for the dialog to read.
        flow->start();
        flow->openDialog();
        // Without a dialog there is nothing to wait for; an attempt still running carries on by
        // itself and keeps the flow alive.
        if (!flow->dialog_)
            co_return;
        auto gone = qCoro(flow->gone_.get(), &DialogGone::gone);
        co_await std::move(gone);
    }

private:
    void start() { startDetached(attempt(shared_from_this())); }

    // The flow is a by-value parameter, so the coroutine frame owns it until the attempt ends,
    // even if the dialog and the awaiting task are gone.
    static QCoro::Task<> attempt(std::shared_ptr<PackageDownloadFlow> flow)
    {
        // The progress callback is handed to the download service, so it holds the flow weakly and
        // can't prolong its life; reports after the flow's end are dropped.
        const std::weak_ptr<PackageDownloadFlow> weak = flow;
        DownloadProgress onProgress = [weak](const QString& text) {
            if (const auto alive = weak.lock())
                alive->showProgress(text);
        };
        try {
            // The entity is const and copied into the call, which leaves it whole for a retry.
            auto download = flow->dependencies_.service->downloadAndStorePackage(flow->entity_, std::move(onProgress));
            const auto rows = co_await std::move(download);
            // Only whether rows came back matters here: nullopt means the package held no question
            // and nothing was installed.
            flow->succeed(rows.has_value());
        } catch (...) {
            flow->fail(std::current_exception());
        }
    }

    void openDialog()
    {
        QWidget* context = dialogHelper_.context();
        // No context means no window to put the dialog in.
        if (!context || succeeded_)
            return;
        const std::weak_ptr<PackageDownloadFlow> weak = weak_from_this();
        // Each callback locks the flow anew and does nothing if it has gone; readView then falls
        // back to an empty view.
        auto* dialog =
            new PackageDownloadDialog(entity_.title, {.readView =
                                                          [weak] {
                                                              const auto flow = weak.lock();
                                                              return flow ? flow->view_ : PackageDownloadView{};
                                                          },
                                                      .onClose =
                                                          [weak] {
                                                              if (const auto flow = weak.lock())
                                                                  flow->closeDialog();
                                                          },
                                                      .onRetry =
                                                          [weak] {
                                                              if (const auto flow = weak.lock())
                                                                  flow->retry();
                                                          }});
        dialog_ = dialog;
        // Listening to destroyed instead of a close button covers every way the dialog can go,
        // including deletion together with its parent.
        QObject::connect(dialog, &QObject::destroyed, gone_.get(), &DialogGone::gone);
        OverlayHost::of(context).push(dialog);
    }

    void refreshDialog()
    {
        // The QPointer turns null when the dialog is deleted, so progress arriving after the user
        // closed it only updates view_.
        if (dialog_)
            dialog_->refresh();
    }

    void closeDialog()
    {
        if (dialog_)
            dialog_->close();
    }

    void showProgress(const QString& text)
    {
        view_.progressText = text;
        refreshDialog();
    }

    void succeed(bool installed)
    {
        // Set before anything else, because openDialog may still be to come when the attempt
        // finishes at once.
        succeeded_ = true;
        closeDialog();
        // Asked for again instead of kept from openDialog, since the page may have gone during the
        // download.
        QWidget* context = dialogHelper_.context();
        if (options_.showSuccessMessage && context) {
            // An empty package is still a finished download: it gets its own message instead of
            // the success text, and the dialog closes as usual.
            dependencies_.appUtil->showSnackBar(context, installed ? packageDownloadSuccessText(options_.isUpdate)
                                                                   : kPackageHasNoQuestionsText);
        }
        if (!installed)
            return;
        // onDone_ runs only after a real installation and while the context still exists, so a
        // page that has gone is not called back.
        if (onDone_ && context)
            onDone_();
    }

    void fail(const std::exception_ptr& failure)
    {
        logFailure(failure);
        // The dialog stays open on failure, showing the failed state, so that the user can retry
        // or close it.
        view_.failed = true;
        view_.failureText = downloadFailureText(failure);
        refreshDialog();
    }

    void retry()
    {
        // Clears the failure and the old progress before the new attempt starts; the other way
        // round, an attempt that failed at once would have its failure wiped.
        view_ = {};
        refreshDialog();
        start();
    }

    const DialogHelper dialogHelper_;
    const std::function<void()> onDone_;
    // This and the members around it are const because each retry reuses them; only the view, the
    // success flag and the dialog pointer change during a flow.
    const TestPackageEntity entity_;
    const PackageDownloadOptions options_;
    const PackageDownloadDependencies dependencies_;
    PackageDownloadView view_;
    bool succeeded_ = false;
    QPointer<PackageDownloadDialog> dialog_;
    const std::unique_ptr<DialogGone> gone_ = std::make_unique<DialogGone>();
};

} // namespace

QString packageDownloadSuccessText(bool isUpdate)
{
    // The two wordings differ only in the middle word, for an update or a first download.
    return QStringLiteral("بسته با موفقیت ") + (isUpdate ? QStringLiteral("بروزرسانی") : QStringLiteral("دانلود")) +
           QStringLiteral(" شد");
}

PackageDownloadDependencies PackageDownloadDependencies::from(ServiceLocator& locator)
{
    return {.service = locator.get<PackageDownloadService>(), .appUtil = locator.get<AppUtil>()};
}

QCoro::Task<> downloadAndInstallPackage(DialogHelper dialogHelper, std::function<void()> onDone,
                                        TestPackageEntity entity, PackageDownloadOptions options,
                                        PackageDownloadDependencies dependencies)
{
    // Not a coroutine itself: the flow is made here and the task owns it.
    auto flow = std::make_shared<PackageDownloadFlow>(std::move(dialogHelper), std::move(onDone), std::move(entity),
                                                      options, std::move(dependencies));
    // The flow is moved into run, whose frame then holds it until the dialog is gone.
    return PackageDownloadFlow::run(std::move(flow));
}

QCoro::Task<> downloadSelectedPackage(DialogHelper dialogHelper, std::function<void()> onDone, qint64 packageId,
                                      std::optional<QString> title, std::shared_ptr<const CategoryEntity> category,
                                      PackageDownloadDependencies dependencies)
{
    // The id is always set here, so the service's check for a missing one can't fail on this path.
    TestPackageEntity entity{.id = packageId, .category = std::move(category), .title = std::move(title)};
    // The empty braces take the default options.
    return downloadAndInstallPackage(std::move(dialogHelper), std::move(onDone), std::move(entity), {},
                                     std::move(dependencies));
}

} // namespace zendor::question_bank

#include "package_download_flow.moc"
