#pragma once

#include "core/base/service_locator.h"
#include "core/base/widget_clock.h"
#include "features/question_bank/purchased_packages/presentation/purchased_packages_controller.h"

#include <QWidget>

#include <memory>
#include <optional>

namespace zendor {
class IconButton;
class PagedListView;
class PagedListSearchField;
} // namespace zendor

namespace zendor::question_bank {

// "/purchasedPackagesPage": the courses the user owns packages in, page by page, with a search
// field behind the app bar's search button. A course opens its download page. A failed page
// says why when its failure has words for the user.
class PurchasedPackagesPage : public QWidget {
    Q_OBJECT
public:
    explicit PurchasedPackagesPage(std::shared_ptr<PurchasedPackagesController> controller, ServiceLocator& locator,
                                   WidgetClock& clock = WidgetClock::system(), QWidget* parent = nullptr);

    [[nodiscard]] PagedListView* list() const { return list_; }
    [[nodiscard]] PagedListSearchField* searchField() const { return searchField_; }
    [[nodiscard]] IconButton* searchButton() const { return searchButton_; }

private:
    QWidget* buildSearchArea();
    QWidget* buildRow(qsizetype index, QWidget* parent);
    void openCourse(const PurchasedCoursePtr& course);

    std::shared_ptr<PurchasedPackagesController> controller_;
    WidgetClock& clock_;
    ServiceLocator& locator_;
    PagedListView* list_ = nullptr;
    PagedListSearchField* searchField_ = nullptr;
    IconButton* searchButton_ = nullptr;
    bool searchShown_ = false;
};

} // namespace zendor::question_bank
