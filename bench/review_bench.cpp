// The review as users meet it, over varied Persian text: a search inside an open review (the
// controller's load with a query) by the share of questions a query finds, beside a scan of the
// same folded copies held in memory; and a review opened, from the page made to the pager holding
// every question, beside a plain SQLite read of the same rows.
#include "bench/bench_bank.h"
#include "core/storage/app_preferences.h"
#include "core/utils/search_folding.h"
#include "core/widget/app_util.h"
#include "core/widget/image/image_cache_service.h"
#include "core/widget/theme/app_theme_provider.h"
#include "features/question_bank/api/presentation/question_pager.h"
#include "features/question_bank/database/question_search_index.h"
#include "features/question_bank/review/presentation/review_test_package_controller.h"
#include "features/question_bank/review/presentation/review_test_package_page.h"
#include "tests/test_support/await_task.h"
#include "tests/test_support/manual_widget_clock.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <map>
#include <random>

namespace zendor {
namespace {

using namespace std::chrono_literals;
using question_bank::TestItemData;

// The id is stored as the one category of every bank, given to each package as its catId, and
// passed again when a review is opened, so all of these have to agree.
constexpr qint64 kCourseId = 2;

QString contentJson(qint64 id, const QString& text)
{
    return QString::fromStdString(question_bank::QuestionContent{.id = id, .text = text}.toJson().dump());
}

// Words of Persian letters, and the short ones real text is full of.
class VariedText {
public:
    // Builds a vocabulary of 4,000 random words, each 3 to 8 letters long, which sentence() then
    // draws from with repetition. Both lists must be filled here, because sentence() picks from
    // index 0 to size() - 1 and would have no valid range on an empty list.
    VariedText()
    {
        const QString letters = QStringLiteral("ابپتثجچحخدذرزژسشصضطظعغفقکگلمنوهی");
        std::uniform_int_distribution<int> length(3, 8);
        std::uniform_int_distribution<int> letter(0, int(letters.size()) - 1);
        for (int i = 0; i < 4000; ++i) {
            QString word;
            for (int n = length(engine_); n > 0; --n)
                word += letters[letter(engine_)];
            words_.push_back(word);
        }
        for (const char* small : {"از", "به", "در", "که", "را", "این", "با", "است"})
            shortWords_.push_back(QString::fromUtf8(small));
    }

    // Joins `words` picks with single spaces. Each pick has a 4% chance of coming from the short
    // words, so a 14-word sentence holds about one short word in every two sentences. Every call
    // moves the shared engine on, so consecutive calls give different text.
    QString sentence(int words)
    {
        QString text;
        std::uniform_int_distribution<std::size_t> pick(0, words_.size() - 1);
        std::uniform_int_distribution<std::size_t> pickShort(0, shortWords_.size() - 1);
        std::bernoulli_distribution small(0.04);
        for (int i = 0; i < words; ++i) {
            if (!text.isEmpty())
                text += QLatin1Char(' ');
            text += small(engine_) ? shortWords_[pickShort(engine_)] : words_[pick(engine_)];
        }
        return text;
    }

