#pragma once

#include "core/base/service_locator.h"
#include "core/base/state_holder.h"

#include <QObject>

#include <concepts>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

class QWidget;

namespace zendor {

// What one page route gives its page: its own state holders, each looked up from the locator
// (a new one per route) when the page first asks, and closed when the route leaves.
class RouteScope : public QObject {
    Q_OBJECT
public:
    explicit RouteScope(ServiceLocator& locator, QObject* parent = nullptr);
    ~RouteScope() override;

    // The scope of the route that shows widget, or null outside any route.
    static RouteScope* of(const QWidget* widget);
    // The locator of the route that shows widget: what a page opens later (a sheet, a dialog)
    // takes its services from it. Throws std::logic_error outside any route.
    static ServiceLocator& locatorOf(const QWidget* widget);
    // given, or else the locator of the route that shows widget.
    static ServiceLocator& locatorOf(const QWidget* widget, ServiceLocator* given);

    template <std::derived_from<StateHolderBase> Holder>
    std::shared_ptr<Holder> holder()
    {
        const std::type_index key(typeid(Holder));
        if (const auto found = holders_.find(key); found != holders_.end())
            return std::static_pointer_cast<Holder>(found->second);
        std::shared_ptr<Holder> created = locator_.get<Holder>();
        holders_.emplace(key, created);
        return created;
    }

    // Where its holders come from; a page built in the scope takes its other services from it too.
    ServiceLocator& locator() const { return locator_; }

    // A page that leaves its own way on the back action (Escape) installs it here; without
    // one the navigator pops the page.
    void setBackHandler(std::function<void()> handler) { backHandler_ = std::move(handler); }
    // False when there is no handler.
    bool handleBack();

    // Closes every holder made so far; called when the route leaves the navigator.
    void close();
    bool isClosed() const { return closed_; }

private:
    ServiceLocator& locator_;
    std::unordered_map<std::type_index, std::shared_ptr<StateHolderBase>> holders_;
    std::function<void()> backHandler_;
    bool closed_ = false;
};

} // namespace zendor
