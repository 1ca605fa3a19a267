#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "tools/devserver/json.h"
#include "tools/devserver/token_store.h"

namespace zendor::devserver {

struct SeedDepartment {
    std::int64_t id = 0;
    std::string title;
};

struct SeedTicketMessage {
    std::string description;
    std::string created;
    bool fromStaff = false;
};

struct SeedTicket {
    std::int64_t id = 0;
    UserId user = 0;
    std::int64_t department = 0;
    std::string title;
    std::string description;
    // A path on the backend's own address, or none.
    std::optional<std::string> attachment;
    bool closed = false;
    std::string created;
    std::vector<SeedTicketMessage> messages;
};

// The seed's "support" block: the departments and the seeded users' tickets.
struct SeedSupport {
    std::vector<SeedDepartment> departments;
    std::vector<SeedTicket> tickets;
};

// Reads document["support"]; absent gives no departments and no tickets. Throws SeedError.
SeedSupport parseSupport(const Json& document);

// The support tickets of every user, in memory. Every operation is atomic, since the
// server answers on several threads; a ticket is found only by its own user.
class SupportDesk {
public:
    enum class Outcome { done, notFound, closed };

    explicit SupportDesk(SeedSupport seed);

    const std::vector<SeedDepartment>& departments() const { return departments_; }
    bool hasDepartment(std::int64_t id) const;

    SeedTicket open(UserId user, std::int64_t department, std::string title, std::string description,
                    std::string created);
    // The user's tickets, newest first.
    std::vector<SeedTicket> ticketsOf(UserId user) const;
    std::optional<SeedTicket> ticket(UserId user, std::int64_t id) const;
    Outcome reply(UserId user, std::int64_t id, SeedTicketMessage message);
    Outcome close(UserId user, std::int64_t id);
    Outcome remove(UserId user, std::int64_t id);

    std::string departmentTitle(std::int64_t id) const;

private:
    SeedTicket* find(UserId user, std::int64_t id);

    const std::vector<SeedDepartment> departments_;
    mutable std::mutex mutex_;
    std::vector<SeedTicket> tickets_;
    std::int64_t nextId_ = 1;
};

} // namespace zendor::devserver
