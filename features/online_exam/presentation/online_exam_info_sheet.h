#pragma once

#include "core/base/model/enum.h"
#include "core/base/widget_clock.h"
#include "core/network/data_state.h"
#include "features/online_exam/domain/online_exam_entities.h"
#include "features/question_bank/api/domain/question_entity.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAbstractButton;

namespace zendor {
class AppPreferences;
class AppUtil;
class BottomSheetRoute;
class ServiceLocator;
class SubmitButton;
class TextLabel;
} // namespace zendor

namespace zendor::online_exam {

class ExamClock;
class MyOnlineExamListController;
class OnlineExamListController;
struct MyOnlineExamListState;
struct OnlineExamListState;

enum class OnlineExamBottomSheetType { buy, info, start };
ZENDOR_ENUM(OnlineExamBottomSheetType, buy, info, start)

struct OnlineExamInfoSheet {
    QPointer<QWidget> context;
    OnlineExam exam;
    OnlineExamBottomSheetType type = OnlineExamBottomSheetType::info;
    // The sheet's closing value, and the exam page's result (the exam id once finished).
    std::function<void(const QVariant&)> onResult;
    std::function<void()> onBought;
    // The opening page's holders: the user's exams in start mode, the store in buy mode.
    std::shared_ptr<MyOnlineExamListController> myExams;
    std::shared_ptr<OnlineExamListController> store;
    std::shared_ptr<AppUtil> appUtil;
    std::shared_ptr<AppPreferences> preferences;
    ServiceLocator* locator = nullptr;
    WidgetClock* clock = nullptr;
};

// The questions as the exam page shows them: "n. " before each text.
std::vector<question_bank::TestItemEntity>
numberedExamQuestions(const std::vector<question_bank::TestItemEntity>& questions);

// The content of the sheet: the exam's rows, its lessons and its tiles, which scroll, and below
// them the mode's own area.
class OnlineExamInfoContent : public QWidget {
    Q_OBJECT
public:
    inline static const QString kTitle = QStringLiteral("اطلاعات آزمون آنلاین");
    inline static const QString kStartText = QStringLiteral("شروع");
    inline static const QString kBuyText = QStringLiteral("خرید آزمون");
    inline static const QString kAddToCartText = QStringLiteral("افزودن به سبد");
    inline static const QString kRemoveFromCartText = QStringLiteral("حذف از سبد");
    inline static const QString kEndedMessage = QStringLiteral("زمان آزمون به پایان رسیده است");
    inline static const QString kNotYetMessage = QStringLiteral("هنوز زمان آزمون فرا نرسیده است");
    inline static const QString kNoQuestionsMessage = QStringLiteral("سوالی برای این آزمون دریافت نشد");
    inline static const QString kLoadFailedMessage = QStringLiteral("متاسفانه خطایی در دریافت اطلاعات پیش آمده است");

    explicit OnlineExamInfoContent(OnlineExamInfoSheet sheet, QWidget* parent = nullptr);
    ~OnlineExamInfoContent() override;

    void onStartPressed();
    void onDisplayNameResult(const QVariant& value);
    void onBuyPressed();
    void onCartPressed();

    [[nodiscard]] SubmitButton* startButton() const { return startButton_; }
    [[nodiscard]] TextLabel* countdownLabel() const { return countdownLabel_; }
    [[nodiscard]] TextLabel* countdownText() const { return countdownText_; }
    [[nodiscard]] SubmitButton* cartButton() const { return cartButton_; }

private:
    void buildRows(class QVBoxLayout* column);
    void buildLessons(QVBoxLayout* column);
    void buildTiles(QVBoxLayout* column);
    QWidget* buildStartArea();
    QWidget* buildBuyArea();
    void onMyExamsState(const MyOnlineExamListState& state);
    [[nodiscard]] bool isForOtherExam(const MyOnlineExamListState& state) const;
    void syncCountdown(const std::optional<QString>& remaining);
    void syncCartButton();
    void showFailure(const std::optional<DataFailed>& failure);
    void openExamStartPage(std::optional<std::vector<question_bank::TestItemEntity>> questions);
    void closeSheet();
    [[nodiscard]] bool startIsAhead() const;
    [[nodiscard]] std::chrono::seconds secondsUntil(const std::optional<QString>& time) const;
    [[nodiscard]] const ExamClock& examClock() const;

    OnlineExamInfoSheet sheet_;
    SubmitButton* startButton_ = nullptr;
    TextLabel* countdownLabel_ = nullptr;
    TextLabel* countdownText_ = nullptr;
    SubmitButton* cartButton_ = nullptr;
    SubmitButton* buyButton_ = nullptr;
    bool cartBusy_ = false;
};

// Opens the sheet over sheet.context and returns at once; start mode first starts the
// countdown towards the start (or, once it passed, the end).
BottomSheetRoute* showOnlineExamInfoSheet(OnlineExamInfoSheet sheet);

} // namespace zendor::online_exam
