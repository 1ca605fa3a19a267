#pragma once

#include "core/base/widget_clock.h"
#include "features/online_exam/presentation/online_exam_list_controller.h"

#include <QWidget>

#include <memory>

class QLabel;

namespace zendor {
class PagedListView;
struct PagedListHolder;
} // namespace zendor

namespace zendor::store {
class BasketButton;
} // namespace zendor::store

namespace zendor::online_exam {

class ExamSearchActions;
class ExamTypeSwitch;

// "/onlineExamListPage": the exams for sale with the type switch, search and the basket.
class OnlineExamListPage : public QWidget {
    Q_OBJECT
public:
    explicit OnlineExamListPage(std::shared_ptr<OnlineExamListController> controller,
                                WidgetClock& clock = WidgetClock::system(), QWidget* parent = nullptr);

    [[nodiscard]] PagedListView* list() const { return list_; }
    [[nodiscard]] ExamSearchActions* searchActions() const { return search_; }
    [[nodiscard]] ExamTypeSwitch* typeSwitch() const { return typeSwitch_; }
    [[nodiscard]] store::BasketButton* basket() const { return basket_; }
    [[nodiscard]] QLabel* badge() const;

    void openCart();
    // The cart page's answer: the rows removed while it was open and those bought from it.
    void onCartResult(const QVariant& result);
    // After a wallet purchase from the information sheet: the marks, then the offer to go to
    // the user's exams.
    void onBought(const OnlineExam& exam);

private:
    QWidget* buildBasket();
    PagedListHolder buildTypeSwitch(QWidget* body);
    void onState(const OnlineExamListState& state);

    std::shared_ptr<OnlineExamListController> controller_;
    ExamSearchActions* search_ = nullptr;
    ExamTypeSwitch* typeSwitch_ = nullptr;
    store::BasketButton* basket_ = nullptr;
    PagedListView* list_ = nullptr;
};

} // namespace zendor::online_exam
