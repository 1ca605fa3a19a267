/*
 * Loads exams page by page and keeps their cart and purchase marks in step with the cart. Pages go
 * through the loader, which runs fetchPage and reports back through two callbacks; cart calls go
 * through statusRequest, which takes a skip condition, a running flag and steps for start, success
 * and failure. Listeners get the results as states whose status names what just happened, so one
 * action can emit several states in a row. The marks sit on the exam objects held by the paging
 * list, and the methods that apply a cart page's result or a purchase finish by redrawing that
 * list.
 */
#include "features/online_exam/presentation/online_exam_list_controller.h"

#include "core/app/controller_request.h"
#include "core/base/detached_task.h"
#include "core/base/service_locator.h"
#include "core/widget/paged_list/envelope_page.h"
#include "features/online_exam/online_exam_log.h"
#include "features/store/api/domain/cart_service.h"

namespace zendor::online_exam {

using store::BuyItemType;
using store::CartPageResult;
using store::CartService;

// The loader works on paging_, so paging_ must stay declared before loader_ in the class: members
// are built in declaration order and destroyed in reverse.
OnlineExamListController::OnlineExamListController(GetOnlineExamsUseCase& getOnlineExams, ExamClock& examClock,
                                                   ServiceLocator& locator)
    : Controller(OnlineExamListState{}),
      getOnlineExams_(getOnlineExams),
      examClock_(examClock),
      locator_(locator),
      loader_(paging_, [this](int page, std::optional<QString> query) { return fetchPage(page, std::move(query)); },
              {.pageLoaded = [this](const PageOfItems<OnlineExam>&) { emitStatus(OnlineExamListStateStatus::loaded); },
               .failed = [this](const DataFailed&) { emitStatus(OnlineExamListStateStatus::failed); }})
{
    // Paging ends when the holder closes, not when it is destroyed, which is why getOnlineExams
    // and changeExamType check isClosed() first.
    connect(this, &StateHolderBase::closed, this, [this] { paging_.dispose(); });
}

OnlineExamListController::~OnlineExamListController() = default;

void OnlineExamListController::emitStatus(OnlineExamListStateStatus status)
{
    emitState(state().withChanges(model::change(&OnlineExamListState::status, status)));
}

// A count of nullopt is passed on as it is and means that no number is known or that none is left
// to show. The status and the count travel in one state, so a listener reacting to cartCountLoaded
// can read the new count at once.
void OnlineExamListController::emitCartCount(std::optional<int> count)
{
    emitState(
        state().withChanges(model::change(&OnlineExamListState::status, OnlineExamListStateStatus::cartCountLoaded),
                            model::change(&OnlineExamListState::cartCount, count)));
}

void OnlineExamListController::getOnlineExams(bool refresh, std::optional<QString> query, int page)
{
    if (isClosed())
        return;
    loader_.load(refresh, std::move(query), page);
}

// Runs under the loader, one page at a time, for the type shown when it starts.
GuardedTask<PageOfItems<OnlineExam>> OnlineExamListController::fetchPage(int page, std::optional<QString> query)
{
    // The type is read from the state here, not passed in, so a type change has to be emitted
    // before the load that should use it. The query is taken by value because the coroutine
    // outlives the call that started it.
    emitStatus(OnlineExamListStateStatus::loading);
    const OnlineExamListParams params{page, state().examType, std::move(query)};
    auto request = getOnlineExams_.call(params);
    const auto answer = co_await std::move(request);
    co_return pageOf(answer.data());
}

bool OnlineExamListController::changeExamType(ExamType examType, std::optional<QString> query)
{
    // A load already running was started for the old type, so the change is refused and the caller
    // has to put its own control back.
    if (isClosed() || loader_.isLoading())
        return false;
    // This must come before the reload: fetchPage takes examType from the state, and the other
    // order could fetch the old type again.
    emitState(
        state().withChanges(model::change(&OnlineExamListState::status, OnlineExamListStateStatus::changeExamType),
                            model::change(&OnlineExamListState::examType, examType)));
    getOnlineExams(true, std::move(query));
    return true;
}

void OnlineExamListController::setSearchBarVisible(bool visible)
{
    emitState(
        state().withChanges(model::change(&OnlineExamListState::status, OnlineExamListStateStatus::toggleSearchBar),
                            model::change(&OnlineExamListState::toggleSearchBar, std::optional<bool>(visible))));
}

GuardedTask<void> OnlineExamListController::getCartCount()
{
    auto request = statusRequest(
        *this, {.skip = isClosed(), .running = &countingCart_},
        [this] { emitStatus(OnlineExamListStateStatus::cartCountLoading); },
        [this] { return callHolding(locator_.get<CartService>(), [](CartService& cart) { return cart.getCart(); }); },
        [this](const auto& answer) {
            // An answer without a list gives an unknown count, while an empty list gives 0. Each
            // row counts once, whatever its item type.
            const auto& rows = answer.data().itemList;
            emitCartCount(rows ? std::optional<int>(static_cast<int>(rows->size())) : std::nullopt);
        },
        [this](const DataFailed& failure) {
            qCInfo(lcOnlineExam) << "cart count failed:" << failure.what();
            emitStatus(OnlineExamListStateStatus::cartCountFailed);
        });
    co_await std::move(request);
}

// The failure is stored next to the status in a single state, so a listener can show its message.
// The marks and the count keep their values from before the attempt.
void OnlineExamListController::failCartChange(OnlineExamListStateStatus status, const DataFailed& failure)
{
    emitState(state().withChanges(model::change(&OnlineExamListState::status, status),
                                  model::change(&OnlineExamListState::cartFailure, std::optional(failure))));
}

GuardedTask<bool> OnlineExamListController::addExamToCart(qint64 examId)
{
    return statusRequest(
        *this, {.skip = isClosed(), .running = &addingToCart_},
        [this] { emitStatus(OnlineExamListStateStatus::addToCartLoading); },
        [this, examId] {
            return callHolding(locator_.get<CartService>(),
                               [examId](CartService& cart) { return cart.addToCart(BuyItemType::exam, examId); });
        },
        [this, examId](const std::optional<qint64>& rowId) {
            // The exam may be missing from the loaded pages; then no mark is set, but the count
            // below still rises. The row id is kept because removeExamFromCart finds the exam by
            // it later.
            if (const OnlineExam exam = findExam([examId](const auto& e) { return e.id == examId; })) {
                exam->isAddedToCart = true;
                exam->itemCartId = rowId;
            }
            // The two states are separate because a state carries one status: a listener waiting
            // for addToCartLoaded would miss it if the count were merged in. An unknown count is
            // taken as 0, so it becomes 1 here.
            emitStatus(OnlineExamListStateStatus::addToCartLoaded);
            emitCartCount(state().cartCount.value_or(0) + 1);
        },
        [this](const DataFailed& failure) {
            qCInfo(lcOnlineExam) << "adding an exam to the cart failed:" << failure.what();
            failCartChange(OnlineExamListStateStatus::addToCartFailed, failure);
        });
}

GuardedTask<bool> OnlineExamListController::removeExamFromCart(std::optional<qint64> cartRowId)
{
    // A missing row id has to be skipped, not only because there is nothing to remove: two empty
    // optionals compare equal, so the search below would match the first exam that has no cart
    // row.
    return statusRequest(
        *this, {.skip = !cartRowId || isClosed(), .running = &removingFromCart_},
        [this] { emitStatus(OnlineExamListStateStatus::deleteFromCartLoading); },
        [this, cartRowId] {
            return callHolding(locator_.get<CartService>(),
                               [cartRowId](CartService& cart) { return cart.removeFromCart(cartRowId.value_or(0)); });
        },
        [this, cartRowId](const auto&) {
            if (const OnlineExam exam = findExam([cartRowId](const auto& e) { return e.itemCartId == cartRowId; })) {
                exam->isAddedToCart = false;
                exam->itemCartId.reset();
            }
            emitStatus(OnlineExamListStateStatus::deleteFromCartLoaded);
            // An unknown count is left unknown here, while subtractFromCartCount on its own would
            // ask the server for it.
            if (state().cartCount)
                subtractFromCartCount(1);
        },
        [this](const DataFailed& failure) {
            qCInfo(lcOnlineExam) << "removing an exam from the cart failed:" << failure.what();
            failCartChange(OnlineExamListStateStatus::deleteFromCartFailed, failure);
        });
}

// Below zero, or from an unknown count, the local arithmetic is wrong: the server counts again.
void OnlineExamListController::subtractFromCartCount(std::size_t leaving)
{
    if (leaving == 0)
        return;
    // With 3 known and 1 leaving, 2 is emitted. With 1 known and 1 leaving, the result is 0 and
    // goes out as nullopt, so a further subtraction finds no known count and asks the server. With
    // 1 known and 2 leaving, the result is -1 and the server is asked straight away.
    const std::optional<int> known = state().cartCount;
    const int left = known.value_or(0) - static_cast<int>(leaving);
    if (!known || left < 0) {
        startDetached(getCartCount());
        return;
    }
    emitCartCount(left == 0 ? std::nullopt : std::optional<int>(left));
}

// Searches only the pages loaded so far and returns the list's own object, so a caller that
// changes it changes the row. Null means no match or no list yet, and callers must test for it.
OnlineExam OnlineExamListController::findExam(const std::function<bool(const OnlineExamListDataEntity&)>& matches) const
{
    if (!paging_.itemList())
        return nullptr;
    for (const OnlineExam& exam : *paging_.itemList()) {
        if (exam && matches(*exam))
            return exam;
    }
    return nullptr;
}

// The rows are the same objects; replacing the list redraws them with their new marks.
void OnlineExamListController::redrawList()
{
    if (paging_.hasItemList())
        paging_.setItemList(*paging_.itemList());
    // Passing through initial makes loaded a real change of status even when the list was already
    // loaded.
    emitStatus(OnlineExamListStateStatus::initial);
    emitStatus(OnlineExamListStateStatus::loaded);
}

void OnlineExamListController::markExamPurchased(qint64 examId)
{
    if (const OnlineExam exam = findExam([examId](const auto& e) { return e.id == examId; }))
        exam->isPurchased = true;
    redrawList();
}

// The two arguments count different things: examIds picks the rows to unmark, while leavingRows is
// the number of cart rows gone, other item types included. If 3 rows left and 2 were exams, two
// marks are cleared and the count drops by 3.
void OnlineExamListController::clearExamCartMarks(const std::vector<qint64>& examIds, std::size_t leavingRows)
{
    for (const qint64 id : examIds) {
        if (const OnlineExam exam = findExam([id](const auto& e) { return e.id == id; })) {
            exam->isAddedToCart = false;
            exam->itemCartId.reset();
        }
    }
    redrawList();
    subtractFromCartCount(leavingRows);
}

void OnlineExamListController::markExamsPurchased(const std::vector<qint64>& examIds, std::size_t leavingRows)
{
    for (const qint64 id : examIds) {
        if (const OnlineExam exam = findExam([id](const auto& e) { return e.id == id; })) {
            exam->isPurchased = true;
            exam->isAddedToCart = false;
            exam->itemCartId.reset();
        }
    }
    redrawList();
    subtractFromCartCount(leavingRows);
}

void OnlineExamListController::applyCartResult(const CartPageResult& result)
{
    // Both parts can apply to one result, and each lowers the count by its own rows. With a count
    // of 3, one row removed and two bought, it goes to 2 and then to nullopt.
    if (!result.removed.empty())
        clearExamCartMarks(itemIdsOfType(result.removed, BuyItemType::exam), result.removed.size());
    if (!result.bought.empty())
        markExamsPurchased(itemIdsOfType(result.bought, BuyItemType::exam), result.bought.size());
}

// Only an exam that was in the cart leaves it.
void OnlineExamListController::onExamBought(const OnlineExam& exam)
{
    if (!exam || !exam->id)
        return;
    // This test reads the mark before anything clears it. An exam bought without being in the cart
    // must not lower the count.
    if (exam->isAddedToCart.value_or(false))
        clearExamCartMarks(std::vector<qint64>{*exam->id}, 1);
    markExamPurchased(*exam->id);
    // The server takes the row out of its cart, and the badge follows it.
    startDetached(getCartCount());
}

} // namespace zendor::online_exam

#include "moc_online_exam_list_controller.cpp"
