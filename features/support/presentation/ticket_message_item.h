#pragma once

#include "features/support/domain/ticket_entities.h"

#include <QColor>
#include <QWidget>

namespace zendor::support {

// One message of a conversation: the bubble (staff messages in their own colour with white
// text), and under it the Jalali date and time with the delivered mark.
class TicketMessageItem : public QWidget {
    Q_OBJECT
public:
    static inline const QColor staffBubble = QColor::fromRgba(0xEA1B2D45);

    explicit TicketMessageItem(TicketAnswer answer, QWidget* parent = nullptr);

    const TicketAnswer& answer() const { return answer_; }
    bool isStaff() const { return answer_ && answer_->isAdmin.value_or(false); }
    QColor bubbleColor() const;

private:
    TicketAnswer answer_;
};

} // namespace zendor::support
