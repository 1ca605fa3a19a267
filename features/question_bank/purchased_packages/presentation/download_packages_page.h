#pragma once

#include "core/base/guarded_task.h"
#include "core/base/service_locator.h"
#include "core/base/widget_clock.h"
#include "features/question_bank/purchased_packages/presentation/purchased_packages_controller.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QVBoxLayout;

namespace zendor {
class PrimaryButton;
} // namespace zendor

namespace zendor::question_bank {

// "/downloadPackagesPage": one course's purchased packages, the downloaded ones highlighted. A
// row opens its download (or update and edit) dialog; a long press starts selecting, and the
// floating button downloads the selection one package after another.
class DownloadPackagesPage : public QWidget {
    Q_OBJECT
public:
    DownloadPackagesPage(std::shared_ptr<PurchasedPackagesController> controller,
                         std::optional<PurchasedCoursePtr> course, ServiceLocator& locator,
                         WidgetClock& clock = WidgetClock::system(), QWidget* parent = nullptr);

    [[nodiscard]] QCheckBox* selectAllBox() const { return selectAll_; }
    [[nodiscard]] PrimaryButton* downloadButton() const { return downloadButton_; }
    [[nodiscard]] QLabel* badge() const { return badge_; }
    [[nodiscard]] QWidget* row(int index) const;
    [[nodiscard]] int packageCount() const { return static_cast<int>(packages_.size()); }

    // The app bar's back and Escape: a selection is cleared first.
    void goBack();
    void downloadSelection();
    void openPackageDialog(int index);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildTopRow();
    QWidget* buildPlainRow(int index);
    QWidget* buildSelectableRow(int index, bool ticked);
    void buildDownloadButton();
    void placeDownloadButton();
    void rebuild();
    void downloadOne(int index);
    void openEditor(int index);
    void markAndRefresh(int index, bool downloaded);
    GuardedTask<> runSelection(std::vector<int> selection);
    void endSelectionRun();
    void setDownloadingSelection(bool downloading);
    // The warning for one package of a selection: true when the user chose the update.
    GuardedTask<bool> askToUpdate();

    std::shared_ptr<PurchasedPackagesController> controller_;
    PurchasedCoursePtr course_;
    std::vector<PurchasedPackagePtr> packages_;
    WidgetClock& clock_;
    ServiceLocator& locator_;
    QCheckBox* selectAll_ = nullptr;
    QVBoxLayout* rows_ = nullptr;
    std::vector<QWidget*> rowWidgets_;
    PrimaryButton* downloadButton_ = nullptr;
    QLabel* badge_ = nullptr;
    bool downloadingSelection_ = false;
    bool backInstalled_ = false;
};

} // namespace zendor::question_bank