    // Both ends are included, so there are 104 possible years and about one question in 104 draws
    // 1398, the year that the persian_digits query looks for.
    int year() { return std::uniform_int_distribution<int>(1300, 1403)(engine_); }

private:
    // The fixed seed makes each new VariedText repeat the same sequence, so runs of one build
    // search and read the same text.
    std::mt19937 engine_{77};
    std::vector<QString> words_;
    std::vector<QString> shortWords_;
};

// Words a query finds in a known share of the questions: question i holds marker m when
// i % every == at.
struct Marker {
    const char* word;
    qint64 every;
    qint64 at;
};
// In 10,000 questions the first word lands only in question 1,234 (0.01%), the second in 7, 57,
// 107 and so on (2%), the third in 2, 7, 12 (20%). The fourth gets a wider rule in
// variedQuestions, which takes it to 80%. The query labels state these shares, so change both
// together.
constexpr Marker kMarkers[] = {{"آزمونک", 10'000, 1'234}, {"دماسنج", 50, 7}, {"جغرافیا", 5, 2}, {"پرسشنامه", 5, 4}};

// Shifts each digit by its distance from '0', so '7' becomes U+06F7. It expects a number without a
// sign, since a minus would be shifted like a digit.
QString persianDigits(int number)
{
    QString digits = QString::number(number);
    for (QChar& digit : digits)
        digit = QChar(u'\u06F0' + (digit.unicode() - u'0'));
    return digits;
}

// `i` restarts at 0 in every package and decides the markers, answers and favorites, so each
// package has the same shares. Only the ids differ between packages, through `firstId`.
std::vector<TestItemData> variedQuestions(VariedText& text, qint64 count, qint64 package, qint64 firstId)
{
    std::vector<TestItemData> rows;
    rows.reserve(std::size_t(count));
    for (qint64 i = 0; i < count; ++i) {
        QString question = text.sentence(14) + QStringLiteral(" در سال ") + persianDigits(text.year()) +
                           QLatin1Char(' ') + text.sentence(6);
        for (const Marker& marker : kMarkers) {
            // The second half serves the last marker alone and adds it to every question whose
            // index is not a multiple of 5. Question 7 thus gets the second, third and fourth
            // words, question 1,234 the first and fourth, and question 10 none.
            if (i % marker.every == marker.at || (marker.every == 5 && marker.at == 4 && i % 5 != 0))
                question += QLatin1Char(' ') + QString::fromUtf8(marker.word);
        }
        TestItemData row;
        row.id = firstId + i;
        row.quizPackage = package;
        row.questionText = question + QStringLiteral("؟");
        row.correctAnswer = i % 4 + 1;
        row.answerText = text.sentence(18);
        row.questionPrice = 0;
        row.questionRank = QStringLiteral("1");
        // Four ids are reserved per question, so options never share one: question 10,000 takes
        // 40,001 to 40,004 and question 10,001 starts at 40,005.
        row.option1 = contentJson(4 * row.id.value() + 1, text.sentence(3));
        row.option2 = contentJson(4 * row.id.value() + 2, text.sentence(4));
        row.option3 = contentJson(4 * row.id.value() + 3, text.sentence(2));
        row.option4 = contentJson(4 * row.id.value() + 4, text.sentence(5));
        row.favorite = i % 9 == 0;
        rows.push_back(std::move(row));
    }
    return rows;
}

// A bank of `packageCount` packages of `perPackage` varied questions, package p's ids from
// p * perPackage; the reviewed package is the middle one.
struct Bank : BenchBank {
    // With 10 packages the reviewed one is 10 / 2 + 1 = 6, and with a single package it is 1. At
    // 10,000 questions each, package 6 owns ids 60,000 to 69,999, so the ranges of neighbouring
    // packages never overlap.
    Bank(qint64 packageCount, qint64 perPackage) : reviewed(packageCount / 2 + 1), size(perPackage)
    {
        preferences = test::awaitTask(AppPreferences::initPreferences(
            {folder.filePath(QStringLiteral("preferences.json")),
             QStringLiteral("ZendorBench-") + QUuid::createUuid().toString(QUuid::WithoutBraces)}));
        test::awaitTask(categories.upsertCategories({{.id = kCourseId, .title = QStringLiteral("درس")}}));
        // One generator serves all packages, so they differ in text; a new one per package would
        // repeat the same sentences.
        VariedText text;
        for (qint64 package = 1; package <= packageCount; ++package) {
            test::awaitTask(
                packages.upsertPackage({.id = package, .catId = kCourseId, .title = QStringLiteral("بسته")}));
            auto rows = variedQuestions(text, perPackage, package, package * perPackage);
            // The copies have to be taken before the rows are moved into upsertQuestions below.
            if (package == reviewed) {
                for (const TestItemData& row : rows)
                    copies.push_back(question_bank::searchableText(row));
            }
            test::awaitTask(items.upsertQuestions(std::move(rows)));
        }
    }

    // rawReadSeconds opens this file through its own connection, past the application's storage
    // classes.
    QString path() const { return folder.filePath(QStringLiteral("db/db.sqlite")); }

