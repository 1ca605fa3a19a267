#pragma once

#include "core/base/service_locator.h"
#include "core/base/widget_clock.h"
#include "features/catalogue/presentation/category_controller.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace zendor {
class IconButton;
class PagedListSearchField;
class PagedListView;
class TextLabel;
} // namespace zendor

namespace zendor::catalogue {

class CategorySearchArea;

struct CategoryListPageOptions {
    QString objectName;
    QString title;
    QString icon;
    // The fields' total beside the search button.
    bool showsCount = false;
    // Loads a page of this page's list.
    std::function<void(CategoryController&, CategoryLoadOptions)> load;
    std::function<QString(const CategoryListDataEntity&)> rowTitle;
    // What a tapped row opens, over `page`.
    std::function<void(QWidget* page, const CategoryListDataEntity&)> open;
};

// The shape the field and course pages share: a searchable paged list of title-only rows on
// the page background, the search field shown and hidden from the app bar (hidden, it keeps
// its text and so its filter).
class CategoryListPage : public QWidget {
    Q_OBJECT
public:
    CategoryListPage(std::shared_ptr<CategoryController> controller, CategoryListPageOptions options,
                     WidgetClock& clock, ServiceLocator& locator, QWidget* parent);

    [[nodiscard]] CategoryController& controller() const { return *controller_; }
    [[nodiscard]] PagedListView* list() const { return list_; }
    [[nodiscard]] PagedListSearchField* searchField() const { return searchField_; }
    [[nodiscard]] IconButton* searchButton() const { return searchButton_; }
    // None on the course page.
    [[nodiscard]] TextLabel* count() const { return count_; }

private:
    QWidget* buildActions();
    QWidget* buildRow(qsizetype index, QWidget* parent);
    void onState(const CategoryState& state);
    void openRow(const CategoryListDataEntity& row);

    std::shared_ptr<CategoryController> controller_;
    CategoryListPageOptions options_;
    WidgetClock& clock_;
    ServiceLocator& locator_;
    CategorySearchArea* searchArea_ = nullptr;
    PagedListSearchField* searchField_ = nullptr;
    IconButton* searchButton_ = nullptr;
    TextLabel* count_ = nullptr;
    PagedListView* list_ = nullptr;
};

// "/categoryPage": the fields of study; a row opens its courses.
class CategoryPage : public CategoryListPage {
    Q_OBJECT
public:
    explicit CategoryPage(std::shared_ptr<CategoryController> controller, ServiceLocator& locator,
                          WidgetClock& clock = WidgetClock::system(), QWidget* parent = nullptr);
};

// "/specialCategoryPage": the fields suggested to the user; a row opens its courses.
class SpecialCategoryPage : public CategoryListPage {
    Q_OBJECT
public:
    explicit SpecialCategoryPage(std::shared_ptr<CategoryController> controller, ServiceLocator& locator,
                                 WidgetClock& clock = WidgetClock::system(), QWidget* parent = nullptr);
};

// "/coursePage" [category id, title]: one field's courses; a row opens its packages.
class CoursePage : public CategoryListPage {
    Q_OBJECT
public:
    CoursePage(std::shared_ptr<CategoryController> controller, qint64 categoryId, QString title,
               ServiceLocator& locator, WidgetClock& clock = WidgetClock::system(), QWidget* parent = nullptr);

    [[nodiscard]] qint64 categoryId() const { return categoryId_; }

private:
    qint64 categoryId_;
};

} // namespace zendor::catalogue
