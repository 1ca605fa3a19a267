#pragma once

#include "core/storage/account_session.h"
#include "features/question_bank/api/presentation/question_page_services.h"
#include "features/question_bank/api/presentation/question_player.h"
#include "features/question_bank/api/presentation/question_view.h"
#include "features/question_bank/review/presentation/review_test_package_controller.h"

#include <QWidget>

#include <memory>
#include <optional>

class QAbstractButton;

namespace zendor {
class WidgetTimer;
} // namespace zendor

namespace zendor::question_bank {

using ReviewTestPackagePageServices = QuestionPageServices;

// "/reviewTestPackagePage" [title, testPackageId, courseId, reviewMethod, restart]: one question
// per page of a downloaded package (or of a course's favourites), with search, the answer, the
// favourite star and the editor; where the review was left is saved when the page goes.
class ReviewTestPackagePage : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kSettleDelay{100};

    ReviewTestPackagePage(std::shared_ptr<ReviewTestPackageController> controller, std::optional<QString> title,
                          qint64 testPackageId, qint64 courseId, ReviewMethod reviewMethod, bool restart,
                          ReviewTestPackagePageServices services);
    ~ReviewTestPackagePage() override;

    QuestionPager* pager() const { return player_->pager(); }
    QuestionNavigationBar* navigationBar() const { return player_->navigationBar(); }
    QAbstractButton* searchButton() const { return searchButton_; }
    QAbstractButton* editButton() const { return editButton_; }
    QAbstractButton* showAnswerButton() const { return showAnswerButton_; }

    void openSearch();
    void openEditor();

private:
    void onState(const ReviewTestPackageState& state);
    void react(const ReviewTestPackageState& state);
    void showList(const ReviewTestPackageState& state);
    void showBar(const ReviewTestPackageState& state);
    QuestionViewInputs questionInputs(int index) const;
    void startSettleCheck();
    void load(std::optional<qint64> position, std::optional<QString> query = std::nullopt);
    void afterEdit();
    void showMessage(const QString& message);

    std::shared_ptr<ReviewTestPackageController> controller_;
    QString title_;
    qint64 testPackageId_;
    qint64 courseId_;
    ReviewMethod reviewMethod_;
    ReviewTestPackagePageServices services_;
    // The state the pages show (the controller's may be newer until its signal arrives).
    ReviewTestPackageState shown_;
    QuestionPlayer* player_ = nullptr;
    QAbstractButton* searchButton_;
    QAbstractButton* editButton_;
    QAbstractButton* showAnswerButton_;
    std::unique_ptr<WidgetTimer> settle_;
    // The account session the page opened in.
    const AccountSession::Stamp session_ = AccountSession::current();
    bool closing_ = false;
};

} // namespace zendor::question_bank