    std::shared_ptr<AppPreferences> preferences;
    qint64 reviewed;
    // Questions in one package, not in the whole bank. It is the count that an opened review must
    // reach.
    qint64 size;
    // The reviewed package's folded copies, as the search compares them.
    std::vector<QString> copies;
};

// Built once per size: filling a bank of 100,000 questions takes seconds.
Bank& bankOf(qint64 perPackage)
{
    // The map owns the banks until the program ends, so the returned reference stays valid and
    // both benchmarks share a bank of the same size.
    static std::map<qint64, std::unique_ptr<Bank>> banks;
    auto& bank = banks[perPackage];
    // At 100,000 the reviewed package is the whole table, while the smaller sizes put it among
    // nine others: a size of 10,000 also means 100,000 stored questions.
    if (!bank)
        bank = perPackage >= 100'000 ? std::make_unique<Bank>(1, perPackage) : std::make_unique<Bank>(10, perPackage);
    return *bank;
}

// The process's CPU time, the database worker's included: on a busy machine the wall clock
// measures the neighbours.
double secondsOf(const auto& work)
{
    // Time spent asleep adds nothing, while work done by several threads at once is summed.
    const std::clock_t start = std::clock();
    work();
    return double(std::clock() - start) / CLOCKS_PER_SEC;
}

struct Query {
    const char* label;
    QString text;
};

// The texts as the search sheet sends them (digits in Latin, as typed in Persian).
const std::vector<Query>& queries()
{
    // The first four texts come from kMarkers itself, so a query always matches the word planted
    // in the questions. The position in this table is the benchmark's second argument, and
    // searchArguments reads the table's size while the benchmarks are registered, before main
    // runs.
    static const std::vector<Query> table = {
        {"share_0.01%", QString::fromUtf8(kMarkers[0].word)},
        {"share_2%", QString::fromUtf8(kMarkers[1].word)},
        {"share_20%", QString::fromUtf8(kMarkers[2].word)},
        {"share_80%", QString::fromUtf8(kMarkers[3].word)},
        {"two_letters", QStringLiteral("از")},
        {"persian_digits", QStringLiteral("1398")},
    };
    return table;
}

void BM_ReviewSearchVsMemoryScan(benchmark::State& state)
{
    Bank& bank = bankOf(state.range(0));
    const Query& query = queries().at(std::size_t(state.range(1)));
    state.SetLabel(query.label);
    question_bank::ReviewTestPackageController controller(bank.source, *bank.preferences);
    const question_bank::review_test_package_event::loadTestItems open{
        .testPackageId = bank.reviewed, .courseId = kCourseId, .reviewMethod = question_bank::ReviewMethod::sequential};
    // The unfiltered load happens once and outside the timing, so the iterations measure a search
    // inside a review that is already open.
    test::awaitTask(controller.loadTestItems(open));
    if (controller.state().itemCount() != bank.size) {
        state.SkipWithError("the review did not open whole");
        return;
    }
    // Only the query differs from the opening load; package, course and order stay the same.
    auto search = open;
    search.query = query.text;
    // The copies are folded, so the scan needs its query folded too. The controller gets the text
    // unfolded.
    const QString folded = question_bank::searchableQuery(query.text);
    double searchSeconds = 0;
    double scanSeconds = 0;
    qint64 hits = 0;
    qint64 scanned = 0;
    for (auto _ : state) {
        const double seconds = secondsOf([&] { test::awaitTask(controller.loadTestItems(search)); });
        scanSeconds += secondsOf([&] {
            scanned = std::count_if(bank.copies.begin(), bank.copies.end(),
                                    [&](const QString& copy) { return copy.contains(folded); });
        });
        // A search without hits is recognised by its status and counted as 0 here, which lets it
        // be compared with a scan that found nothing.
        hits = controller.state().status == question_bank::ReviewTestPackageStatus::noSearchResult
                   ? 0
                   : controller.state().itemCount();
        // Only the search is reported as the iteration's time; the scan goes into its own counter.
        state.SetIterationTime(seconds);
        searchSeconds += seconds;
    }
    // Compares the counts of the last iteration; every iteration repeats the same query.
    if (hits != scanned)
        state.SkipWithError("the search and the scan found different questions");
    state.counters["hit_share_%"] = 100.0 * double(hits) / double(bank.size);
    state.counters["search_ms"] = 1000 * searchSeconds / double(state.iterations());
    state.counters["memory_scan_ms"] = 1000 * scanSeconds / double(state.iterations());
    state.counters["search_over_scan"] = searchSeconds / scanSeconds;
}

// Two sizes with six queries give 12 runs, and all queries of one size run before the next size.
void searchArguments(benchmark::internal::Benchmark* bench)
{
    for (const qint64 size : {10'000, 100'000})
        for (std::size_t query = 0; query < queries().size(); ++query)
            bench->Args({size, qint64(query)});
}
// Targets: under 20 ms at 10,000, under 150 ms at 100,000, any query.
BENCHMARK(BM_ReviewSearchVsMemoryScan)->Apply(searchArguments)->UseManualTime()->Unit(benchmark::kMillisecond);

// Every column of the package's rows stepped through with SQLite's C interface alone.
double rawReadSeconds(const Bank& bank)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(bank.path().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM test_item WHERE quiz_package = ?", -1, &statement, nullptr);
    qint64 bytes = 0;
    // Opening the file and preparing the statement stay outside the timing, which covers binding,
    // stepping and reading the columns.
    const double seconds = secondsOf([&] {
        sqlite3_bind_int64(statement, 1, bank.reviewed);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int column = 0; column < sqlite3_column_count(statement); ++column) {
                if (sqlite3_column_type(statement, column) == SQLITE_TEXT) {
                    // Decoding to QString is part of the measured cost, as the application's rows
                    // hold their text in QStrings too.
                    const QString text =
                        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                                          sqlite3_column_bytes(statement, column));
                    bytes += text.size();
                } else {
                    // Columns that are not text are read as integers, and SQLite gives 0 for a
                    // NULL.
                    bytes += sqlite3_column_int64(statement, column);
                }
            }
        }
    });
    // The sum mixes lengths and values and means nothing in itself; using it keeps the reads from
    // being optimised away.
    benchmark::DoNotOptimize(bytes);
    // The statement goes first, because sqlite3_close refuses to close a connection that still has
    // one.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return seconds;
}

