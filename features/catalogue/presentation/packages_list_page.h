#pragma once

#include "core/base/widget_clock.h"
#include "features/catalogue/presentation/packages_list_controller.h"
#include "features/store/api/presentation/basket_button.h"

#include <QWidget>

#include <memory>
#include <optional>

class QLabel;

namespace zendor {
class IconButton;
class PagedListView;
class PagedListSearchField;
class TextLabel;
} // namespace zendor

namespace zendor::catalogue {

class PackageDetailsDialog;

// "/packagesListPage": a course's packages (its title in the app bar), or every package with
// a search field. A row opens the package's details; buying, the cart and the basket count
// are kept here.
class PackagesListPage : public QWidget {
    Q_OBJECT
public:
    PackagesListPage(std::shared_ptr<PackagesListController> controller, std::optional<qint64> courseId,
                     std::optional<QString> title, ServiceLocator& locator, WidgetClock& clock = WidgetClock::system(),
                     QWidget* parent = nullptr);

    [[nodiscard]] PagedListView* list() const { return list_; }
    [[nodiscard]] PagedListSearchField* searchField() const { return searchField_; }
    [[nodiscard]] QLabel* basketBadge() const { return basket_->badge(); }
    [[nodiscard]] IconButton* basketButton() const { return basket_->button(); }

    void openDetails(const question_bank::PackagePtr& package);
    void buy(PackageDetailsDialog& dialog);
    void toggleCart(PackageDetailsDialog& dialog);
    void openCart();

private:
    QWidget* buildSearchBar();
    QWidget* buildBasket();
    QWidget* buildRow(qsizetype index, QWidget* parent);
    void onState(const PackagesListState& state);
    void showBadge();
    void showMessage(const QString& message);

    std::shared_ptr<PackagesListController> controller_;
    std::optional<qint64> courseId_;
    WidgetClock& clock_;
    ServiceLocator& locator_;
    PagedListView* list_ = nullptr;
    PagedListSearchField* searchField_ = nullptr;
    TextLabel* total_ = nullptr;
    store::BasketButton* basket_ = nullptr;
};

} // namespace zendor::catalogue
