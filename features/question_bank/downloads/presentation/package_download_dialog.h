#pragma once

#include "core/widget/dialog_route.h"

#include <QString>

#include <functional>
#include <optional>

class QLabel;

namespace zendor::question_bank {

class DownloadProgressBar;

inline const QString kDownloadingPackageText = QStringLiteral("در حال دانلود بسته ....");
inline const QString kCloseText = QStringLiteral("بستن");

// What the download dialog shows of its flow.
struct PackageDownloadView {
    std::optional<QString> progressText;
    bool failed = false;
    std::optional<QString> failureText; // said above the buttons of a failure
};

// The modal dialog of one package download: the two pictures, "در حال دانلود بسته ....", the
// package title when there is one, then either the progress bar or, after a failure, its
// reason when it has one, "بستن" and "تلاش مجدد". Neither a tap outside nor back closes it.
class PackageDownloadDialog : public DialogRoute {
    Q_OBJECT
public:
    static constexpr int kRadius = 10;

    struct Actions {
        std::function<PackageDownloadView()> readView; // read at every refresh
        std::function<void()> onClose;
        std::function<void()> onRetry;
    };

    PackageDownloadDialog(const std::optional<QString>& packageTitle, Actions actions);

    // Shows the flow's current state.
    void refresh();

    DownloadProgressBar* progressBar() const { return progressBar_; }
    QWidget* failureRow() const { return failureRow_; }
    QLabel* failureText() const { return failureText_; }

private:
    QWidget* buildFailureRow();

    Actions actions_;
    DownloadProgressBar* progressBar_;
    QWidget* failureRow_;
    QLabel* failureText_ = nullptr;
};

} // namespace zendor::question_bank
