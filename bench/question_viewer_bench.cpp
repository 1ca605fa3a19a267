// Paging to the next question in a list of 1,000: the pager builds the incoming neighbour,
// lays it out and paints the view. The target is one 16 ms frame.
#include "core/app/theme/app_theme_provider.h"
#include "core/storage/app_preferences.h"
#include "core/widget/image/image_cache_service.h"
#include "features/question_bank/viewer/presentation/question_pager.h"
#include "features/question_bank/viewer/presentation/question_view.h"
#include "tests/support/await_task.h"
#include "tests/support/manual_widget_clock.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QUuid>
#include <benchmark/benchmark.h>

#include <chrono>

namespace zendor {
namespace {

using namespace std::chrono_literals;

constexpr int kQuestions = 1000;

TestItemEntity benchQuestion(int index)
{
    const auto option = [index](int position, const QString& text) {
        return QuestionContent{.id = index * 4 + position, .text = text};
    };
    return {
        .id = index,
        .questionText =
            QString::number(index + 1) +
            QStringLiteral(
                ". کدام گزینه درباره‌ی ویژگی‌های این پدیده درست است؟ ")
                .repeated(3),
        .correctAnswer = index % 4 + 1,
        .answerText = QStringLiteral(
            "پاسخ تشریحی با توضیح کوتاه درباره‌ی گزینه‌ی درست."),
        .option1 = option(1, QStringLiteral("گزینه‌ی اول با متنی نسبتاً بلند")),
        .option2 = option(2, QStringLiteral("گزینه‌ی دوم")),
        .option3 = option(3, QStringLiteral("گزینه‌ی سوم")),
        .option4 = option(4, QStringLiteral("گزینه‌ی چهارم")),
    };
}

void BM_PageToTheNextQuestion(benchmark::State& state)
{
    QTemporaryDir folder;
    const auto preferences = test::awaitTask(AppPreferences::initPreferences(
        {folder.filePath(QStringLiteral("preferences.json")),
         QStringLiteral("ZendorBench-") + QUuid::createUuid().toString(QUuid::WithoutBraces)}));
    ImageCacheService images(folder.filePath(QStringLiteral("cache")));
    test::ManualWidgetClock clock;
    QuestionPager pager(clock);
    pager.resize(540, 600);
    pager.setItems(kQuestions, [&](int index) {
        return new QuestionView({.item = benchQuestion(index), .useOptionIds = true}, {*preferences, images});
    });
    pager.show();
    QImage frame(pager.size(), QImage::Format_ARGB32_Premultiplied);
    PageView& pages = *pager.pageView();
    for (auto _ : state) {
        if (pages.currentPage() == kQuestions - 1) {
            state.PauseTiming();
            pages.jumpToPage(0);
            QCoreApplication::sendPostedEvents();
            state.ResumeTiming();
        }
        const auto started = std::chrono::steady_clock::now();
        // One page on: the incoming neighbour is built, the farthest page dropped; then the
        // layout and one paint of the view.
        pages.jumpToPage(pages.currentPage() + 1);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QPainter painter(&frame);
        pager.render(&painter);
        painter.end();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    }
    state.counters["frame_budget_ms"] = 16;
}
BENCHMARK(BM_PageToTheNextQuestion)->UseManualTime()->Unit(benchmark::kMillisecond);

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
