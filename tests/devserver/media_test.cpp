/*
 * Checks how picture references in the seed become links to the running server and that those
 * links load. The fixture writes references with an origin mark into the seed before start-up, and
 * the test then reads them back through the API with the server's own address in place of the
 * mark. A separate test calls withMediaOrigin directly, without a server, to pin down which texts
 * it changes.
 */
#include "tests/devserver/dev_server_fixture.h"

#include "tools/devserver/media.h"

#include <fstream>
#include <iterator>

namespace zendor::devserver::test {
namespace {

// The seed's pictures, served by the server itself with its own origin in the references.
class MediaApi : public DevServerFixture {
protected:
    // Points the server at the test pictures and edits the first question of the first package in
    // place. The seed must therefore hold at least one package with a question, or at(0) throws.
    void adjust(DevServerConfig& config) override
    {
        config.mediaFolder = ZENDOR_DEVSERVER_MEDIA;
        Json& question = config.seed.packages.at(0).questions.at(0);
        question["question_image"] = "{origin}/media/triangle.png";
        question["option_1"] =
            Json{{"id", 11}, {"text", "{origin} stays inside a text"}, {"image", "{origin}/media/grid.png"}};
    }

    // Binary mode keeps line-end translation from changing the picture's bytes. A file that can't
    // be opened yields an empty string.
    static std::string fileBytes(const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
};

TEST_F(MediaApi, SeededPictureReferencesCarryTheServersOriginAndLoadFromIt)
{
    const std::string access = signIn(seededPhone).at("access").get<std::string>();
    const Answer detail = get("user-purchases/quiz-package/detail/501", access);
    ASSERT_EQ(detail.status, 200) << detail.body.dump();
    const Json& question = detail.body.at("data").at(0);
    // The origin is put together at run time from the port the fixture holds.
    const std::string origin = "https://127.0.0.1:" + std::to_string(port_);
    EXPECT_EQ(question.at("question_image"), origin + "/media/triangle.png");
    EXPECT_EQ(question.at("option_1").at("image"), origin + "/media/grid.png");
    // This text begins with the mark too, but a space follows it instead of a slash, and it must
    // come back unchanged.
    EXPECT_EQ(question.at("option_1").at("text"), "{origin} stays inside a text");

    auto client = makeClient();
    const auto picture = client->Get("/media/triangle.png");
    // A request that got no response at all gives an empty result, which must not be dereferenced.
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->status, 200);
    EXPECT_EQ(picture->get_header_value("Content-Type"), "image/png");
    EXPECT_EQ(picture->body, fileBytes(std::string(ZENDOR_DEVSERVER_MEDIA) + "/triangle.png"));
    const auto missing = client->Get("/media/none.png");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);
}

TEST(MediaOrigin, OnlyTextsStartingWithTheMarkAreRewritten)
{
    const Json rewritten = withMediaOrigin(
        Json::parse(R"([{"a": "{origin}/media/x.png", "b": ["{origin}/y", "x{origin}"], "c": 3, "d": null}])"),
        "https://127.0.0.1:9");
    EXPECT_EQ(rewritten.dump(),
              R"([{"a":"https://127.0.0.1:9/media/x.png","b":["https://127.0.0.1:9/y","x{origin}"],"c":3,"d":null}])");
}

} // namespace
} // namespace zendor::devserver::test
