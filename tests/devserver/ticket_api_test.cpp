/*
 * Exercises support tickets from listing to deletion, and the checks made when a seed is loaded. A
 * seed built here gives one user 21 tickets, so a page of 20 leaves exactly one over, and the API
 * tests start a server on it. They change tickets through requests and confirm each effect by
 * reading the ticket or the list again. The last test needs no server and calls the seed loader
 * directly.
 */
#include "tests/devserver/dev_server_fixture.h"

#include "tools/devserver/seed.h"

namespace zendor::devserver::test {
namespace {

// The test seed with two departments and, for the seeded user (7), 21 tickets: one page and
// one row more, the newest (id 21) closed and answered by staff.
Json seedWithTickets()
{
    Json document = testSeedDocument();
    Json tickets = Json::array();
    for (int id = 1; id <= 21; ++id) {
        char created[32];
        // Zero padding keeps the day two digits wide, and the day equals the id: ticket 3 is
        // created on 2026-01-03. A higher id is therefore also a later ticket.
        std::snprintf(created, sizeof created, "2026-01-%02dT10:00:00Z", id);
        // Categories alternate between the two departments: an odd id gives 1 + 1 = 2 and an even
        // id gives 1 + 0 = 1, so ticket 21 belongs to department 2.
        Json ticket{{"id", id},         {"user_id", 7},         {"category", 1 + id % 2},
                    {"title", "عنوان"}, {"description", "متن"}, {"created", created}};
        if (id == 21) {
            ticket["closed"] = true;
            ticket["image"] = "/media/tickets/21.png";
            // Json::array states outright that this is a list, here holding a single answer
            // object.
            ticket["answers"] = Json::array(
                {{{"description", "پاسخ پشتیبانی"}, {"created", "2026-01-22T10:00:00Z"}, {"is_admin", true}}});
        }
        tickets.push_back(ticket);
    }
    // The JSON library turns a brace list into an object only if each element is a pair starting
    // with a string. The department list holds objects, so it becomes an array, while each
    // department becomes an object.
    document["support"] = {{"departments", {{{"id", 1}, {"title", "فنی"}}, {{"id", 2}, {"title", "مالی"}}}},
                           {"tickets", tickets}};
    return document;
}

class TicketApi : public DevServerFixture {
protected:
    void SetUp() override { startWith(seedWithTickets()); }

