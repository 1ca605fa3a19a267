// The review player on to the next question, as the user meets it: the real page (its
// controller, its state over a package on disk, its pager), every tenth question with a camera
// photo. One step is the tap on "next", the state it causes, and the 400 ms slide painted
// frame by frame; the worst frame of a step is the figure, against one 16 ms frame.
#include "bench/bench_bank.h"
#include "core/base/json.h"
#include "core/storage/app_preferences.h"
#include "core/utils/freed_memory.h"
#include "core/widget/app_util.h"
#include "core/widget/image/image_cache_service.h"
#include "core/widget/theme/app_theme_provider.h"
#include "features/question_bank/api/presentation/question_pager.h"
#include "features/question_bank/review/presentation/review_test_package_page.h"
#include "tests/test_support/await_task.h"
#include "tests/test_support/manual_widget_clock.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QUuid>
#include <QtConcurrent/QtConcurrentRun>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <vector>

namespace zendor {
namespace {

using namespace std::chrono_literals;

constexpr qint64 kPackageId = 10;
constexpr int kPhotoEvery = 10;
constexpr auto kFrame = 16ms;

QString contentJson(qint64 id, const QString& text)
{
    return QString::fromStdString(question_bank::QuestionContent{.id = id, .text = text}.toJson().dump());
}

// A 4000 × 3000 photo-like JPEG (a gradient, so it does not compress to nothing).
QString writePhoto(const QString& folder)
{
    QDir().mkpath(folder);
    QImage image(4000, 3000, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb(x % 256, y % 256, (x / 16 + y / 16) % 256);
    }
    const QString path = QDir(folder).filePath(QStringLiteral("photo.jpg"));
    image.save(path, "JPEG", 90);
    return path;
}

std::vector<question_bank::TestItemData> benchQuestions(int count, const QString& photo)
{
    const QString stem =
        QStringLiteral("کدام گزینه درباره‌ی ویژگی‌های این پدیده درست است؟ ")
            .repeated(3);
    std::vector<question_bank::TestItemData> rows;
    rows.reserve(static_cast<std::size_t>(count));
    for (qint64 i = 0; i < count; ++i) {
        question_bank::TestItemData row;
        row.id = i + 1;
        row.quizPackage = kPackageId;
        row.questionText = stem + QString::number(i + 1);
        if (i % kPhotoEvery == 1)
            row.questionImage = photo;
        row.correctAnswer = i % 4 + 1;
        row.answerText = QStringLiteral(
            "پاسخ تشریحی با توضیح کوتاه درباره‌ی گزینه‌ی درست.");
        row.option1 =
            contentJson(4 * i + 1, QStringLiteral("گزینه‌ی اول با متنی نسبتاً بلند"));
        row.option2 = contentJson(4 * i + 2, QStringLiteral("گزینه‌ی دوم"));
        row.option3 = contentJson(4 * i + 3, QStringLiteral("گزینه‌ی سوم"));
        row.option4 = contentJson(4 * i + 4, QStringLiteral("گزینه‌ی چهارم"));
        row.favorite = false;
        rows.push_back(std::move(row));
    }
    return rows;
}

// The package on disk and everything the page reads, as the application wires them.
struct ReviewSetup : BenchBank {
    explicit ReviewSetup(int count)
    {
        preferences = test::awaitTask(AppPreferences::initPreferences(
            {folder.filePath(QStringLiteral("preferences.json")),
             QStringLiteral("ZendorBench-") + QUuid::createUuid().toString(QUuid::WithoutBraces)}));
        const QString pictures = folder.filePath(QStringLiteral("pictures"));
        images->addLocalImageFolder(pictures);
        test::awaitTask(categories.upsertCategories({{.id = 2, .title = QStringLiteral("درس")}}));
        test::awaitTask(packages.upsertPackage({.id = kPackageId, .catId = 2, .title = QStringLiteral("بسته")}));
        test::awaitTask(items.upsertQuestions(benchQuestions(count, writePhoto(pictures))));
    }

