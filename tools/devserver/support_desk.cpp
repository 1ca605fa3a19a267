/*
 * Turns the seed document's support block into checked departments and tickets, then serves those
 * tickets to their users from memory. parseSupport reads the departments before the tickets,
 * because each ticket's category is looked up among them, and its result is moved into a
 * SupportDesk. There one mutex covers the ticket list and the id counter, while the department
 * list is const and read without it. Lookups hand out copies, so a ticket a caller holds does not
 * follow later replies or closing.
 */
#include "tools/devserver/support_desk.h"

#include <algorithm>
#include <set>

#include "tools/devserver/seed.h"
#include "tools/devserver/seed_fields.h"

namespace zendor::devserver {
namespace {

using namespace seed_fields;

// A missing key and an explicit null both read as false. Otherwise the value has to be a JSON
// boolean: 1 or "true" is reported under its path, such as support.tickets[2].closed.
bool flag(const Json& object, const std::string& key, const std::string& where)
{
    const auto found = object.find(key);
    if (found == object.end() || found->is_null())
        return false;
    if (!found->is_boolean())
        fail(where + "." + key, "must be true or false");
    return found->get<bool>();
}

std::vector<SeedDepartment> parseDepartments(const Json& support)
{
    std::vector<SeedDepartment> departments;
    std::set<std::int64_t> ids;
    const Json& list = requireArray(support, "departments", "support");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string where = "support.departments[" + std::to_string(i) + "]";
        departments.push_back({requireInteger(list[i], "id", where), requireText(list[i], "title", where)});
        // The second member is false when the id was already in the set, so the error points to
        // the later of two equal ids: ids 4, 7, 4 are reported at departments[2].
        if (!ids.insert(departments.back().id).second)
            fail(where, "repeats a department id");
    }
    return departments;
}

std::vector<SeedTicketMessage> parseMessages(const Json& ticket, const std::string& where)
{
    std::vector<SeedTicketMessage> messages;
    // A ticket without answers is valid and gets an empty list; a value of another kind is
    // refused, not skipped.
    const auto found = ticket.find("answers");
    if (found == ticket.end() || found->is_null())
        return messages;
    if (!found->is_array())
        fail(where + ".answers", "must be a list");
    for (std::size_t i = 0; i < found->size(); ++i) {
        const std::string at = where + ".answers[" + std::to_string(i) + "]";
        const Json& item = (*found)[i];
        messages.push_back(
            {requireText(item, "description", at), requireText(item, "created", at), flag(item, "is_admin", at)});
    }
    return messages;
}

std::vector<SeedTicket> parseTickets(const Json& support, const std::vector<SeedDepartment>& departments)
{
    std::vector<SeedTicket> tickets;
    std::set<std::int64_t> ids;
    const Json& list = requireArray(support, "tickets", "support");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string where = "support.tickets[" + std::to_string(i) + "]";
        const Json& item = list[i];
        SeedTicket ticket;
        ticket.id = requireInteger(item, "id", where);
        ticket.user = requireInteger(item, "user_id", where);
        ticket.department = requireInteger(item, "category", where);
        ticket.title = requireText(item, "title", where);
        ticket.description = requireText(item, "description", where);
        if (const auto image = item.find("image"); image != item.end() && !image->is_null())
            ticket.attachment = requireText(item, "image", where);
        ticket.closed = flag(item, "closed", where);
        ticket.created = requireText(item, "created", where);
        ticket.messages = parseMessages(item, where);
        // The department list is complete by now, so a category that matches none of its ids is an
        // error in the seed.
        const bool known = std::any_of(departments.begin(), departments.end(),
                                       [&ticket](const SeedDepartment& d) { return d.id == ticket.department; });
        if (!known)
            fail(where + ".category", "names an unknown department");
        // Ids are unique over the whole list, not per user: two users cannot both have a ticket 5.
        if (!ids.insert(ticket.id).second)
            fail(where, "repeats a ticket id");
        tickets.push_back(std::move(ticket));
    }
    return tickets;
}

} // namespace

SeedSupport parseSupport(const Json& document)
{
    const auto found = document.find("support");
    if (found == document.end() || found->is_null())
        return {};
    if (!found->is_object())
        fail("support", "must be an object");
    SeedSupport support;
    support.departments = parseDepartments(*found);
    support.tickets = parseTickets(*found, support.departments);
    return support;
}

