/*
 * Lets a signed-in user open support tickets, list and read them, answer, close and remove them.
 * One SupportDesk, built from the seed at registration and shared by the handlers, keeps the
 * tickets; the functions here check the request, call the desk with the caller's id and turn the
 * result into JSON. Reads get an optional or a list back, while reply, close and remove give an
 * Outcome that requireDone turns into an error where needed. GET, POST, PUT and DELETE on the same
 * detail path mean show, answer, close and remove.
 */
#include "tools/devserver/api/api_families.h"

#include <chrono>
#include <ctime>
#include <memory>

#include "tools/devserver/api_error.h"
#include "tools/devserver/paging.h"
#include "tools/devserver/request_body.h"
#include "tools/devserver/support_desk.h"
#include "tools/devserver/texts.h"

namespace zendor::devserver {
using status::badRequest;
using status::notFound;

namespace {

constexpr const char* ticketNotFound = "تیکت مورد نظر یافت نشد";
constexpr const char* unknownDepartment = "دپارتمان انتخاب شده معتبر نیست";
constexpr const char* ticketClosed = "این تیکت بسته شده است و پاسخ نمی پذیرد";
// Sent as the author of each staff message, in place of a user looked up in the seed.
constexpr const char* staffFirstName = "پشتیبانی";
constexpr const char* staffLastName = "زندور";

std::string nowIso()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    // gmtime_r fills the local struct, where gmtime would use a static buffer that handlers on
    // other threads could overwrite.
    gmtime_r(&now, &utc);
    // The format gives 20 characters for a four-digit year, so the text and its closing zero fit.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// Attachments live on this server: its own address, plus the stored path.
Json attachmentUrl(const Services& services, const SeedTicket& ticket)
{
    if (!ticket.attachment)
        return nullptr;
    // The two parts are joined with nothing between them, so the slash has to come from the stored
    // path or the origin.
    return services.origin + *ticket.attachment;
}

Json listRow(const Services& services, const SupportDesk& desk, const SeedTicket& ticket)
{
    return Json{{"category", desk.departmentTitle(ticket.department)},
                {"title", ticket.title},
                {"description", ticket.description},
                {"image", attachmentUrl(services, ticket)},
                {"closed", ticket.closed},
                {"created", ticket.created},
                {"id", ticket.id}};
}

Json author(const Services& services, UserId user, bool fromStaff)
{
    // Decided before the user lookup, because callers pass the ticket's user even for a staff
    // message.
    if (fromStaff)
        return Json{{"first_name", staffFirstName}, {"last_name", staffLastName}};
    for (const SeedUser& seeded : services.seed.users)
        if (seeded.id == user)
            return Json{{"first_name", seeded.firstName}, {"last_name", seeded.lastName}};
    // A user who is not in the seed still gets both keys, with null values, so the shape of the
    // answer stays the same.
    return Json{{"first_name", nullptr}, {"last_name", nullptr}};
}

// Used both for the stored messages in detail and for the fresh one in answer, so a client sees
// one shape in both places.
Json message(const Services& services, UserId user, const SeedTicketMessage& item)
{
    return Json{{"description", item.description},
                {"created", item.created},
                {"is_admin", item.fromStaff},
                {"user", author(services, user, item.fromStaff)}};
}

Json detail(const Services& services, const SupportDesk& desk, const SeedTicket& ticket)
{
    Json answers = Json::array();
    // Every message that is not from staff is credited to the ticket's owner.
    for (const SeedTicketMessage& item : ticket.messages)
        answers.push_back(message(services, ticket.user, item));
    // The category is an object with id and title here, whereas listRow sends only the title and
    // create only the id.
    return Json{{"ticket",
                 {{"category", {{"id", ticket.department}, {"title", desk.departmentTitle(ticket.department)}}},
                  {"title", ticket.title},
                  {"description", ticket.description},
                  {"image", attachmentUrl(services, ticket)},
                  {"closed", ticket.closed},
                  {"created", ticket.created},
                  {"id", ticket.id}}},
                {"answers", std::move(answers)}};
}

std::int64_t ticketIdOf(const Call& call)
{
    return call.pathId();
}

// Any outcome other than these two passes silently, so a new failing Outcome needs its own branch
// here.
void requireDone(SupportDesk::Outcome outcome)
{
    if (outcome == SupportDesk::Outcome::notFound)
        throw ApiError(notFound, ticketNotFound);
    if (outcome == SupportDesk::Outcome::closed)
        throw ApiError(badRequest, ticketClosed);
}

Reply categories(const SupportDesk& desk)
{
    Json list = Json::array();
    for (const SeedDepartment& department : desk.departments())
        list.push_back(Json{{"id", department.id}, {"title", department.title}});
    return ok(Json{{"categories", std::move(list)}});
}

Reply create(SupportDesk& desk, const Call& call)
{
    const Json body = call.jsonObject();
    const auto category = body.find("category");
    // A missing category, one that is not an integer and one the desk does not know all end in the
    // same 400 on "category". This comes before the text fields, so a body with several faults
    // reports the category first.
    const std::optional<std::int64_t> department = category == body.end() ? std::nullopt : asInteger(*category);
    if (!department || !desk.hasDepartment(*department))
        throw ApiError(badRequest, unknownDepartment, "category");
    std::string title = requireNonBlankText(body, "title");
    std::string description = requireNonBlankText(body, "description");
    // The texts are moved into the desk, so the answer below is built from the ticket it returns
    // and not from the local strings.
    const SeedTicket ticket = desk.open(call.user(), *department, std::move(title), std::move(description), nowIso());
    return ok(Json{{"category", ticket.department}, {"title", ticket.title}, {"description", ticket.description}});
}

Reply list(const Services& services, const SupportDesk& desk, const Call& call)
{
    const std::size_t page = pageParameter(call.request());
    // A local copy, so the size and the rows of the page come from the same list even if the desk
    // changes meanwhile.
    const std::vector<SeedTicket> mine = desk.ticketsOf(call.user());
    return pageOfRows(mine.size(), page, [&](std::size_t i) { return listRow(services, desk, mine[i]); });
}

Reply show(const Services& services, const SupportDesk& desk, const Call& call)
{
    const std::optional<SeedTicket> ticket = desk.ticket(call.user(), ticketIdOf(call));
    if (!ticket)
        throw ApiError(notFound, ticketNotFound);
    return ok(detail(services, desk, *ticket));
}

Reply answer(const Services& services, SupportDesk& desk, const Call& call)
{
    const Json body = call.jsonObject();
    // The braces evaluate from left to right, so a blank description is refused before the time is
    // taken. The false marks the message as the user's own.
    SeedTicketMessage reply{requireNonBlankText(body, "description"), nowIso(), false};
    // Rendered before the desk call, because the reply is moved away there. It is only sent if
    // requireDone lets the outcome through.
    const Json sent = message(services, call.user(), reply);
    requireDone(desk.reply(call.user(), ticketIdOf(call), std::move(reply)));
    return ok(sent);
}

} // namespace

void registerTicketApi(Router& router, Services& services)
{
    // Each handler holds its own shared_ptr copy, so the desk lives as long as the routes do.
    // Building a second desk for some of them would split the tickets between two stores.
    const auto desk = std::make_shared<SupportDesk>(services.seed.support);
    const std::string detailPath = "ticket/detail/([0-9]{1,18})";
    router.add(Method::get, "ticket/create", Access::signedIn, [desk](const Call&) { return categories(*desk); });
    router.add(Method::post, "ticket/create", Access::signedIn,
               [desk](const Call& call) { return create(*desk, call); });
    router.add(Method::get, "ticket/list", Access::signedIn,
               [desk, &services](const Call& call) { return list(services, *desk, call); });
    router.add(Method::get, detailPath, Access::signedIn,
               [desk, &services](const Call& call) { return show(services, *desk, call); });
    router.add(Method::post, detailPath, Access::signedIn,
               [desk, &services](const Call& call) { return answer(services, *desk, call); });
    // Closing needs nothing but the path id; a request body is not read.
    router.add(Method::put, detailPath, Access::signedIn, [desk](const Call& call) {
        requireDone(desk->close(call.user(), ticketIdOf(call)));
        return ok(nullptr);
    });
    // Removal reports its outcome through requireDone too, so a ticket that is not found gives the
    // same 404 as in show.
    router.add(Method::del, detailPath, Access::signedIn, [desk](const Call& call) {
        requireDone(desk->remove(call.user(), ticketIdOf(call)));
        return ok(nullptr);
    });
}

} // namespace zendor::devserver
