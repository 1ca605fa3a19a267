// Scoring a 500-question, five-lesson exam (it must stay well under 5 ms, as it runs on
// the UI thread when the exam ends), beside decoding and re-encoding its stored text.
#include "features/offline_exam/api/data/offline_exam_records.h"
#include "features/offline_exam/data/offline_exam_scoring.h"

#include <benchmark/benchmark.h>

namespace zendor {
using namespace zendor::offline_exam;
namespace {

// Five lessons of 100 questions give the 500 of the exam; exam() and answers() both count from
// these two constants, so the ids they produce stay in step.
constexpr qint64 lessons = 5;
constexpr qint64 perLesson = 100;

// Builds a new, unscored exam on each call, so a caller can score one without touching another.
OfflineExamResultPtr exam()
{
    auto result = std::make_shared<OfflineExamResultModel>();
    result->negativePoint = 3;
    result->definedDuration = 120;
    result->testTakerName = QStringLiteral("سارا");
    result->startTime = ExamStartTime::now();
    // The lists are reached through -> further down, so each is given an empty value before the
    // first push_back.
    result->courses = std::vector<std::shared_ptr<OfflineExamLessonModel>>();
    result->testItems = OfflineExamItems();
    for (qint64 l = 0; l < lessons; ++l) {
        auto lesson = std::make_shared<OfflineExamLessonModel>();
        lesson->courseId = l;
        lesson->name = QStringLiteral("درس %1").arg(l);
        lesson->questionsCount = perLesson;
        lesson->weight = l + 1;
        lesson->testItems = OfflineExamItems();
        for (qint64 q = 0; q < perLesson; ++q) {
            auto item = std::make_shared<OfflineExamItemModel>();
            question_bank::TestItemData row;
            // Ids run on across the lessons without gaps, from 1 to 500: question 0 of lesson 1
            // gets 1 * 100 + 0 + 1 = 101. answers() keys its entries by the same range.
            row.id = l * perLesson + q + 1;
            row.quizPackage = 500 + l;
            row.questionText =
                QStringLiteral("کدام گزینه درباره‌ی این پدیده درست است؟ %1").arg(q);
            row.correctAnswer = q % 4 + 1;
            row.option1 = QStringLiteral(R"({"id":1,"text":"گزینه اول","image":null,"video":null,"audio":null})");
            item->item = row;
            item->courseName = lesson->name;
            item->testPackageName = QStringLiteral("بسته %1").arg(l);
            // The lesson and the whole exam share one item object, so a change made through either
            // list shows in both.
            lesson->testItems->push_back(item);
            result->testItems->push_back(item);
        }
        result->courses->push_back(lesson);
    }
    result->totalQuestionsCount = lessons * perLesson;
    return result;
}

// Every question answered, three in four of them right.
OfflineExamAnswers answers()
{
    OfflineExamAnswers all;
    for (qint64 id = 1; id <= lessons * perLesson; ++id)
        all.emplace_back(id, id % 4 == 0 ? 4 : ((id - 1) % 4) + 1);
    return all;
}

void BM_ScoreExam(benchmark::State& state)
{
    const OfflineExamAnswers given = answers();
    for (auto _ : state) {
        // Building 500 questions is kept out of the measure, and each iteration scores an exam
        // that has not been scored before.
        state.PauseTiming();
        const OfflineExamResultPtr result = exam();
        state.ResumeTiming();
        scoreOfflineExam(*result, 600, given);
        benchmark::DoNotOptimize(result->totalScore);
    }
}
BENCHMARK(BM_ScoreExam)->Unit(benchmark::kMillisecond);

void BM_DecodeAndEncodeStoredExam(benchmark::State& state)
{
    // Scored once before the loop, so the encoded text is that of a finished exam.
    const OfflineExamResultPtr scored = exam();
    scoreOfflineExam(*scored, 600, answers());
    const QString text = scored->toJsonText();
    // Size in UTF-8, where a Persian letter takes two bytes, not the QString's length.
    state.counters["bytes"] = double(text.toUtf8().size());
    for (auto _ : state) {
        const QString again = OfflineExamResultModel::fromJsonText(text)->toJsonText();
        benchmark::DoNotOptimize(again);
    }
}
BENCHMARK(BM_DecodeAndEncodeStoredExam)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendor

BENCHMARK_MAIN();
