#pragma once

#include "core/base/guarded_task.h"
#include "core/base/service_locator.h"
#include "core/base/widget_clock.h"
#include "core/widget/dialog_route.h"
#include "features/question_bank/api/domain/package_entity.h"
#include "features/question_bank/api/domain/question_entity.h"
#include "features/question_bank/api/presentation/question_info_request.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;
class QVBoxLayout;

namespace zendor::question_bank {
class LocalPackagesHelper;
class QuestionView;
} // namespace zendor::question_bank

namespace zendor::online_exam {
class OnlineExamAnswerSheetController;
struct OnlineExamAnswerSheetState;
} // namespace zendor::online_exam

namespace zendor::catalogue {

class PackageDetailsDialog;

// One finished exam question over its answer sheet: the question with the chosen and the
// correct option, its favourite toggle while it is in the local question bank, and for an
// online-exam question the package it came from, to buy or to open.
class QuestionInfoDialogRoute : public DialogRoute {
    Q_OBJECT
public:
    static constexpr QMargins kDialogInsets{24, 24, 24, 24};

    QuestionInfoDialogRoute(question_bank::QuestionInfoDialog dialog, bool downloaded);
    ~QuestionInfoDialogRoute() override;

    [[nodiscard]] const std::optional<question_bank::TestItemEntity>& item() const { return dialog_.item; }
    [[nodiscard]] question_bank::QuestionView* questionView() const { return questionView_; }
    // None when the question has no source package.
    [[nodiscard]] QAbstractButton* packageButton() const { return packageButton_; }
    [[nodiscard]] QAbstractButton* closeButton() const { return closeButton_; }
    [[nodiscard]] bool offersFavorite() const;

    void toggleFavorite();
    void openPackage();

protected:
    void layoutContent() override;

private:
    struct PackageSource {
        qint64 categoryId;
        qint64 examId;
        qint64 packageId;
    };

    void buildContent();
    void rebuildQuestion();
    QAbstractButton* buildPackageButton(QWidget* parent);
    void onPackageState(const online_exam::OnlineExamAnswerSheetState& state);
    void showPackage(const question_bank::PackagePtr& package);
    [[nodiscard]] std::optional<PackageSource> packageSource() const;
    void favoriteWritten(bool favorite);
    static GuardedTask<> writeFavorite(QPointer<QuestionInfoDialogRoute> self,
                                       std::shared_ptr<question_bank::LocalPackagesHelper> packages, qint64 id,
                                       bool favorite);

    question_bank::QuestionInfoDialog dialog_;
    bool downloaded_;
    bool writingFavorite_ = false;
    QVBoxLayout* column_ = nullptr;
    question_bank::QuestionView* questionView_ = nullptr;
    QAbstractButton* packageButton_ = nullptr;
    QAbstractButton* closeButton_ = nullptr;
    std::shared_ptr<online_exam::OnlineExamAnswerSheetController> packageController_;
};

// Looks the question up in the local question bank (its favourite flag there wins) and
// whether its source package is downloaded, then opens the dialog over dialog.context.
// Completes once it is open, with the dialog (none when the context went meanwhile).
QCoro::Task<QPointer<QuestionInfoDialogRoute>> showQuestionInfoDialog(question_bank::QuestionInfoDialog dialog);

// Starts showQuestionInfoDialog without waiting for it: the opener the catalogue registers.
void startQuestionInfoDialog(question_bank::QuestionInfoDialog dialog);

// The package's details sheet over context, with its buy and cart actions.
void showQuestionPackageDetails(QWidget* context, const question_bank::PackagePtr& package, WidgetClock& clock,
                                ServiceLocator& locator);

} // namespace zendor::catalogue
