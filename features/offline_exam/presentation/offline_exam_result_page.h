#pragma once

#include "core/storage/account_session.h"
#include "features/offline_exam/api/data/offline_exam_records.h"
#include "features/offline_exam/api/presentation/offline_exam_page_services.h"

#include <QWidget>

#include <optional>

class QAbstractButton;

namespace zendor::offline_exam {

// "/offlineExamResultPage" [result, isSaved]: a fresh result is left only through the save
// dialog; a saved one can be shared or deleted, and a deleted one is the page's return value.
// The result is written (or removed) before the page closes: a failed write keeps the page.
class OfflineExamResultPage : public QWidget {
    Q_OBJECT
public:
    inline static const QString kTitle = QStringLiteral("نتیجه آزمون");
    inline static const QString kYes = QStringLiteral("بله");
    inline static const QString kNo = QStringLiteral("خیر");
    inline static const QString kSaveFailed = QStringLiteral("ذخیره نتیجه آزمون با خطا مواجه شد");
    inline static const QString kDeleteFailed = QStringLiteral("حذف نتیجه آزمون با خطا مواجه شد");
    inline static const QString kShowAnswerSheet = QStringLiteral("نمایش پاسخنامه");

    OfflineExamResultPage(std::optional<OfflineExamResultPtr> result, bool isSaved, OfflineExamPageServices services);

    const OfflineExamResultPtr& result() const { return result_; }
    // None where the page does not show it.
    QAbstractButton* saveButton() const { return save_; }
    QAbstractButton* shareButton() const { return share_; }
    QAbstractButton* deleteButton() const { return delete_; }
    QAbstractButton* answerSheetLink() const { return answerSheet_; }

    void goBack();
    void openSaveDialog();
    void openDeleteDialog();
    void share();
    void openAnswerSheet();

private:
    QWidget* buildActions();
    QWidget* buildSummary(QWidget* parent);
    void saveAndClose();
    void deleteAndClose();
    void close(const QVariant& value = {});

    OfflineExamResultPtr result_;
    const bool isSaved_;
    OfflineExamPageServices services_;
    // The result is the account's that took the exam: nothing is kept once it has logged out.
    const AccountSession::Stamp session_ = AccountSession::current();
    QAbstractButton* save_ = nullptr;
    QAbstractButton* share_ = nullptr;
    QAbstractButton* delete_ = nullptr;
    QAbstractButton* answerSheet_ = nullptr;
    bool writing_ = false;
};

// Shares the result's text, numbered as its card in the saved list.
void shareOfflineExamResult(QWidget* context, AppUtil& appUtil, AppPreferences& preferences,
                            const OfflineExamResultModel& result);
// Opens the answer sheet with the lesson headings of the result's questions.
void openOfflineAnswerSheet(QWidget* context, const OfflineExamResultPtr& result);

} // namespace zendor::offline_exam