SupportDesk::SupportDesk(SeedSupport seed)
    : departments_(std::move(seed.departments)), tickets_(std::move(seed.tickets))
{
    // New ids start above the highest seeded one: seeded ids 3 and 7 give 8, and without tickets
    // the counter keeps its initial 1.
    for (const SeedTicket& ticket : tickets_)
        nextId_ = std::max(nextId_, ticket.id + 1);
}

bool SupportDesk::hasDepartment(std::int64_t id) const
{
    return std::any_of(departments_.begin(), departments_.end(), [id](const SeedDepartment& d) { return d.id == id; });
}

std::string SupportDesk::departmentTitle(std::int64_t id) const
{
    for (const SeedDepartment& department : departments_)
        if (department.id == id)
            return department.title;
    return {};
}

// Stores the department id as given, so hasDepartment is the check to make beforehand. The id is
// taken and the ticket stored under one lock, so concurrent calls get distinct ids, and since the
// counter only grows, the id of a removed ticket is not given out again.
SeedTicket SupportDesk::open(UserId user, std::int64_t department, std::string title, std::string description,
                             std::string created)
{
    const std::lock_guard lock(mutex_);
    SeedTicket ticket;
    ticket.id = nextId_++;
    ticket.user = user;
    ticket.department = department;
    ticket.title = std::move(title);
    ticket.description = std::move(description);
    ticket.created = std::move(created);
    // Copied, not moved, because the same ticket is returned below.
    tickets_.push_back(ticket);
    return ticket;
}

std::vector<SeedTicket> SupportDesk::ticketsOf(UserId user) const
{
    const std::lock_guard lock(mutex_);
    std::vector<SeedTicket> mine;
    std::copy_if(tickets_.begin(), tickets_.end(), std::back_inserter(mine),
                 [user](const SeedTicket& t) { return t.user == user; });
    // ISO texts of one form sort as their instants; the id breaks ties.
    std::sort(mine.begin(), mine.end(), [](const SeedTicket& a, const SeedTicket& b) {
        // Both comparisons are reversed to put the newest first: of two tickets with equal times
        // and ids 4 and 9, 9 comes first.
        return a.created != b.created ? a.created > b.created : a.id > b.id;
    });
    return mine;
}

// Another user's ticket gives nullopt exactly as an unknown id does.
std::optional<SeedTicket> SupportDesk::ticket(UserId user, std::int64_t id) const
{
    const std::lock_guard lock(mutex_);
    for (const SeedTicket& ticket : tickets_)
        if (ticket.id == id && ticket.user == user)
            return ticket;
    return std::nullopt;
}

// Takes no lock itself: the caller must already hold mutex_, which is not recursive. The pointer
// is good only while that lock is held, since open may reallocate the vector and remove shifts its
// elements.
SeedTicket* SupportDesk::find(UserId user, std::int64_t id)
{
    for (SeedTicket& ticket : tickets_)
        if (ticket.id == id && ticket.user == user)
            return &ticket;
    return nullptr;
}

SupportDesk::Outcome SupportDesk::reply(UserId user, std::int64_t id, SeedTicketMessage message)
{
    const std::lock_guard lock(mutex_);
    SeedTicket* ticket = find(user, id);
    if (!ticket)
        return Outcome::notFound;
    // Tested after the owner, so only the ticket's own user learns that it is closed.
    if (ticket->closed)
        return Outcome::closed;
    ticket->messages.push_back(std::move(message));
    return Outcome::done;
}

SupportDesk::Outcome SupportDesk::close(UserId user, std::int64_t id)
{
    const std::lock_guard lock(mutex_);
    SeedTicket* ticket = find(user, id);
    if (!ticket)
        return Outcome::notFound;
    // Closing a ticket twice gives done both times.
    ticket->closed = true;
    return Outcome::done;
}

SupportDesk::Outcome SupportDesk::remove(UserId user, std::int64_t id)
{
    const std::lock_guard lock(mutex_);
    // The count is 0 or 1, since ids are unique; open and closed tickets are removed alike.
    const auto erased =
        std::erase_if(tickets_, [user, id](const SeedTicket& t) { return t.id == id && t.user == user; });
    return erased ? Outcome::done : Outcome::notFound;
}

} // namespace zendor::devserver
