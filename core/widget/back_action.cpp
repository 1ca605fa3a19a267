/*
 * Defers a page's back action until the page sits inside a route. An event filter owned by the
 * page waits for a Show event, looks up the RouteScope, moves the action into its back handler and
 * then removes itself.
 */
#include "core/widget/back_action.h"

#include "core/widget/route_scope.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace zendor {
namespace {

// Waits on the page for its first show inside a route, then hands the action over and goes.
class BackActionInstaller : public QObject {
public:
    BackActionInstaller(QWidget& page, std::function<void()> action)
        : QObject(&page), page_(&page), action_(std::move(action))
    {
        page.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == page_ && event->type() == QEvent::Show)
            install();
        return false;
    }

private:
    void install()
    {
        RouteScope* scope = RouteScope::of(page_);
        // Without a scope the filter stays installed and the action unmoved, so the next show
        // tries again.
        if (!scope)
            return;
        scope->setBackHandler([page = page_, action = std::move(action_)] {
            if (page)
                action();
        });
        page_->removeEventFilter(this);
        deleteLater();
    }

    QPointer<QWidget> page_;
    std::function<void()> action_;
};

} // namespace

void setPageBackAction(QWidget& page, std::function<void()> action)
{
    new BackActionInstaller(page, std::move(action));
}

} // namespace zendor