    std::shared_ptr<AppPreferences> preferences;
    test::ManualWidgetClock clock;
    std::shared_ptr<AppUtil> appUtil = std::make_shared<AppUtil>(clock);
    std::shared_ptr<ImageCacheService> images =
        std::make_shared<ImageCacheService>(folder.filePath(QStringLiteral("cache")));
};

template <typename Condition>
void processUntil(Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!condition() && std::chrono::steady_clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The review page over `count` questions, shown, stepped a question at a time with each frame
// of the slide timed.
class ReviewStepper {
public:
    explicit ReviewStepper(int count)
        : count_(count),
          setup_(count),
          controller_(std::make_shared<question_bank::ReviewTestPackageController>(setup_.source, *setup_.preferences)),
          page_(controller_, QStringLiteral("درس - بسته"), kPackageId, 2, question_bank::ReviewMethod::sequential, true,
                {.appUtil = setup_.appUtil,
                 .preferences = setup_.preferences,
                 .imageCache = setup_.images,
                 .clock = &setup_.clock})
    {
        page_.resize(420, 760);
        page_.show();
        processUntil([&] { return page_.pager()->count() == count_; });
        frame_ = QImage(page_.size(), QImage::Format_ARGB32_Premultiplied);
    }

    bool atTheLast() const { return page_.pager()->currentPage() >= count_ - 1; }

    void backToTheFirst()
    {
        page_.pager()->jumpToNumber(1);
        processUntil([&] { return controller_->state().questionNumber == 0; });
    }

    // One tap on "next" and its slide; each frame's seconds are appended. False when the step
    // did not reach the next question.
    bool step(std::vector<double>& frameSeconds)
    {
        const int target = page_.pager()->currentPage() + 1;
        const int frames = static_cast<int>(question_bank::QuestionPager::kStepDuration / kFrame) + 1;
        for (int i = 0; i < frames; ++i) {
            const auto started = std::chrono::steady_clock::now();
            if (i == 0)
                page_.pager()->next();
            else
                setup_.clock.advance(kFrame);
            // The controller's events and states, and pictures decoded meanwhile.
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QPainter painter(&frame_);
            page_.render(&painter);
            painter.end();
            frameSeconds.push_back(secondsSince(started));
        }
        return controller_->state().questionNumber == target;
    }

private:
    const int count_;
    ReviewSetup setup_;
    std::shared_ptr<question_bank::ReviewTestPackageController> controller_;
    question_bank::ReviewTestPackagePage page_;
    QImage frame_;
};

// Steps through the review for the benchmark's iterations: the worst frame of a step is its
// time. Gives every frame's seconds.
std::vector<double> stepThrough(benchmark::State& state, ReviewStepper& review)
{
    std::vector<double> frames;
    for (auto _ : state) {
        if (review.atTheLast()) {
            state.PauseTiming();
            review.backToTheFirst();
            state.ResumeTiming();
        }
        const std::size_t first = frames.size();
        if (!review.step(frames))
            state.SkipWithError("the step did not reach the next question");
        state.SetIterationTime(*std::max_element(frames.begin() + static_cast<std::ptrdiff_t>(first), frames.end()));
    }
    return frames;
}

double percentileMs(std::vector<double> seconds, double share)
{
    if (seconds.empty())
        return 0;
    const auto at = seconds.begin() + static_cast<std::ptrdiff_t>(share * static_cast<double>(seconds.size() - 1));
    std::nth_element(seconds.begin(), at, seconds.end());
    return 1000 * *at;
}

void reportFrames(benchmark::State& state, const std::vector<double>& frames)
{
    double total = 0;
    for (const double seconds : frames)
        total += seconds;
    state.counters["mean_frame_ms"] = 1000 * total / double(std::max<std::size_t>(1, frames.size()));
    state.counters["median_frame_ms"] = percentileMs(frames, 0.5);
    state.counters["p95_frame_ms"] = percentileMs(frames, 0.95);
    state.counters["worst_frame_ms"] = percentileMs(frames, 1.0);
    state.counters["frame_budget_ms"] = 16;
}

void BM_ReviewPlayerStepsToTheNextQuestion(benchmark::State& state)
{
    ReviewStepper review(static_cast<int>(state.range(0)));
    reportFrames(state, stepThrough(state, review));
}
BENCHMARK(BM_ReviewPlayerStepsToTheNextQuestion)
    ->Arg(1'000)
    ->Arg(10'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// An answer as large as a package's detail brings: some 6 MB of questions.
std::string largeAnswer()
{
    Json questions = Json::array();
    std::size_t size = 0;
    const QString text = QStringLiteral("متن پرسش با گزینه‌ها و پاسخ تشریحی ").repeated(8);
    const std::string whole = text.toStdString();
    const Json options = {text.left(30).toStdString(), text.left(20).toStdString(), text.left(25).toStdString(), "4"};
    for (int id = 1; size < 6'000'000; ++id) {
        questions.push_back({{"id", id},
                             {"question_text", whole},
                             {"answer_text", whole},
                             {"correct_answer", id % 4 + 1},
                             {"options", options}});
        size += 3 * whole.size();
    }
    return Json{{"data", {{"questions", std::move(questions)}}}, {"metadata", nullptr}}.dump();
}

// Workers of the global pool parsing the large answer over and over, as the client parses a large
// answer off the event loop's thread, until destroyed.
class BackgroundParses {
public:
    explicit BackgroundParses(int workers)
    {
        started_ = std::chrono::steady_clock::now();
        for (int i = 0; i < workers; ++i)
            running_.push_back(QtConcurrent::run([this] {
                while (!stop_) {
                    const Json parsed = json::parse(answer_);
                    benchmark::DoNotOptimize(parsed.size());
                    ++parsed_;
                }
            }));
    }
    ~BackgroundParses()
    {
        stop_ = true;
        for (QFuture<void>& worker : running_)
            worker.waitForFinished();
    }
    double parsesPerSecond() const { return double(parsed_) / secondsSince(started_); }

private:
    const std::string answer_ = largeAnswer();
    std::atomic<bool> stop_{false};
    std::atomic<int> parsed_{0};
    std::chrono::steady_clock::time_point started_;
    std::vector<QFuture<void>> running_;
};

// The same steps while workers parse large answers beside them: the window may not wait on them.
void BM_ReviewPlayerStepsWhileAnswersAreParsed(benchmark::State& state)
{
    ReviewStepper review(static_cast<int>(state.range(0)));
    const BackgroundParses parses(static_cast<int>(state.range(1)));
    reportFrames(state, stepThrough(state, review));
    state.counters["parses_per_s"] = parses.parsesPerSecond();
}
BENCHMARK(BM_ReviewPlayerStepsWhileAnswersAreParsed)
    ->Args({10'000, 1})
    ->Args({10'000, 2})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendor

int main(int argc, char** argv)
{
    // The allocator as the application sets it up, before the first thread.
    zendor::holdLittleFreedMemory();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zendor::AppThemeProvider::instance();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
