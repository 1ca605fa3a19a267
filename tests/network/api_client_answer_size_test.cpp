#include "tests/network/api_client_fixture.h"

#include "core/base/json.h"
#include "core/widget/app_util.h"
#include "tests/test_support/log_capture.h"
#include "tests/test_support/loop_stall_meter.h"

#include <QElapsedTimer>

#include <algorithm>

namespace zendor::test {
namespace {

using namespace std::chrono_literals;
using Body = ScriptedAnswer::Body;

constexpr qsizetype kMegabyte = 1024 * 1024;

// A package-like answer of at least `bytes`, {"data":[{question}, ...]}, and how many questions
// it holds. The texts vary as real ones do, so compressed it is a few times smaller, not the
// hundredth that Qt refuses on its own as a bomb.
std::pair<QByteArray, qsizetype> questionsAnswer(qsizetype bytes)
{
    constexpr int perBlock = 1000;
    QByteArray block;
    quint32 seed = 12345;
    for (int i = 0; i < perBlock; ++i) {
        QByteArray text;
        for (int digit = 0; digit < 8; ++digit) {
            seed = seed * 1664525u + 1013904223u;
            text += QByteArray::number(seed, 16);
        }
        block += R"({"id":)" + QByteArray::number(i) + R"(,"text":")" + text + R"(","answer":2},)";
    }
    const qsizetype blocks = bytes / block.size() + 1;
    return {R"({"data":[)" + block.repeated(blocks) + R"({"id":0}]})", blocks * perBlock + 1};
}

// However large the answer, the event loop keeps turning: past the cap the answer is refused as
// soon as its size shows, and below it the answer is parsed off the loop's thread, once.
TEST_F(ApiClientTest, ALargeAnswerNeverHoldsTheEventLoop)
{
    // Just past the cap is as refused as far past it, and costs the sanitized build less.
    const QByteArray huge = questionsAnswer(kAnswerCap + kMegabyte).first;
    const auto [large, largeCount] = questionsAnswer(2 * kMegabyte);
    const struct {
        const char* name;
        QByteArray body;
        Body mode;
        qsizetype questions; // 0: refused
        bool loopTurns = true;
    } cases[] = {
        {"past the cap with its length", huge, Body::sized, 0},
        {"past the cap without a length", huge, Body::chunked, 0},
        // Counted as it decodes; Qt decodes it on the loop's thread, in pieces of its choosing.
        {"past the cap once decompressed", huge, Body::gzip, 0, false},
        {"2 MB, under the cap", large, Body::sized, largeCount},
    };
    // The stall allowed is measured, not fixed: half of what parsing the 2 MB answer on this
    // thread takes, so a loaded machine slows the yardstick with the code under test.
    QElapsedTimer parseClock;
    parseClock.start();
    static_cast<void>(json::parse(std::string_view(large.constData(), large.size())));
    const auto allowedStall =
        std::max<std::chrono::milliseconds>(100ms, std::chrono::milliseconds(parseClock.elapsed() / 2));
    const auto client = makeClient(30s);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.answer(api("package/"), ScriptedAnswer::json(200, c.body).with(c.mode));
        const int before = server.requestCount(api("package/"));
        LoopStallMeter meter;
        if (c.questions > 0) {
            const Json answer = awaitTask(client->sendRequest("package/", RequestType::get));
            EXPECT_LT(meter.longest(), allowedStall);
            EXPECT_EQ(answer["data"].size(), static_cast<std::size_t>(c.questions));
            continue;
        }
        const LogCapture log;
        const AppExceptionPtr failure = failureOf(client->sendRequest("package/", RequestType::get));
        if (c.loopTurns) {
            EXPECT_LT(meter.longest(), allowedStall);
        }
        ASSERT_TRUE(isExactly<AnswerTooLargeException>(failure)) << log.joined().toStdString();
        EXPECT_EQ(server.requestCount(api("package/")) - before, 1) << "not asked for again";
        const std::optional<QString> told = AppUtil::failureMessage(*failure);
        ASSERT_TRUE(told.has_value()) << "the user is told";
        EXPECT_TRUE(told->contains(QStringLiteral("بزرگ"))) << told->toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("type: tooLarge, method: GET, path: package/")) &&
                    log.contains(QString::number(kAnswerCap)))
            << log.joined().toStdString();
    }
}

// Downloads go to a file, so the cap of answers read into memory is not theirs.
TEST_F(ApiClientTest, ADownloadLargerThanTheCapIsWhole)
{
    const QByteArray package = questionsAnswer(kAnswerCap + kMegabyte).first;
    server.answer(api("package/1"), ScriptedAnswer::json(200, package));
    const auto client = makeClient(30s);
    EXPECT_EQ(awaitTask(client->downloadFile("package/1")).toUtf8(), package);
}

} // namespace
} // namespace zendor::test
