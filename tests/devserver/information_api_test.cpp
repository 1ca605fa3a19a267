/*
 * Checks the open information routes, which answer without signing in, against the seeded values
 * and the common envelope of data and metadata.
 */
#include "tests/devserver/dev_server_fixture.h"

namespace zendor::devserver::test {
namespace {

using InformationApi = DevServerFixture;

TEST_F(InformationApi, ForceUpdateAnswersTheSeededValuesInTheEnvelope)
{
    const Answer answer = get("zendor-information/force-update");
    ASSERT_EQ(answer.status, 200);
    // Compares the dumped text, so the order of the keys and the explicit nulls in metadata are
    // part of what is checked.
    EXPECT_EQ(answer.body.dump(),
              R"({"data":{"app_version_code":31,"app_link":"https://localhost/app","app_update_status":"force"},)"
              R"("metadata":{"error":null,"pagination":null}})");
}

TEST_F(InformationApi, AboutUsAnswersTheSeededText)
{
    const Answer answer = get("zendor-information/about-us");
    ASSERT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body.at("data"), Json::parse(R"({"about_us_description": "درباره زندور"})"));
}

TEST_F(InformationApi, OpenRoutesIgnoreAStaleBearer)
{
    // An invalid token must not turn an open route into a refusal.
    EXPECT_EQ(get("zendor-information/about-us", std::string("expired-token")).status, 200);
}

} // namespace
} // namespace zendor::devserver::test
