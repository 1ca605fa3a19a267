/*
 * Drives one paged category list. A public load method stores how to fetch its list and then asks
 * the loader for a page or a new search; the loader calls back into fetchPage, which announces
 * loading, waits for the answer and returns its rows. The loader's callbacks then emit the full
 * answer or the failure as a state.
 */
#include "features/catalogue/presentation/category_controller.h"

#include "core/utils/digits.h"
#include "core/widget/paged_list/envelope_page.h"

namespace zendor::catalogue {

// The loader's callbacks use fetch_ and lastAnswer_, which are constructed after it, so they must
// not run during construction.
CategoryController::CategoryController(GetSpecialCategoriesUseCase& getSpecialCategories,
                                       GetCategoriesUseCase& getCategories, GetCoursesUseCase& getCourses)
    : Controller(category_state::initial{}),
      getSpecialCategories_(getSpecialCategories),
      getCategories_(getCategories),
      getCourses_(getCourses),
      loader_(paging_, [this](int page, const std::optional<QString>& query) { return fetchPage(page, query); },
              {.pageLoaded = [this](const auto&) { emitState(category_state::onResponse{*lastAnswer_}); },
               .failed = [this](const DataFailed& failure) { emitState(category_state::onError{failure}); }})
{
    connect(this, &StateHolderBase::closed, &paging_, &PagingControllerBase::dispose);
}

CategoryController::~CategoryController() = default;

void CategoryController::getCategories(CategoryLoadOptions options)
{
    load(
        [this](int page, std::optional<QString> query) {
            return getCategories_.call(GetCategoryParams{page, std::move(query)});
        },
        std::move(options));
}

void CategoryController::getCourses(qint64 categoryId, CategoryLoadOptions options)
{
    load(
        [this, categoryId](int page, std::optional<QString> query) {
            return getCourses_.call(GetCourseParams{categoryId, page, std::move(query)});
        },
        std::move(options));
}

void CategoryController::getSpecialCategories(CategoryLoadOptions options)
{
    load(
        [this](int page, std::optional<QString> query) {
            return getSpecialCategories_.call(GetSpecialCategoryParams{page, std::move(query)});
        },
        std::move(options));
}

void CategoryController::toggleSearchBar(bool show)
{
    emitState(category_state::toggleSearchBar{show});
}

void CategoryController::load(Fetch fetch, CategoryLoadOptions options)
{
    // Stored before the loader is touched, because fetchPage calls it, both now and for later
    // pages.
    fetch_ = std::move(fetch);
    std::optional<QString> query = toLatinDigits(options.query);
    // A refresh or a changed query starts a new search, and options.page is then ignored. With the
    // same query and no refresh, the requested page is loaded.
    if (options.refresh || query != loader_.query()) {
        loader_.search(std::move(query));
        return;
    }
    loader_.loadPage(options.page);
}

GuardedTask<PageOfItems<CategoryListDataEntity>> CategoryController::fetchPage(int page, std::optional<QString> query)
{
    // Set when the request starts, so it also names a page whose load later fails.
    currentPage_ = page;
    emitState(category_state::loading{});
    auto request = fetch_(page, std::move(query));
    const CategoryAnswer answer = co_await std::move(request);
    // Must be stored before the rows are returned, since the pageLoaded callback dereferences it.
    lastAnswer_ = answer;
    co_return pageOf(answer.data());
}

} // namespace zendor::catalogue

#include "moc_category_controller.cpp"
