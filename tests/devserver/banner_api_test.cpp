/*
 * Checks banners at two levels: over the API, where rows are filtered by usage and picture
 * addresses are filled in, and in the seed parser, which must refuse an unknown usage. The last
 * test reads the seed file the development server ships with and checks that it covers both usages
 * and both kinds of link, and that its pictures exist on disk.
 */
#include "tests/devserver/dev_server_fixture.h"

#include "tools/devserver/seed.h"

#include <set>

namespace zendor::devserver::test {
namespace {

class BannerApiTest : public DevServerFixture {
protected:
    // The second banner leaves out link_address, while the first has one, so both seeded and
    // unseeded optional keys are covered. Neither seeds an action.
    Json seedDocument() const override
    {
        Json seed = testSeedDocument();
        seed["banners"] = Json::array(
            {{{"id", 1},
              {"title", "جشنواره"},
              {"image", "{origin}/media/banner1.png"},
              {"banner_usage", "Application"},
              {"link_address", "https://127.0.0.1/festival"}},
             {{"id", 2}, {"title", "سایت"}, {"image", "{origin}/media/banner2.png"}, {"banner_usage", "Site"}}});
        return seed;
    }
};

TEST_F(BannerApiTest, AnswersTheBannersOfTheUsageAskedForWithPicturesOnThisServer)
{
    const std::string access = signIn(seededPhone).at("access").get<std::string>();
    const Answer application = get("banner/list?banner_usage=Application", access);
    ASSERT_EQ(application.status, 200) << application.body.dump();
    const Json& rows = application.body.at("data");
    ASSERT_EQ(rows.size(), 1U);
    const Json& first = rows.at(0);
    EXPECT_EQ(first.at("id"), 1);
    // The seeded "{origin}" placeholder has become the address and port of the running server.
    EXPECT_EQ(first.at("image"), "https://127.0.0.1:" + std::to_string(port_) + "/media/banner1.png");
    EXPECT_EQ(first.at("link_address"), "https://127.0.0.1/festival");
    EXPECT_TRUE(first.at("action").is_null()) << "every key is sent, null when not seeded";
    EXPECT_EQ(first.size(), 8U);

    EXPECT_EQ(get("banner/list", access).body.at("data").size(), 2U) << "without a usage, all";
    // The same request without a bearer is refused, so the list is not public.
    EXPECT_EQ(get("banner/list?banner_usage=Application").status, 401);
}

TEST(BannerSeed, RefusesABannerOfAnUnknownUsage)
{
    Json document = testSeedDocument();
    document["banners"] = Json::array({{{"id", 1}, {"title", "x"}, {"image", "y"}, {"banner_usage", "Web"}}});
    // Caught by hand because the message matters too: it must name the path of the faulty value,
    // index included.
    try {
        parseSeed(document);
        ADD_FAILURE() << "accepted";
    } catch (const SeedError& error) {
        EXPECT_NE(std::string(error.what()).find("banners[0].banner_usage"), std::string::npos) << error.what();
    }
}

TEST(BannerSeed, HoldsBothUsagesAWebLinkAFileLinkAndPicturesThatExist)
{
    const Seed seed = loadSeed(ZENDOR_DEVSERVER_SEED);
    std::set<std::string> usages;
    bool webLink = false, fileLink = false;
    for (const Json& banner : seed.banners) {
        usages.insert(banner.at("banner_usage").get<std::string>());
        const Json& link = banner.at("link_address");
        // The link may be null, so its type is checked before it is read as text.
        webLink = webLink || (link.is_string() && link.get<std::string>().starts_with("https://"));
        fileLink = fileLink || (link.is_string() && link.get<std::string>().starts_with("file:"));
        const std::string image = banner.at("image").get<std::string>();
        ASSERT_TRUE(image.starts_with("{origin}/media/")) << image;
        // Cuts the placeholder prefix to get the file under the media folder:
        // "{origin}/media/banner1.png" becomes "banner1.png". The assertion above guarantees the
        // prefix is there.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(ZENDOR_DEVSERVER_MEDIA) /
                                            image.substr(std::string("{origin}/media/").size())))
            << image;
    }
    EXPECT_EQ(usages, (std::set<std::string>{"Application", "Site"}));
    EXPECT_TRUE(webLink && fileLink);
}

} // namespace
} // namespace zendor::devserver::test
