#pragma once

#include "core/base/widget_clock.h"
#include "features/support/presentation/ticket_controller.h"

#include <QWidget>

#include <memory>

class QStackedLayout;

namespace zendor {
class AppUtil;
class PagedListView;
struct PagedListHolder;
class PrimaryButton;
class SwipeToDismissRow;
} // namespace zendor

namespace zendor::support {

// "/ticketPage": the user's tickets, newest first; a row opens its conversation, a swipe
// from the start side deletes it after a confirmation, the add button writes a new one.
class TicketPage : public QWidget {
    Q_OBJECT
public:
    explicit TicketPage(std::shared_ptr<TicketController> controller, std::shared_ptr<AppUtil> appUtil,
                        WidgetClock& clock = WidgetClock::system(), QWidget* parent = nullptr);

    PagedListView* list() const { return list_; }
    PrimaryButton* addButton() const { return add_; }
    bool showsFullPageProgress() const;

    void openTicket(const TicketRow& row);
    void openNewTicket();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PagedListHolder buildListStack(QWidget* body);
    QWidget* buildRow(qsizetype index, QWidget* parent);
    void confirmDelete(const TicketRow& row, SwipeToDismissRow* shownRow);
    void onState(const TicketState& state);
    void placeAddButton();

    std::shared_ptr<TicketController> controller_;
    std::shared_ptr<AppUtil> appUtil_;
    WidgetClock& clock_;
    QStackedLayout* bodyStack_ = nullptr;
    QWidget* progress_ = nullptr;
    PagedListView* list_ = nullptr;
    PrimaryButton* add_ = nullptr;
    QWidget* body_ = nullptr;
};

} // namespace zendor::support
