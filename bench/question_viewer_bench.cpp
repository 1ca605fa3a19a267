// The review player on to the next question, as the user meets it: the real page (its
// controller, its state over a package on disk, its pager), every tenth question with a camera
// photo. One step is the tap on "next", the state it causes, and the 400 ms slide painted
// frame by frame; the worst frame of a step is the figure, against one 16 ms frame.
#include "core/storage/app_preferences.h"
#include "core/widget/app_util.h"
#include "core/widget/image/image_cache_service.h"
#include "core/widget/theme/app_theme_provider.h"
#include "features/question_bank/api/presentation/question_pager.h"
#include "features/question_bank/database/app_database.h"
#include "features/question_bank/database/category_dao.h"
#include "features/question_bank/database/local_data_source_impl.h"
#include "features/question_bank/database/package_dao.h"
#include "features/question_bank/database/question_dao.h"
#include "features/question_bank/review/presentation/review_test_package_page.h"
#include "tests/test_support/await_task.h"
#include "tests/test_support/manual_widget_clock.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QUuid>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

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
struct ReviewSetup {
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

    QTemporaryDir folder;
    question_bank::AppDatabase database{folder.filePath(QStringLiteral("db"))};
    question_bank::TestCategoryDao categories{database};
    question_bank::TestPackageDao packages{database};
    question_bank::TestItemDao items{database};
    question_bank::LocalDataSourceImpl source{categories, packages, items, database};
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

void BM_ReviewPlayerStepsToTheNextQuestion(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    ReviewSetup setup(count);
    auto controller = std::make_shared<question_bank::ReviewTestPackageController>(setup.source, *setup.preferences);
    question_bank::ReviewTestPackagePage page(controller, QStringLiteral("درس - بسته"), kPackageId, 2,
                                              question_bank::ReviewMethod::sequential, true,
                                              {.appUtil = setup.appUtil,
                                               .preferences = setup.preferences,
                                               .imageCache = setup.images,
                                               .clock = &setup.clock});
    page.resize(420, 760);
    page.show();
    processUntil([&] { return page.pager()->count() == count; });
    QImage frame(page.size(), QImage::Format_ARGB32_Premultiplied);
    const auto paint = [&] {
        QPainter painter(&frame);
        page.render(&painter);
    };
    const int frames = static_cast<int>(question_bank::QuestionPager::kStepDuration / kFrame) + 1;
    double worstOverall = 0;
    double frameSeconds = 0;
    qint64 framesPainted = 0;
    for (auto _ : state) {
        if (page.pager()->currentPage() >= count - 1) {
            state.PauseTiming();
            page.pager()->jumpToNumber(1);
            processUntil([&] { return controller->state().questionNumber == 0; });
            state.ResumeTiming();
        }
        const int target = page.pager()->currentPage() + 1;
        double worst = 0;
        for (int i = 0; i < frames; ++i) {
            const auto started = std::chrono::steady_clock::now();
            if (i == 0)
                page.pager()->next();
            else
                setup.clock.advance(kFrame);
            // The controller's events and states, and pictures decoded meanwhile.
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            paint();
            const double seconds = secondsSince(started);
            worst = std::max(worst, seconds);
            frameSeconds += seconds;
            ++framesPainted;
        }
        if (controller->state().questionNumber != target)
            state.SkipWithError("the step did not reach the next question");
        state.SetIterationTime(worst);
        worstOverall = std::max(worstOverall, worst);
    }
    state.counters["mean_frame_ms"] = 1000 * frameSeconds / double(std::max<qint64>(1, framesPainted));
    state.counters["worst_frame_ms"] = 1000 * worstOverall;
    state.counters["frame_budget_ms"] = 16;
}
BENCHMARK(BM_ReviewPlayerStepsToTheNextQuestion)
    ->Arg(1'000)
    ->Arg(10'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendor

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zendor::AppThemeProvider::instance();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