// Runs the event loop, asleep between checks, until `condition` holds (or a minute passed).
void waitUntil(const std::function<bool()>& condition)
{
    // Sleeping matters here because secondsOf counts CPU time: a loop that spun while waiting
    // would be charged to the page.
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    // The loop is the timer's context object, so a wait that ends early takes the pending timeout
    // with it.
    QTimer::singleShot(60s, &loop, &QEventLoop::quit);
    check.start(1);
    if (!condition())
        loop.exec();
}

// The page made, as the route makes it, until its pager holds every question.
void BM_ReviewOpensVsRawRead(benchmark::State& state)
{
    Bank& bank = bankOf(state.range(0));
    // The clock, utilities and image cache are made once, outside the timing. The page keeps using
    // the clock through a pointer, so the clock must outlive it.
    test::ManualWidgetClock clock;
    QTemporaryDir cache;
    const auto appUtil = std::make_shared<AppUtil>(clock);
    const auto images = std::make_shared<ImageCacheService>(cache.path());
    double openSeconds = 0;
    double rawSeconds = 0;
    for (auto _ : state) {
        // The controller and page live inside the timed block, so each iteration starts from new
        // ones and their destruction is counted as well.
        const double seconds = secondsOf([&] {
            auto controller =
                std::make_shared<question_bank::ReviewTestPackageController>(bank.source, *bank.preferences);
            question_bank::ReviewTestPackagePage page(
                controller, QStringLiteral("درس - بسته"), bank.reviewed, kCourseId,
                question_bank::ReviewMethod::sequential, true,
                {.appUtil = appUtil, .preferences = bank.preferences, .imageCache = images, .clock = &clock});
            page.resize(420, 760);
            // The page is never shown here, so the time ends with the pager's count and not with a
            // painted window.
            waitUntil([&] { return page.pager()->count() == bank.size; });
        });
        rawSeconds += rawReadSeconds(bank);
        state.SetIterationTime(seconds);
        openSeconds += seconds;
    }
    state.counters["open_ms"] = 1000 * openSeconds / double(state.iterations());
    state.counters["raw_read_ms"] = 1000 * rawSeconds / double(state.iterations());
    state.counters["open_over_raw_read"] = openSeconds / rawSeconds; // target: within 4
}
BENCHMARK(BM_ReviewOpensVsRawRead)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendor

int main(int argc, char** argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so the variable has to be
    // set before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zendor::AppThemeProvider::instance();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
