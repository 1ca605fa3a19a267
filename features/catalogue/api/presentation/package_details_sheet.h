#pragma once

#include "core/base/guarded_task.h"
#include "core/base/service_locator.h"
#include "core/base/widget_clock.h"
#include "core/widget/dialog_route.h"
#include "features/question_bank/api/domain/package_entity.h"

#include <QPointer>

#include <functional>

class QAbstractButton;
class QHBoxLayout;

namespace zendor::catalogue {

class PackageDetailsDialog;

struct PackageDetailsSheet {
    QPointer<QWidget> context;
    question_bank::PackagePtr package;
    // The opener buys; the dialog keeps its buy button off until the opener calls
    // paymentEnded (or the dialog closes).
    std::function<void(PackageDetailsDialog&)> onBuy;
    // The opener closes the dialog and adds or removes the package.
    std::function<void(PackageDetailsDialog&)> onCart;
    // Null: the locator of the context's route.
    ServiceLocator* locator = nullptr;
};

// A package's details over the page: its category path, price against the wallet balance,
// facts, rating, and the buttons for the user's relation to it.
class PackageDetailsDialog : public DialogRoute {
    Q_OBJECT
public:
    PackageDetailsDialog(PackageDetailsSheet sheet, bool downloaded);

    [[nodiscard]] const question_bank::PackagePtr& package() const { return sheet_.package; }
    [[nodiscard]] QList<QAbstractButton*> actionButtons() const;

    void paymentStarted();
    void paymentEnded();
    // After a wallet payment: shows the purchased buttons, then downloads the package; the
    // download's completion closes this dialog.
    void purchasedByWallet();

    void download(bool isUpdate);
    void askUpdate();
    void openEditor();
    void openComments();
    void openAddComment();

private:
    void buildContent();
    void rebuildButtons();
    QAbstractButton* addRowButton(const QString& title, const QString& icon, std::function<void()> onPressed,
                                  bool highlighted);
    GuardedTask<> openPageOver(QString route, std::any arguments, bool closeOnResult);

    PackageDetailsSheet sheet_;
    bool downloaded_;
    bool paying_ = false;
    QWidget* buttonRow_ = nullptr;
    QHBoxLayout* buttonLayout_ = nullptr;
};

// Asks whether the package is downloaded, then shows its dialog (nothing for a package
// without an id, or when the question fails). Completes with the shown dialog.
QCoro::Task<QPointer<PackageDetailsDialog>> showPackageDetailsSheet(PackageDetailsSheet sheet);

} // namespace zendor::catalogue
