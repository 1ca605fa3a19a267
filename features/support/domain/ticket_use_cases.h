#pragma once

#include "core/app/forwarding_use_case.h"
#include "features/support/domain/ticket_params.h"
#include "features/support/domain/ticket_repository.h"

namespace zendor::support {

struct GetTicketsUseCase final : ForwardingUseCase<&TicketRepository::getTickets, &GetTicketParams::page> {
    using ForwardingUseCase::ForwardingUseCase;
};

struct GetTicketCategoriesUseCase final : ForwardingUseCase<&TicketRepository::getTicketCategories> {
    using ForwardingUseCase::ForwardingUseCase;
};

struct CreateTicketUseCase final : ForwardingUseCase<&TicketRepository::createTicket, &CreateTicketParams::data> {
    using ForwardingUseCase::ForwardingUseCase;
};

struct GetTicketDetailUseCase final
    : ForwardingUseCase<&TicketRepository::getTicketDetail, &TicketDetailParams::ticketId> {
    using ForwardingUseCase::ForwardingUseCase;
};

struct ReplyTicketUseCase final
    : ForwardingUseCase<&TicketRepository::replyTicket, &TicketReplyParams::description, &TicketReplyParams::ticketId> {
    using ForwardingUseCase::ForwardingUseCase;
};

struct CloseTicketUseCase final : ForwardingUseCase<&TicketRepository::closeTicket, &CloseTicketParams::ticketId> {
    using ForwardingUseCase::ForwardingUseCase;
};

struct DeleteTicketUseCase final : ForwardingUseCase<&TicketRepository::deleteTicket, &DeleteTicketParams::ticketId> {
    using ForwardingUseCase::ForwardingUseCase;
};

} // namespace zendor::support
