/*
 * Turns events into states for the purchased-package pages. Page requests go through the loader,
 * which calls fetchPage and then reports a page or a failure as a state. Selection events build a
 * new list of positions from the current state, so the selection has no field of its own and ends
 * as soon as another state is emitted.
 */
#include "features/question_bank/purchased_packages/presentation/purchased_packages_controller.h"

#include "core/utils/digits.h"
#include "core/widget/paged_list/envelope_page.h"

#include <QPointer>

#include <algorithm>
#include <numeric>

namespace zendor::question_bank {

using namespace purchased_packages_event;
using namespace purchased_packages_state;

// The success callback dereferences lastResponse_, which fetchPage fills before it returns the
// page.
PurchasedPackagesController::PurchasedPackagesController(GetPurchasedPackagesUseCase& getPurchasedPackages)
    : EventController(initial{}),
      getPurchasedPackages_(getPurchasedPackages),
      loader_(paging_, [this](int page, const std::optional<QString>& query) { return fetchPage(page, query); },
              {[this](const PageOfItems<PurchasedCoursePtr>&) { emitState(onResponse{*lastResponse_}); },
               [this](const DataFailed& failure) { emitState(onError{failure}); }})
{
    connect(this, &StateHolderBase::closed, &paging_, &PagingControllerBase::dispose);
    on<reset>([this](const reset&) { emitState(initial{}); });
    on<toggleSearchBar>([this](const toggleSearchBar& event) { emitState(toggleSearchBarState{event.show}); });
    on<addOrRemoveItem>([this](const addOrRemoveItem& event) { onAddOrRemoveItem(event); });
    on<addOrRemoveAll>([this](const addOrRemoveAll& event) { onAddOrRemoveAll(event); });
    on<clearSelection>([this](const clearSelection&) {
        selecting_ = false;
        emitState(clearSelectionState{});
    });
    on<getPackages>([this](const getPackages& event) { onGetPackages(event); });
}

PurchasedPackagesController::~PurchasedPackagesController() = default;

std::vector<int> PurchasedPackagesController::selectedItems() const
{
    if (const auto* selection = state().as<addOrRemoveItemState>())
        return selection->selectedItems.toVector();
    return {};
}

void PurchasedPackagesController::onGetPackages(const getPackages& event)
{
    // Digits are converted before the comparison, so the same query in another digit script does
    // not count as a new search.
    std::optional<QString> query = toLatinDigits(event.query);
    // A new search (or a list emptied for one) starts over from page 1, after a running load.
    if (event.clear || query != loader_.query()) {
        loader_.search(std::move(query));
        return;
    }
    loader_.loadPage(event.page);
}

GuardedTask<PageOfItems<PurchasedCoursePtr>> PurchasedPackagesController::fetchPage(int page,
                                                                                    std::optional<QString> query)
{
    page_ = page;
    emitState(loading{});
    const PurchasedPackagesParams params{page, std::move(query)};
    // The page may close while the answer is on its way; the loader then drops the page.
    const QPointer<PurchasedPackagesController> self(this);
    auto request = getPurchasedPackages_.call(params);
    PurchasedPackagesResponse answer = co_await std::move(request);
    if (self)
        lastResponse_ = answer;
    // Reads only the local answer, since the controller may be gone by now.
    co_return pageOf(answer.data());
}

void PurchasedPackagesController::onAddOrRemoveItem(const addOrRemoveItem& event)
{
    // Set before the clearSelection event added below, whose handler sets it back to false.
    selecting_ = true;
    const auto* current = state().as<addOrRemoveItemState>();
    std::vector<int> selection = current ? current->selectedItems.toVector() : std::vector<int>();
    if (event.remove) {
        const auto found = std::find(selection.begin(), selection.end(), event.index);
        if (found != selection.end())
            selection.erase(found);
        // An empty selection is not emitted as such: removing 2 from [2, 0] emits [0], and
        // removing 0 from that ends the selection. A removal with nothing selected ends it too.
        if (!current || selection.empty()) {
            add(clearSelection{});
            return;
        }
    } else {
        selection.push_back(event.index);
    }
    emitState(addOrRemoveItemState{std::move(selection)});
}

void PurchasedPackagesController::onAddOrRemoveAll(const addOrRemoveAll& event)
{
    selecting_ = true;
    // Compares counts only. With three packages, a selection of three is cleared, while one of two
    // becomes [0, 1, 2].
    if (static_cast<int>(selectedItems().size()) == event.totalItemsCount) {
        add(clearSelection{});
        return;
    }
    // A negative count is raised to 0, as the cast would otherwise ask for an enormous vector.
    std::vector<int> all(static_cast<std::size_t>(std::max(event.totalItemsCount, 0)));
    std::iota(all.begin(), all.end(), 0);
    emitState(addOrRemoveItemState{std::move(all)});
}

} // namespace zendor::question_bank

#include "moc_purchased_packages_controller.cpp"
