/*
 * Checks the limit on wrong one-time codes at sign-in. Each test asks for a code, reads the one
 * the server printed and sends a wrong one derived from it until the limit is reached. The limit
 * belongs to a single code of a single number: asking for a new code starts afresh, and another
 * number is not affected. The tests use different phone numbers, so their attempts don't add up.
 */
#include "tests/devserver/dev_server_binary.h"

#include "tools/devserver/texts.h"

namespace zendor::devserver::test {
namespace {

using OneTimeCodeAttempts = ShippedDevServer;

// A code other than the one printed: the same digits moved on by one.
std::string otherThan(const std::string& code)
{
    std::string other = code;
    // A 9 wraps round to 0, so 129 becomes 230. Each digit changes and the length stays, which
    // makes the result a well-formed but wrong code.
    for (char& digit : other)
        digit = static_cast<char>('0' + (digit - '0' + 1) % 10);
    return other;
}

TEST_F(OneTimeCodeAttempts, FiveWrongCodesEndTheCodeUntilANewOneIsAskedFor)
{
    const std::string phone = "989120040001";
    ASSERT_EQ(requestLogin(phone).status, 200);
    const std::string code = codePrintedFor(phone);
    // The first four wrong codes get the plain refusal, 400. The fifth already gets 429, so there
    // is no sixth try.
    for (int attempt = 1; attempt <= 4; ++attempt) {
        SCOPED_TRACE(attempt);
        const Answer wrong = verify(phone, otherThan(code));
        ASSERT_EQ(wrong.status, 400) << wrong.body.dump();
        EXPECT_EQ(errorDetail(wrong), texts::wrongCode);
    }
    const Answer fifth = verify(phone, otherThan(code));
    ASSERT_EQ(fifth.status, 429) << fifth.body.dump();
    EXPECT_EQ(errorDetail(fifth), texts::codeAttemptsUsed);
    EXPECT_EQ(errorField(fifth), "code");

    // The right code no longer signs in, and says why.
    const Answer late = verify(phone, code);
    ASSERT_EQ(late.status, 429) << late.body.dump();
    EXPECT_EQ(errorDetail(late), texts::codeAttemptsUsed);

    // A new code works, with attempts of its own; another number was never limited.
    ASSERT_EQ(requestLogin(phone).status, 200);
    const std::string next = codePrintedFor(phone);
    // A 400 here rather than 429 shows that the count began again with the new code. It also
    // leaves room for the right code that follows.
    EXPECT_EQ(verify(phone, otherThan(next)).status, 400);
    const Answer signedIn = verify(phone, next);
    EXPECT_EQ(signedIn.status, 200) << signedIn.body.dump();
    EXPECT_TRUE(signedIn.body.at("data").at("access").is_string());
}

TEST_F(OneTimeCodeAttempts, WrongCodesOfOneNumberDoNotCountForAnother)
{
    const std::string first = "989120040002";
    const std::string second = "989120040003";
    ASSERT_EQ(requestLogin(first).status, 200);
    // Both codes are requested before any wrong attempt, so the second one is pending while the
    // first number uses up its tries.
    ASSERT_EQ(requestLogin(second).status, 200);
    const std::string firstCode = codePrintedFor(first);
    const std::string secondCode = codePrintedFor(second);
    // The answers are ignored here, and the 429 for the right code below proves that the limit was
    // reached.
    for (int attempt = 0; attempt < 5; ++attempt)
        verify(first, otherThan(firstCode));
    EXPECT_EQ(verify(first, firstCode).status, 429);
    EXPECT_EQ(verify(second, secondCode).status, 200);
}

} // namespace
} // namespace zendor::devserver::test
