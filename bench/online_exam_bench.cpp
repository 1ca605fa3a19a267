// Decoding the question list of a 500-question online exam: the six contents normalised, the
// records read strictly and mapped to the questions the exam page shows. It runs on the UI
// thread before the exam opens, so it should stay under 5 ms; the counters report each decode
// against that target.
#include "core/network/base_response.h"
#include "features/online_exam/api/data/online_exam_test_model.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace zendor {
namespace {

using online_exam::OnlineExamTestListModel;

constexpr int kQuestions = 500;
constexpr double kTargetMs = 5.0;

Json content(int id, const std::string& text)
{
    return Json{{"id", id}, {"text", text}, {"image", nullptr}, {"video", nullptr}, {"audio", nullptr}};
}

// Every package kind and content shape the server sends: an id or a package record with a
// catalogue chain or an exam category, and empty contents among full ones.
std::string answerBody()
{
    Json list = Json::array();
    for (int id = 1; id <= kQuestions; ++id) {
        Json package = id % 3 == 0   ? Json(12)
                       : id % 3 == 1 ? Json{{"id", 31},
                                            {"title", "بسته ریاضی دوازدهم"},
                                            {"category",
                                             {{"id", 3},
                                              {"title", "ریاضی"},
                                              {"parent", {{"id", 1}, {"title", "دوازدهم"}, {"parent", nullptr}}}}}}
                                     : Json{{"id", nullptr},
                                            {"title", "سوالات طراح آزمون"},
                                            {"category", {{"grade", "دوازدهم"}, {"field", "ریاضی فیزیک"}}}};
        const std::string text = "کدام گزینه درباره این پدیده درست است؟ " + std::to_string(id);
        list.push_back(Json{{"id", id},
                            {"quiz", 14000 + id},
                            {"quiz_package", package},
                            {"exam", 801},
                            {"question_text", text},
                            {"question_image", nullptr},
                            {"question_video", nullptr},
                            {"question_audio", nullptr},
                            {"correct_answer", id % 4 + 1},
                            {"answer_text", "پاسخ تشریحی"},
                            {"answer_image", nullptr},
                            {"answer_video", nullptr},
                            {"answer_audio", nullptr},
                            {"question_price", 0},
                            {"question_rank", "متوسط"},
                            {"question_attachment", content(id * 10, text)},
                            {"option_1", content(id * 10 + 1, "گزینه اول")},
                            {"option_2", content(id * 10 + 2, "گزینه دوم")},
                            {"option_3", content(id * 10 + 3, "گزینه سوم")},
                            {"option_4", content(id * 10 + 4, "گزینه چهارم")},
                            {"answer_attachment", Json::object()},
                            {"favorite", false},
                            {"quiz_package_title", "بانک سوال آزمون"},
                            {"lesson_category", id <= kQuestions / 2 ? "ریاضی" : "فیزیک"},
                            {"Lesson_coefficient", id <= kQuestions / 2 ? 3 : 2}});
    }
    return Json{{"data", list}, {"metadata", {{"error", nullptr}, {"pagination", nullptr}}}}.dump();
}

// From the parsed body, as the network layer hands it to the decoder.
void BM_DecodeExamQuestions(benchmark::State& state)
{
    const Json body = Json::parse(answerBody());
    std::chrono::steady_clock::duration spent{};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const auto answer =
            BaseResponse<OnlineExamTestListModel>::fromJson(body, &OnlineExamTestListModel::fromServerJson);
        const auto questions = answer.map(&online_exam::toTestItemListEntity);
        spent += std::chrono::steady_clock::now() - start;
        benchmark::DoNotOptimize(questions.data);
    }
    const double msPerDecode =
        std::chrono::duration<double, std::milli>(spent).count() / static_cast<double>(state.iterations());
    state.counters["ms_per_decode"] = msPerDecode;
    state.counters["share_of_5ms_target"] = msPerDecode / kTargetMs; // target: below 1
}
BENCHMARK(BM_DecodeExamQuestions)->Unit(benchmark::kMillisecond);

// The network layer's part beside it: the answer's text parsed once.
void BM_ParseAnswerBody(benchmark::State& state)
{
    const std::string body = answerBody();
    for (auto _ : state)
        benchmark::DoNotOptimize(Json::parse(body));
    state.counters["bytes"] = double(body.size());
}
BENCHMARK(BM_ParseAnswerBody)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendor

BENCHMARK_MAIN();
