/*
 * Pins how NotificationModel::fromMap turns a JSON map into a model, using two tables of cases.
 * The first covers readable maps, with absent and null keys, the banner fallback and the choice of
 * type. The second covers values of the wrong JSON kind, where reading stops, the fields read so
 * far are kept and the error is logged. A last test fixes the text form of the type.
 */
#include "core/firebase/notification_model.h"
#include "tests/test_support/log_capture.h"

#include <gtest/gtest.h>

namespace zendor {
namespace {

struct ModelCase {
    const char* name;
    const char* map;
    NotificationModel expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ModelCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ModelCase& c, std::ostream* out)
{
    *out << c.name;
}

// Builds an expected model in one expression. Four neighbouring parameters have the same type, so
// swapped arguments still compile; the order is title, body, small image, banner, url, type.
NotificationModel model(std::optional<QString> title, std::optional<QString> body, std::optional<QString> small,
                        std::optional<QString> banner, std::optional<QString> url, std::optional<NotificationType> type)
{
    NotificationModel m;
    m.title = std::move(title);
    m.body = std::move(body);
    m.smallImageUrl = std::move(small);
    m.bannerImageUrl = std::move(banner);
    m.url = std::move(url);
    m.type = type;
    return m;
}

// Converts to an empty optional of either kind, so it serves for the text arguments and for the
// type.
const std::nullopt_t none = std::nullopt;

class NotificationModelFromMap : public ::testing::TestWithParam<ModelCase> {};

TEST_P(NotificationModelFromMap, ReadsTheKeys)
{
    const ModelCase& c = GetParam();
    // The whole model is compared, so a field that should have stayed empty fails the case too.
    EXPECT_EQ(NotificationModel::fromMap(Json::parse(c.map)), c.expected) << c.name;
}

// A null bannerImageUrl counts as absent: with android.imageUrl a.png the banner becomes a.png,
// whereas an own b.png wins. Only the exact text "Message" gives the message type; "message" gives
// an advertisement, and null leaves the type empty. The labels contain spaces, which test names
// may not, so tests are named by index, case0 to case7.
INSTANTIATE_TEST_SUITE_P(
    Parsing, NotificationModelFromMap,
    ::testing::Values(
        ModelCase{
            "all keys",
            R"({"title":"t","body":"b","smallImageUrl":"https://i/s.png","bannerImageUrl":"https://i/b.png",
                      "url":"https://zendor.test/x","type":"Message"})",
            model("t", "b", "https://i/s.png", "https://i/b.png", "https://zendor.test/x", NotificationType::message)},
        ModelCase{"banner from the Android part when the key is absent",
                  R"({"title":"t","android":{"imageUrl":"https://i/a.png"}})",
                  model("t", none, none, "https://i/a.png", none, none)},
        ModelCase{"banner from the Android part when the key is null",
                  R"({"bannerImageUrl":null,"android":{"imageUrl":"https://i/a.png"}})",
                  model(none, none, none, "https://i/a.png", none, none)},
        ModelCase{"own banner wins over the Android part",
                  R"({"bannerImageUrl":"https://i/b.png","android":{"imageUrl":"https://i/a.png"}})",
                  model(none, none, none, "https://i/b.png", none, none)},
        ModelCase{"lower-case message is an advertisement", R"({"type":"message"})",
                  model(none, none, none, none, none, NotificationType::advertise)},
        ModelCase{"any other type is an advertisement", R"({"type":"Advertise"})",
                  model(none, none, none, none, none, NotificationType::advertise)},
        ModelCase{"a null type is none", R"({"type":null})", model(none, none, none, none, none, none)},
        ModelCase{"an empty map", R"({})", NotificationModel{}}),
    [](const ::testing::TestParamInfo<ModelCase>& param) { return "case" + std::to_string(param.index); });

struct WrongKindCase {
    const char* name;
    const char* map;
    // The model expected back: fields read before the wrong value are filled, and everything after
    // it is empty even if valid in the map.
    NotificationModel keptBefore;
};

// Prints the map rather than the name, because the name already forms part of the test's name.
void PrintTo(const WrongKindCase& c, std::ostream* out)
{
    *out << c.map;
}

class NotificationModelWrongKind : public ::testing::TestWithParam<WrongKindCase> {};

TEST_P(NotificationModelWrongKind, StopsAtTheFirstWrongKindAndLogsIt)
{
    // Must exist before fromMap runs, since the error is logged during the call and does not reach
    // the caller as an exception.
    test::LogCapture log;
    const NotificationModel read = NotificationModel::fromMap(Json::parse(GetParam().map));
    EXPECT_EQ(read, GetParam().keptBefore);
    EXPECT_TRUE(log.contains("KindError")) << log.joined().toStdString();
}

// The cases also pin the reading order. A number as title loses the valid body and url; a list as
// smallImageUrl keeps title and body but loses url and type; a wrong url still loses the type
// after it. Reordering the reads in fromMap would change these results.
INSTANTIATE_TEST_SUITE_P(
    Parsing, NotificationModelWrongKind,
    ::testing::Values(WrongKindCase{"title", R"({"title":5,"body":"b","url":"https://x.test/"})", NotificationModel{}},
                      WrongKindCase{
                          "smallImageUrl",
                          R"({"title":"t","body":"b","smallImageUrl":["x"],"url":"https://x.test/","type":"Message"})",
                          model("t", "b", none, none, none, none)},
                      WrongKindCase{"android", R"({"title":"t","android":"not a map","url":"https://x.test/"})",
                                    model("t", none, none, none, none, none)},
                      WrongKindCase{"url", R"({"title":"t","url":{"href":"https://x.test/"},"type":"Message"})",
                                    model("t", none, none, none, none, none)}),
    [](const ::testing::TestParamInfo<WrongKindCase>& param) { return std::string(param.param.name); });

TEST(NotificationTypeText, NamesTheEnumeration)
{
    // The helper function called model does not get in the way here: lookup of a name before ::
    // ignores functions and finds the namespace.
    EXPECT_EQ(model::toText(NotificationType::message), "NotificationType.message");
    EXPECT_EQ(model::toText(NotificationType::advertise), "NotificationType.advertise");
}

} // namespace
} // namespace zendor