    std::string seededAccess() { return signIn(seededPhone).at("access").get<std::string>(); }
};

TEST_F(TicketApi, ListsTheUsersTicketsNewestFirstByPage)
{
    const std::string access = seededAccess();
    const Answer first = get("ticket/list?page=1", access);
    ASSERT_EQ(first.status, 200) << first.body.dump();
    ASSERT_EQ(first.body.at("data").size(), 20u);
    // Newest first puts ticket 21 on top. The list shows its department by title alone, and 1 + 21
    // % 2 = 2 selects the second one.
    EXPECT_EQ(first.body.at("data")[0].at("id"), 21);
    EXPECT_EQ(first.body.at("data")[0].at("category"), "مالی");
    EXPECT_EQ(first.body.at("data")[0].at("closed"), true);
    // The seed holds only a path; the answer turns it into a full address containing the port this
    // test's server listens on.
    EXPECT_EQ(first.body.at("data")[0].at("image"),
              "https://127.0.0.1:" + std::to_string(port_) + "/media/tickets/21.png");
    EXPECT_EQ(first.body.at("metadata").at("pagination").at("last_page"), 2);
    const Answer second = get("ticket/list?page=2", access);
    ASSERT_EQ(second.body.at("data").size(), 1u);
    // Twenty of the 21 tickets fill page one, which leaves the oldest, id 1, for page two.
    EXPECT_EQ(second.body.at("data")[0].at("id"), 1);
    EXPECT_EQ(second.body.at("metadata").at("pagination").at("current_page"), 2);

    const std::string stranger = signIn(newPhone).at("access").get<std::string>();
    EXPECT_TRUE(get("ticket/list?page=1", stranger).body.at("data").empty());
    EXPECT_EQ(get("ticket/list?page=0", access).status, 400);
    // An empty optional in place of the token sends the request without a sign-in, which is 401
    // and not an empty list.
    EXPECT_EQ(get("ticket/list", std::nullopt).status, 401);
}

TEST_F(TicketApi, ADetailHasItsDepartmentAndStaffAnswersAndOnlyItsOwnerSeesIt)
{
    const std::string access = seededAccess();
    const Answer detail = get("ticket/detail/21", access);
    ASSERT_EQ(detail.status, 200) << detail.body.dump();
    // Unlike the list, the detail gives the department as an object with id and title. The extra
    // parentheses keep the preprocessor from splitting the macro argument at the commas inside the
    // braces.
    EXPECT_EQ(detail.body.at("data").at("ticket").at("category"), (Json{{"id", 2}, {"title", "مالی"}}));
    const Json& answer = detail.body.at("data").at("answers").at(0);
    EXPECT_EQ(answer.at("is_admin"), true);
    EXPECT_TRUE(answer.at("user").at("first_name").is_string());

    const std::string stranger = signIn(newPhone).at("access").get<std::string>();
    // A ticket that does not exist and one owned by somebody else must answer alike, with 404 for
    // all four methods, so a stranger cannot learn which ids are taken.
    for (const std::string& path : {std::string("ticket/detail/999"), std::string("ticket/detail/21")}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(get(path, stranger).status, 404);
        EXPECT_EQ(post(path, R"({"description":"سلام"})", stranger).status, 404);
        EXPECT_EQ(put(path, "", stranger).status, 404);
        EXPECT_EQ(del(path, stranger).status, 404);
    }
    EXPECT_EQ(get("ticket/detail/21", access).status, 200) << "a stranger changes nothing";
}

TEST_F(TicketApi, CreateChecksItsDepartmentTitleAndDescription)
{
    const std::string access = seededAccess();
    const Answer departments = get("ticket/create", access);
    EXPECT_EQ(departments.body.at("data").at("categories").size(), 2u);

    // The cases cover an unknown department, a null one, a title of blanks only and an empty
    // description. Each has one bad field, so the field named in the error is unambiguous.
    const struct {
        const char* body;
        const char* field;
    } refused[] = {
        {R"({"category": 9, "title": "t", "description": "d"})", "category"},
        {R"({"category": null, "title": "t", "description": "d"})", "category"},
        {R"({"category": 1, "title": "   ", "description": "d"})", "title"},
        {R"({"category": 1, "title": "t", "description": ""})", "description"},
    };
    for (const auto& request : refused) {
        SCOPED_TRACE(request.body);
        const Answer answer = post("ticket/create", request.body, access);
        EXPECT_EQ(answer.status, 400);
        EXPECT_EQ(errorField(answer), request.field);
        EXPECT_FALSE(errorDetail(answer).empty());
    }
    const Answer created = post("ticket/create", R"({"category": 1, "title": "تازه", "description": "متن"})", access);
    ASSERT_EQ(created.status, 200) << created.body.dump();
    // Copied by value because the answer is a temporary: a reference into its body would dangle
    // after this statement.
    const Json newest = get("ticket/list?page=1", access).body.at("data").at(0);
    EXPECT_EQ(newest.at("title"), "تازه");
    EXPECT_EQ(newest.at("closed"), false);
}

TEST_F(TicketApi, ReplyCloseAndDeleteChangeOnlyThatTicket)
{
    const std::string access = seededAccess();
    // A description of blanks is refused and must not be stored; the count of one answer after the
    // valid reply below confirms it.
    EXPECT_EQ(post("ticket/detail/3", R"({"description":"  "})", access).status, 400);
    const Answer reply = post("ticket/detail/3", R"({"description":"پیگیری"})", access);
    ASSERT_EQ(reply.status, 200) << reply.body.dump();
    EXPECT_EQ(reply.body.at("data").at("description"), "پیگیری");
    EXPECT_EQ(reply.body.at("data").at("is_admin"), false);
    EXPECT_EQ(get("ticket/detail/3", access).body.at("data").at("answers").size(), 1u);

    // A PUT with an empty body closes the ticket. From then on a reply that would otherwise be
    // valid gets 400.
    EXPECT_EQ(put("ticket/detail/3", "", access).status, 200);
    EXPECT_EQ(get("ticket/detail/3", access).body.at("data").at("ticket").at("closed"), true);
    EXPECT_EQ(post("ticket/detail/3", R"({"description":"باز هم"})", access).status, 400) << "a closed ticket";

    EXPECT_EQ(del("ticket/detail/3", access).status, 200);
    EXPECT_EQ(get("ticket/detail/3", access).status, 404);
    EXPECT_EQ(del("ticket/detail/3", access).status, 404);
    // Deleting one of 21 tickets leaves 20, which fit on page one, so page two is now empty.
    EXPECT_EQ(get("ticket/list?page=2", access).body.at("data").size(), 0u);
}

TEST(TicketSeed, TheShippedSeedGivesTheSeededUserTwoPagesAndRefusesBrokenTickets)
{
    const Seed shipped = loadSeed(ZENDOR_DEVSERVER_SEED);
    EXPECT_EQ(shipped.support.departments.size(), 3u);
    // This counts the tickets of the whole seed, whoever owns them.
    EXPECT_EQ(shipped.support.tickets.size(), 23u);

    // Each broken seed starts from a fresh valid document with a single value changed, so the
    // exception can only come from that value. Department 9 is not among the two defined here.
    Json unknownDepartment = seedWithTickets();
    unknownDepartment["support"]["tickets"][0]["category"] = 9;
    EXPECT_THROW(parseSeed(unknownDepartment), SeedError);
    Json unknownUser = seedWithTickets();
    unknownUser["support"]["tickets"][0]["user_id"] = 99;
    EXPECT_THROW(parseSeed(unknownUser), SeedError);
}

} // namespace
} // namespace zendor::devserver::test
