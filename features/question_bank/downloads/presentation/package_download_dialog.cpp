/*
 * Builds the modal dialog of a package download and switches it between progress and failure. The
 * widgets are made once, in the constructor; refresh() then reads the flow's view through readView
 * and only changes texts and visibility. The dialog keeps no download state of its own, so whoever
 * runs the flow must call refresh() after a change. The buttons only report back through onClose
 * and onRetry.
 */
#include "features/question_bank/downloads/presentation/package_download_dialog.h"

#include "core/widget/icon_text_button.h"
#include "core/widget/retry_button.h"
#include "core/widget/rounded_panel.h"
#include "core/widget/svg_icon.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"
#include "features/question_bank/downloads/presentation/download_progress_bar.h"

#include <QBoxLayout>

namespace zendor::question_bank {

// readView must be callable already here, because the constructor ends with a refresh().
PackageDownloadDialog::PackageDownloadDialog(const std::optional<QString>& packageTitle, Actions actions)
    : DialogRoute({.barrierDismissible = false, .popAllowed = false}, kRadius), actions_(std::move(actions))
{
    setObjectName(QStringLiteral("packageDownloadDialog"));
    auto* column = new QVBoxLayout(card());
    // No side or bottom margin, so that the progress bar reaches the card's edges; the title, the
    // failure text and the button row bring their own side margins instead.
    column->setContentsMargins(Spacing::none, Spacing::px24, Spacing::none, Spacing::none);
    column->setSpacing(Spacing::px12);
    const auto primary = [](const AppColors& c) { return c.primary; };
    column->addWidget(new SvgIcon(QStringLiteral("assets/images/ic_watch.svg"), primary, QSize(56, 56), card()), 0,
                      Qt::AlignHCenter);
    column->addWidget(new SvgIcon(QStringLiteral("assets/images/ic_option.svg"), primary, QSize(96, 20), card()), 0,
                      Qt::AlignHCenter);
    auto* heading = new TextLabel(
        kDownloadingPackageText, [](const AppTextStyles& s) { return s.px15; }, card());
    heading->setAlignment(Qt::AlignHCenter);
    column->addWidget(heading);
    if (packageTitle) {
        auto* title = new TextLabel(
            *packageTitle, [](const AppTextStyles& s) { return s.px14; }, card());
        title->setObjectName(QStringLiteral("packageTitle"));
        title->setAlignment(Qt::AlignHCenter);
        title->setWordWrap(true);
        title->setContentsMargins(Spacing::px24, Spacing::none, Spacing::px24, Spacing::none);
        column->addWidget(title);
    }
    // Takes the same radius as the card, so the bar's lower corners follow the card's.
    progressBar_ = new DownloadProgressBar(kRadius, card());
    column->addWidget(progressBar_);
    auto* reason = new TextLabel(
        QString(), [](const AppTextStyles& s) { return s.px14; }, card());
    reason->setObjectName(QStringLiteral("downloadFailureText"));
    reason->setAlignment(Qt::AlignHCenter);
    reason->setWordWrap(true);
    reason->setContentsMargins(Spacing::px24, Spacing::none, Spacing::px24, Spacing::none);
    failureText_ = reason;
    column->addWidget(failureText_);
    failureRow_ = buildFailureRow();
    column->addWidget(failureRow_);
    // Must stay last: refresh() uses the bar, the failure text and the failure row without
    // checking them.
    refresh();
}

QWidget* PackageDownloadDialog::buildFailureRow()
{
    auto* row = new QWidget(card());
    row->setObjectName(QStringLiteral("downloadFailureRow"));
    auto* buttons = new QHBoxLayout(row);
    buttons->setContentsMargins(Spacing::px16, Spacing::none, Spacing::px16, Spacing::px12);
    auto* close = new IconTextButton(
        QStringLiteral("assets/images/ic_close.svg"), kCloseText, [this] { actions_.onClose(); }, row);
    close->setObjectName(QStringLiteral("closeButton"));
    buttons->addWidget(close);
    buttons->addStretch();
    buttons->addWidget(new RetryButton([this] { actions_.onRetry(); }, row));
    return row;
}

// Bar and buttons exclude each other. A failure without a reason shows the buttons alone, and a
// reason given while failed is false stays hidden. The layout is redone at the end because hidden
// widgets give up their room, which changes the height needed.
void PackageDownloadDialog::refresh()
{
    const PackageDownloadView view = actions_.readView();
    progressBar_->setProgressText(view.progressText);
    progressBar_->setVisible(!view.failed);
    failureRow_->setVisible(view.failed);
    failureText_->setText(view.failureText.value_or(QString()));
    failureText_->setVisible(view.failed && view.failureText.has_value());
    layoutContent();
}

} // namespace zendor::question_bank

#include "moc_package_download_dialog.cpp"
