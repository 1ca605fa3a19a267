#pragma once

#include "core/base/model/json_form.h"
#include "core/base/model/record.h"
#include "features/support/domain/create_ticket_model.h"

#include <QString>

namespace zendor::support {

struct GetTicketParams {
    int page = 1;
    ZENDOR_RECORD(GetTicketParams, page)
    ZENDOR_JSON_KEYS(GetTicketParams, (page, "page"))
};

struct CreateTicketParams {
    CreateTicketModel data;
    ZENDOR_RECORD(CreateTicketParams, data)
    ZENDOR_JSON_KEYS(CreateTicketParams, (data, "data"))
};

struct TicketDetailParams {
    int ticketId = 0;
    ZENDOR_RECORD(TicketDetailParams, ticketId)
    ZENDOR_JSON_KEYS(TicketDetailParams, (ticketId, "ticketId"))
};

struct TicketReplyParams {
    int ticketId = 0;
    QString description;
    ZENDOR_RECORD(TicketReplyParams, ticketId, description)
    ZENDOR_JSON_KEYS(TicketReplyParams, (ticketId, "ticketId"), (description, "description"))
};

struct CloseTicketParams {
    int ticketId = 0;
    ZENDOR_RECORD(CloseTicketParams, ticketId)
    ZENDOR_JSON_KEYS(CloseTicketParams, (ticketId, "ticketId"))
};

struct DeleteTicketParams {
    int ticketId = 0;
    ZENDOR_RECORD(DeleteTicketParams, ticketId)
    ZENDOR_JSON_KEYS(DeleteTicketParams, (ticketId, "ticketId"))
};

} // namespace zendor::support
