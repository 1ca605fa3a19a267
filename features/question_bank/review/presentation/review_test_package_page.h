#pragma once

#include "features/question_bank/review/presentation/review_test_package_controller.h"
#include "features/question_bank/viewer/presentation/question_view.h"

#include <QWidget>

#include <memory>
#include <optional>

class QAbstractButton;
class QVBoxLayout;

namespace zendor {

class AppUtil;
class ImageCacheService;
class QuestionNavigationBar;
class QuestionPager;
class WidgetClock;
class WidgetTimer;

// What the page takes from the locator unless given (tests give their own).
struct ReviewTestPackagePageServices {
    std::shared_ptr<AppUtil> appUtil;
    std::shared_ptr<AppPreferences> preferences;
    std::shared_ptr<ImageCacheService> imageCache;
    WidgetClock* clock = nullptr;
};

// "/reviewTestPackagePage" [title, testPackageId, courseId, reviewMethod, restart]: one question
// per page of a downloaded package (or of a course's favourites), with search, the answer, the
// favourite star and the editor; where the review was left is saved when the page goes.
class ReviewTestPackagePage : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kSettleDelay{100};

    ReviewTestPackagePage(std::shared_ptr<ReviewTestPackageController> controller, std::optional<QString> title,
                          qint64 testPackageId, qint64 courseId, ReviewMethod reviewMethod, bool restart,
                          ReviewTestPackagePageServices services = {});
    ~ReviewTestPackagePage() override;

    QuestionPager* pager() const { return pager_; }
    QuestionNavigationBar* navigationBar() const { return bar_; }
    QAbstractButton* searchButton() const { return searchButton_; }
    QAbstractButton* editButton() const { return editButton_; }
    QAbstractButton* showAnswerButton() const { return showAnswerButton_; }

    void openSearch();
    void openEditor();

private:
    void onState(const ReviewTestPackageState& state);
    void react(const ReviewTestPackageState& state);
    void showList(const ReviewTestPackageState& state);
    void rebuildBar(const ReviewTestPackageState& state);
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
    QVBoxLayout* column_;
    QuestionPager* pager_;
    QuestionNavigationBar* bar_ = nullptr;
    QAbstractButton* searchButton_;
    QAbstractButton* editButton_;
    QAbstractButton* showAnswerButton_;
    std::unique_ptr<WidgetTimer> settle_;
    bool closing_ = false;
};

} // namespace zendor
