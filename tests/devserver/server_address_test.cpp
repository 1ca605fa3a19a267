/*
 * Sends requests under a foreign Host header and checks that the addresses in the answers still
 * start from the server's own origin. It covers the payment links of a wallet charge and of a
 * direct purchase, then a ticket's image both in its detail and in the ticket list.
 */
#include "tests/devserver/dev_server_binary.h"

namespace zendor::devserver::test {
namespace {

using ServerAddress = ShippedDevServer;

// Whatever Host a request names, the addresses the server gives out are its own.
TEST_F(ServerAddress, AddressesInAnswersAreTheServersOwnWhateverTheHostHeaderSays)
{
    const std::string access = accessFor(seededPhone);
    const httplib::Headers elsewhere{{"Host", "attacker.example:443"}};
    const std::string gateway = origin() + "/fake-gateway/";

    const Answer charge = send("POST", "financial/charge-wallet", R"({"amount": 20, "platform": "app"})", elsewhere,
                               access, "application/json");
    ASSERT_EQ(charge.status, 200) << charge.body.dump();
    // rfind with position 0 can match only at the start, so 0 means the link begins with the
    // gateway's address; a link that merely contains it further on gives npos. What follows the
    // prefix is left open.
    EXPECT_EQ(charge.body.at("data").at("redirect_url").get<std::string>().rfind(gateway, 0), 0U) << charge.body.dump();

    const Answer purchase = send(
        "POST", "financial/direct-pay",
        R"({"item_id": 601, "item_type": "quiz_package", "cat_id": null, "pay_type": "webgate", "platform": "app"})",
        elsewhere, access, "application/json");
    ASSERT_EQ(purchase.status, 200) << purchase.body.dump();
    EXPECT_EQ(purchase.body.at("data").at("redirect_url").get<std::string>().rfind(gateway, 0), 0U)
        << purchase.body.dump();

    const std::string attachment = origin() + "/media/tickets/receipt-102.png";
    const Answer ticket = send("GET", "ticket/detail/102", "", elsewhere, access, "");
    ASSERT_EQ(ticket.status, 200) << ticket.body.dump();
    EXPECT_EQ(ticket.body.at("data").at("ticket").at("image"), attachment);
    // Counts the ticket over both pages. Without the count, a list lacking ticket 102 would pass,
    // as the image check in the loop would never run; exactly 1 also rules out the ticket
    // appearing on both pages.
    int listed = 0;
    for (const char* page : {"1", "2"}) {
        const Answer tickets = send("GET", std::string("ticket/list?page=") + page, "", elsewhere, access, "");
        ASSERT_EQ(tickets.status, 200) << tickets.body.dump();
        for (const Json& row : tickets.body.at("data"))
            if (row.at("id") == 102) {
                ++listed;
                EXPECT_EQ(row.at("image"), attachment);
            }
    }
    EXPECT_EQ(listed, 1);
}

} // namespace
} // namespace zendor::devserver::test
