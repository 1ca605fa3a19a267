#pragma once

#include "features/support/domain/ticket_entities.h"

#include <QWidget>

#include <functional>

namespace zendor {
class SwipeToDismissRow;
} // namespace zendor

namespace zendor::support {

// The local time of an ISO date-time as "HH:mm:ss"; empty when it cannot be read.
QString localTimeText(const std::optional<QString>& created);

// One ticket of the list: title and Jalali date, department and time, the closed stamp.
// The whole box is one control: a click, Enter or Space opens the ticket; a sideways drag
// (or Delete) swipes the row it lies in.
class TicketListItem : public QWidget {
    Q_OBJECT
public:
    TicketListItem(TicketRow row, std::function<void()> onTap, QWidget* parent = nullptr);

    const TicketRow& row() const { return row_; }
    bool showsClosedStamp() const { return row_ && row_->closed.value_or(false); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    SwipeToDismissRow* swipeRow() const;
    double xInRow(const QMouseEvent* event) const;

    TicketRow row_;
    std::function<void()> onTap_;
    bool pressed_ = false;
    bool dragging_ = false;
    double pressX_ = 0;
};

} // namespace zendor::support
