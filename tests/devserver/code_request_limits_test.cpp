/*
 * Sends login requests until the server answers 429, once for a single phone number and once for a
 * single client, then steps the fixture's clock to find when requests are taken again. The limits
 * and the window are read from Accounts, so the loops follow those constants. Each test gets its
 * own server, so no count carries over between them.
 */
#include "tests/devserver/dev_server_fixture.h"

#include "tools/devserver/accounts.h"
#include "tools/devserver/texts.h"

namespace zendor::devserver::test {
namespace {

using namespace std::chrono_literals;

// Each code is an SMS and five guesses: a number, and a client, may ask for only so many.
class CodeRequestLimits : public DevServerFixture {
protected:
    // Adding 1000 keeps the suffix at four digits for i from 0 to 8999: numberOf(1) is
    // 989120071001.
    static std::string numberOf(int i) { return "98912007" + std::to_string(1000 + i); }
};

TEST_F(CodeRequestLimits, ANumberGetsFiveCodesInTenMinutesThenIsRefusedInPersian)
{
    const std::string phone = numberOf(1);
    for (std::size_t i = 0; i < Accounts::codeRequestsPerNumber; ++i)
        ASSERT_EQ(requestLogin(phone).status, 200) << i;
    const std::string lastCode = codePrintedFor(phone);

    const Answer refused = requestLogin(phone);
    ASSERT_EQ(refused.status, 429) << refused.body.dump();
    EXPECT_EQ(errorDetail(refused), texts::codeRequestsForNumber);
    EXPECT_EQ(errorField(refused), "phone");
    EXPECT_EQ(requestLogin(numberOf(2)).status, 200) << "another number has a limit of its own";
    EXPECT_EQ(verify(phone, lastCode).status, 200) << "the last code issued still signs in";

    clock_.advance(Accounts::codeRequestWindow);
    EXPECT_EQ(requestLogin(phone).status, 200) << "a new window, new codes";
}

TEST_F(CodeRequestLimits, AClientGetsThirtyCodesInTenMinutesWhateverTheNumbers)
{
    // A different number each time keeps the per-number limit out of play.
    for (std::size_t i = 0; i < Accounts::codeRequestsPerClient; ++i)
        ASSERT_EQ(requestLogin(numberOf(static_cast<int>(i))).status, 200) << i;
    const Answer refused = requestLogin(numberOf(99));
    ASSERT_EQ(refused.status, 429) << refused.body.dump();
    EXPECT_EQ(errorDetail(refused), texts::codeRequestsFromClient);

    // The refusal one second early must not restart the window, or the request at its exact end
    // would fail.
    clock_.advance(Accounts::codeRequestWindow - 1s);
    EXPECT_EQ(requestLogin(numberOf(99)).status, 429) << "the window is not over yet";
    clock_.advance(1s);
    EXPECT_EQ(requestLogin(numberOf(99)).status, 200);
}

} // namespace
} // namespace zendor::devserver::test
