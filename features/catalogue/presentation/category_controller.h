#pragma once

#include "core/base/guarded_task.h"
#include "core/base/state_holder.h"
#include "core/widget/paged_list/paged_list_loader.h"
#include "core/widget/paged_list/paging_controller.h"
#include "features/catalogue/domain/category_use_cases.h"
#include "features/catalogue/presentation/category_state.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace zendor::catalogue {

struct CategoryLoadOptions {
    // Drops the rows and loads page 1 for the query, also while a page loads (it then runs when
    // that load ends).
    bool refresh = false;
    std::optional<QString> query;
    int page = 1;
};

// The state holder of one field or course list: its rows page by page, the current page, and
// whether the search field is shown. Each route has its own; the first load names the list,
// and later pages are asked for by the paging controller with the same list and query.
class CategoryController : public Controller<CategoryState> {
    Q_OBJECT
public:
    CategoryController(GetSpecialCategoriesUseCase& getSpecialCategories, GetCategoriesUseCase& getCategories,
                       GetCoursesUseCase& getCourses);
    ~CategoryController() override;

    void getCategories(CategoryLoadOptions options = {});
    void getCourses(qint64 categoryId, CategoryLoadOptions options = {});
    void getSpecialCategories(CategoryLoadOptions options = {});
    void toggleSearchBar(bool show);

    [[nodiscard]] int currentPage() const { return currentPage_; }
    [[nodiscard]] PagingController<CategoryListDataEntity>& pagingController() { return paging_; }

private:
    using Fetch = std::function<QCoro::Task<CategoryAnswer>(int page, std::optional<QString> query)>;

    void load(Fetch fetch, CategoryLoadOptions options);
    GuardedTask<PageOfItems<CategoryListDataEntity>> fetchPage(int page, std::optional<QString> query);

    GetSpecialCategoriesUseCase& getSpecialCategories_;
    GetCategoriesUseCase& getCategories_;
    GetCoursesUseCase& getCourses_;
    int currentPage_ = 1;
    PagingController<CategoryListDataEntity> paging_;
    PagedListLoader<CategoryListDataEntity> loader_;
    Fetch fetch_;
    std::optional<CategoryAnswer> lastAnswer_;
};

} // namespace zendor::catalogue
