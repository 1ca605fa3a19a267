/*
 * Holds the data that the ticket pages are drawn from, as one record with a status that tells
 * which step it was published for. Listeners compare the status with the step they care about and
 * then read the matching fields. The same status set serves categories, the list, creating,
 * detail, reply, closing and deleting.
 */
#pragma once

#include "core/base/model/enum.h"
#include "core/base/model/immutable_list.h"
#include "core/base/model/record.h"
#include "core/network/data_state.h"
#include "features/support/domain/ticket_entities.h"

#include <QString>

#include <optional>

namespace zendor::support {

// Apart from initial and changeCategory, the values come in threes for each request: loading,
// loaded and failed.
enum class TicketStateStatus {
    initial,
    loadingCategories,
    loadedCategories,
    failedCategories,
    changeCategory,
    loadingTickets,
    loadedTickets,
    failedTickets,
    loadingCreateTickets,
    loadedCreateTickets,
    failedCreateTickets,
    loadingTicketDetail,
    loadedTicketDetail,
    failedTicketDetail,
    loadingTicketReply,
    loadedTicketReply,
    failedTicketReply,
    loadingCloseTicket,
    loadedCloseTicket,
    failedCloseTicket,
    loadingDeleteTicket,
    loadedDeleteTicket,
    failedDeleteTicket,
};
// Names the values a second time, so a new status has to be added in both places.
ZENDOR_ENUM(TicketStateStatus, initial, loadingCategories, loadedCategories, failedCategories, changeCategory,
            loadingTickets, loadedTickets, failedTickets, loadingCreateTickets, loadedCreateTickets,
            failedCreateTickets, loadingTicketDetail, loadedTicketDetail, failedTicketDetail, loadingTicketReply,
            loadedTicketReply, failedTicketReply, loadingCloseTicket, loadedCloseTicket, failedCloseTicket,
            loadingDeleteTicket, loadedDeleteTicket, failedDeleteTicket)

// Entities compare by identity, lists element by element.
struct TicketState {
    TicketStateStatus status = TicketStateStatus::initial;
    // Unset is distinct from a list that is present but empty.
    std::optional<model::ImmutableList<TicketRow>> tickets;
    TicketDetail ticketDetail;
    std::optional<model::ImmutableList<TicketCategory>> categories;
    // The chosen department: its title as the menu shows it, and its id as the request sends it.
    std::optional<QString> categoryValue;
    std::optional<qint64> categoryId;
    // The last failure, for the page to show.
    std::optional<DataFailed> failure;
    // A new field must be listed here too, or the record macro does not know of it.
    ZENDOR_RECORD(TicketState, status, tickets, ticketDetail, categories, categoryValue, categoryId, failure)
};

} // namespace zendor::support
