#include "features/online_exam/presentation/online_exam_list_controller.h"

#include "core/app/detached_task.h"
#include "core/app/service_locator.h"
#include "features/online_exam/online_exam_log.h"
#include "features/store/cart/domain/cart_service.h"

#include <QPointer>

namespace zendor::online_exam {
namespace {

// Raised while an operation runs; cleared when it ends, unless the holder went first.
class BusyFlag {
public:
    BusyFlag(bool& flag, const QPointer<OnlineExamListController>& alive) : flag_(flag), alive_(alive) { flag_ = true; }
    ~BusyFlag()
    {
        if (alive_)
            flag_ = false;
    }
    BusyFlag(const BusyFlag&) = delete;
    BusyFlag& operator=(const BusyFlag&) = delete;

private:
    bool& flag_;
    const QPointer<OnlineExamListController>& alive_;
};

} // namespace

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
    connect(this, &StateHolderBase::closed, this, [this] { paging_.dispose(); });
}

OnlineExamListController::~OnlineExamListController() = default;

void OnlineExamListController::emitStatus(OnlineExamListStateStatus status)
{
    emitState(state().withChanges(model::change(&OnlineExamListState::status, status)));
}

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
    if (refresh || page == PagingControllerBase::firstPageKey)
        loader_.search(std::move(query));
    else
        loader_.loadPage(page);
}

// Runs under the loader, one page at a time, for the type shown when it starts.
GuardedTask<PageOfItems<OnlineExam>> OnlineExamListController::fetchPage(int page, std::optional<QString> query)
{
    emitStatus(OnlineExamListStateStatus::loading);
    const OnlineExamListParams params{page, state().examType, std::move(query)};
    auto request = getOnlineExams_.call(params);
    const auto answer = co_await std::move(request);
    PageOfItems<OnlineExam> result;
    if (const auto& list = answer.data().data; list && list->data)
        result.items = *list->data;
    result.pagination = answer.data().pagination();
    co_return result;
}

bool OnlineExamListController::changeExamType(ExamType examType, std::optional<QString> query)
{
    if (isClosed() || loader_.isLoading())
        return false;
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
    if (countingCart_ || isClosed())
        co_return;
    const QPointer<OnlineExamListController> alive(this);
    const BusyFlag busy(countingCart_, alive);
    emitStatus(OnlineExamListStateStatus::cartCountLoading);
    try {
        auto cartService = locator_.get<CartService>();
        auto request = cartService->getCart();
        const auto answer = co_await std::move(request);
        if (!alive)
            co_return;
        const auto& rows = answer.data().itemList;
        emitCartCount(rows ? std::optional<int>(static_cast<int>(rows->size())) : std::nullopt);
    } catch (...) {
        const DataFailed failure = DataFailed::fromCurrentException();
        if (!alive)
            co_return;
        qCInfo(lcOnlineExam) << "cart count failed:" << failure.what();
        emitStatus(OnlineExamListStateStatus::cartCountFailed);
    }
}

GuardedTask<bool> OnlineExamListController::addExamToCart(qint64 examId)
{
    if (addingToCart_ || isClosed())
        co_return false;
    const QPointer<OnlineExamListController> alive(this);
    const BusyFlag busy(addingToCart_, alive);
    emitStatus(OnlineExamListStateStatus::addToCartLoading);
    try {
        auto cartService = locator_.get<CartService>();
        auto request = cartService->addToCart(BuyItemType::exam, examId);
        const std::optional<qint64> rowId = co_await std::move(request);
        if (!alive)
            co_return true;
        if (const OnlineExam exam = findExam([examId](const auto& e) { return e.id == examId; })) {
            exam->isAddedToCart = true;
            exam->itemCartId = rowId;
        }
        emitStatus(OnlineExamListStateStatus::addToCartLoaded);
        emitCartCount(state().cartCount.value_or(0) + 1);
        co_return true;
    } catch (...) {
        const DataFailed failure = DataFailed::fromCurrentException();
        if (alive) {
            qCInfo(lcOnlineExam) << "adding an exam to the cart failed:" << failure.what();
            emitState(state().withChanges(
                model::change(&OnlineExamListState::status, OnlineExamListStateStatus::addToCartFailed),
                model::change(&OnlineExamListState::cartFailure, std::optional(failure))));
        }
    }
    co_return false;
}

GuardedTask<bool> OnlineExamListController::removeExamFromCart(std::optional<qint64> cartRowId)
{
    if (removingFromCart_ || !cartRowId || isClosed())
        co_return false;
    const QPointer<OnlineExamListController> alive(this);
    const BusyFlag busy(removingFromCart_, alive);
    emitStatus(OnlineExamListStateStatus::deleteFromCartLoading);
    try {
        auto cartService = locator_.get<CartService>();
        auto request = cartService->removeFromCart(*cartRowId);
        co_await std::move(request);
        if (!alive)
            co_return true;
        if (const OnlineExam exam = findExam([cartRowId](const auto& e) { return e.itemCartId == cartRowId; })) {
            exam->isAddedToCart = false;
            exam->itemCartId.reset();
        }
        emitStatus(OnlineExamListStateStatus::deleteFromCartLoaded);
        if (state().cartCount)
            subtractFromCartCount(1);
        co_return true;
    } catch (...) {
        const DataFailed failure = DataFailed::fromCurrentException();
        if (alive) {
            qCInfo(lcOnlineExam) << "removing an exam from the cart failed:" << failure.what();
            emitState(state().withChanges(
                model::change(&OnlineExamListState::status, OnlineExamListStateStatus::deleteFromCartFailed),
                model::change(&OnlineExamListState::cartFailure, std::optional(failure))));
        }
    }
    co_return false;
}

// Below zero, or from an unknown count, the local arithmetic is wrong: the server counts again.
void OnlineExamListController::subtractFromCartCount(std::size_t leaving)
{
    if (leaving == 0)
        return;
    const std::optional<int> known = state().cartCount;
    const int left = known.value_or(0) - static_cast<int>(leaving);
    if (!known || left < 0) {
        startDetached(getCartCount());
        return;
    }
    emitCartCount(left == 0 ? std::nullopt : std::optional<int>(left));
}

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
    emitStatus(OnlineExamListStateStatus::initial);
    emitStatus(OnlineExamListStateStatus::loaded);
}

void OnlineExamListController::markExamPurchased(qint64 examId)
{
    if (const OnlineExam exam = findExam([examId](const auto& e) { return e.id == examId; }))
        exam->isPurchased = true;
    redrawList();
}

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
    if (exam->isAddedToCart.value_or(false))
        clearExamCartMarks(std::vector<qint64>{*exam->id}, 1);
    markExamPurchased(*exam->id);
    // The server takes the row out of its cart, and the badge follows it.
    startDetached(getCartCount());
}

} // namespace zendor::online_exam

#include "moc_online_exam_list_controller.cpp"
