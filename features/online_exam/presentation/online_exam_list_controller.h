#pragma once

#include "core/base/guarded_task.h"
#include "core/base/state_holder.h"
#include "core/widget/paged_list/paged_list_loader.h"
#include "core/widget/paged_list/paging_controller.h"
#include "features/online_exam/domain/exam_clock.h"
#include "features/online_exam/domain/online_exam_use_cases.h"
#include "features/online_exam/presentation/online_exam_list_state.h"
#include "features/store/api/presentation/cart_page_result.h"

#include <vector>

namespace zendor {
class ServiceLocator;
} // namespace zendor

namespace zendor::online_exam {

// The exams for sale, one type at a time, with the user's cart count. Cart and purchase steps
// change the listed exams' marks in place and the count locally; a count that would be unknown
// or below zero is read from the server again.
class OnlineExamListController : public Controller<OnlineExamListState> {
    Q_OBJECT
public:
    OnlineExamListController(GetOnlineExamsUseCase& getOnlineExams, ExamClock& examClock, ServiceLocator& locator);
    ~OnlineExamListController() override;

    // Page 1 or refresh starts the list again for the query (after the running load, if one runs).
    void getOnlineExams(bool refresh = false, std::optional<QString> query = std::nullopt, int page = 1);
    GuardedTask<void> getCartCount();
    // False, changing nothing, while a page loads.
    bool changeExamType(ExamType examType, std::optional<QString> query);
    void setSearchBarVisible(bool visible);
    // The answers tell the information sheet whether the step was done.
    GuardedTask<bool> addExamToCart(qint64 examId);
    GuardedTask<bool> removeExamFromCart(std::optional<qint64> cartRowId);
    void markExamPurchased(qint64 examId);
    // Exams that left the cart (or were bought from it); the badge drops by leavingRows.
    void clearExamCartMarks(const std::vector<qint64>& examIds, std::size_t leavingRows);
    void markExamsPurchased(const std::vector<qint64>& examIds, std::size_t leavingRows);
    // What the cart page popped with: only exam rows change marks, every row counts.
    void applyCartResult(const store::CartPageResult& result);
    // A wallet purchase from the information sheet.
    void onExamBought(const OnlineExam& exam);

    PagingController<OnlineExam>& pagingController() { return paging_; }
    [[nodiscard]] const ExamClock& examClock() const { return examClock_; }
    [[nodiscard]] bool isLoadingPage() const { return loader_.isLoading(); }

private:
    GuardedTask<PageOfItems<OnlineExam>> fetchPage(int page, std::optional<QString> query);
    void emitStatus(OnlineExamListStateStatus status);
    void emitCartCount(std::optional<int> count);
    void failCartChange(OnlineExamListStateStatus status, const DataFailed& failure);
    void subtractFromCartCount(std::size_t leaving);
    OnlineExam findExam(const std::function<bool(const OnlineExamListDataEntity&)>& matches) const;
    void redrawList();

    GetOnlineExamsUseCase& getOnlineExams_;
    ExamClock& examClock_;
    ServiceLocator& locator_;
    PagingController<OnlineExam> paging_;
    PagedListLoader<OnlineExam> loader_;
    bool countingCart_ = false;
    bool addingToCart_ = false;
    bool removingFromCart_ = false;
};

} // namespace zendor::online_exam
