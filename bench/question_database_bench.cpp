// Installing a package through the insert-or-update path against SQLite's raw
// ceiling on the same machine (one prepared statement per table in one transaction),
// installing a downloaded package file against its parse plus that upsert,
// reading a package back as entities, and searching a package of a large bank
// against the scan of every row's JSON.
#include "features/question_bank/api/data/question_conversions.h"
#include "features/question_bank/database/app_database.h"
#include "features/question_bank/database/category_dao.h"
#include "features/question_bank/database/local_data_source_impl.h"
#include "features/question_bank/database/package_dao.h"
#include "features/question_bank/database/question_dao.h"
#include "features/question_bank/database/question_search_index.h"
#include "features/question_bank/database/row_queries.h"
#include "features/question_bank/database/table_mapping.h"
#include "features/question_bank/downloads/data/downloaded_items_parser.h"
#include "features/question_bank/review/presentation/review_numbering.h"
#include "tests/test_support/await_task.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <ctime>
#include <numeric>
#include <random>

namespace zendor {

using question_bank::AppDatabase;
using question_bank::CategoryEntity;
using question_bank::columnNames;
using question_bank::forEachColumn;
using question_bank::kDownloadedContentKeys;
using question_bank::LocalDataSourceImpl;
using question_bank::numberInSavedOrder;
using question_bank::packageQuestionsOf;
using question_bank::QuestionContent;
using question_bank::searchableText;
using question_bank::selectRows;
using question_bank::SqliteConnection;
using question_bank::SqliteStatement;
using question_bank::TestCategoryDao;
using question_bank::TestItemDao;
using question_bank::TestItemData;
using question_bank::TestItemTable;
using question_bank::TestPackageDao;
using question_bank::TestPackageEntity;
using question_bank::toPackedQuestions;
using question_bank::toQuestionEntities;
using question_bank::toSqlValue;

namespace {

constexpr qint64 packageId = 10;

QString contentJson(qint64 id, const QString& text)
{
    return QString::fromStdString(QuestionContent{.id = id, .text = text}.toJson().dump());
}

// Questions shaped like a downloaded package: Persian texts, four options as
// content JSON, media columns mostly empty. Ids run from firstId up.
std::vector<TestItemData> packageQuestions(qint64 count, qint64 package = packageId, qint64 firstId = 1)
{
    std::vector<TestItemData> rows;
    rows.reserve(std::size_t(count));
    const QString stem =
        QStringLiteral("کدام گزینه درباره‌ی ویژگی‌های این پدیده درست است؟ ")
            .repeated(2);
    for (qint64 i = 0; i < count; ++i) {
        TestItemData row;
        row.id = firstId + i;
        row.quizPackage = package;
        row.questionText = stem + QString::number(i);
        row.correctAnswer = i % 4 + 1;
        row.answerText = QStringLiteral("پاسخ تشریحی سوال %1 با توضیح کوتاه").arg(i);
        row.questionPrice = 0;
        row.questionRank = QStringLiteral("1");
        row.option1 = contentJson(4 * i + 1, QStringLiteral("گزینه اول"));
        row.option2 = contentJson(4 * i + 2, QStringLiteral("گزینه دوم"));
        row.option3 = contentJson(4 * i + 3, QStringLiteral("گزینه سوم"));
        row.option4 = contentJson(4 * i + 4, QStringLiteral("گزینه چهارم"));
        row.favorite = false;
        rows.push_back(std::move(row));
    }
    return rows;
}

// A fresh database holding the package row, already open.
struct FreshDatabase {
    QTemporaryDir directory;
    AppDatabase database{directory.path()};
    TestItemDao items{database};

    FreshDatabase()
    {
        TestCategoryDao categories(database);
        TestPackageDao packages(database);
        test::awaitTask(categories.upsertCategories({{.id = 1, .title = QStringLiteral("درس")}}));
        test::awaitTask(packages.upsertPackage({.id = packageId, .catId = 1, .title = QStringLiteral("بسته")}));
    }
};

// The ceiling: every column bound by position into one prepared INSERT, and each question's
// search copy (its text made beforehand) into another, one transaction.
void insertRaw(SqliteConnection& connection, const std::vector<TestItemData>& rows, const std::vector<QString>& copies)
{
    std::string names;
    std::string placeholders;
    for (const std::string_view name : columnNames<TestItemTable>) {
        names += (names.empty() ? "" : ", ") + std::string(name);
        placeholders += placeholders.empty() ? "?" : ", ?";
    }
    SqliteStatement& statement =
        connection.cached("INSERT INTO test_item (" + names + ") VALUES (" + placeholders + ")");
    SqliteStatement& copy = connection.cached("INSERT INTO question_search (quiz_package, id, text) VALUES (?, ?, ?)");
    connection.execute("BEGIN");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TestItemData& row = rows[i];
        int index = 1;
        forEachColumn<TestItemTable>(
            [&](std::size_t, const auto& column) { statement.bind(index++, toSqlValue(row.*column.field)); });
        statement.execute();
        copy.bind(1, *row.quizPackage);
        copy.bind(2, *row.id);
        copy.bind(3, copies[i]);
        copy.execute();
    }
    connection.execute("COMMIT");
}

// The true floor: SQLite's C interface alone on the same file, one prepared INSERT per table
// bound by position from the rows' own texts, and each search copy made beforehand, in one
// transaction.
void bindText(sqlite3_stmt* statement, int index, const std::optional<QString>& text)
{
    if (text)
        sqlite3_bind_text16(statement, index, text->utf16(), int(text->size() * 2), SQLITE_STATIC);
    else
        sqlite3_bind_null(statement, index);
}

void bindInteger(sqlite3_stmt* statement, int index, const auto& value)
{
    if (value)
        sqlite3_bind_int64(statement, index, qint64(*value));
    else
        sqlite3_bind_null(statement, index);
}

void insertPlainC(const QString& file, const std::vector<TestItemData>& rows, const std::vector<QString>& copies)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO test_item (id, quiz_package, question_text, question_image, question_video, "
                       "question_audio, correct_answer, answer_text, answer_image, answer_video, answer_audio, "
                       "question_price, question_rank, question_attachment, option_1, option_2, option_3, option_4, "
                       "answer_attachment, favorite) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, "
                       "?14, ?15, ?16, ?17, ?18, ?19, ?20)",
                       -1, &insert, nullptr);
    sqlite3_stmt* copy = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO question_search (quiz_package, id, text) VALUES (?, ?, ?)", -1, &copy, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TestItemData& row = rows[i];
        bindInteger(insert, 1, row.id);
        bindInteger(insert, 2, row.quizPackage);
        bindText(insert, 3, row.questionText);
        bindText(insert, 4, row.questionImage);
        bindText(insert, 5, row.questionVideo);
        bindText(insert, 6, row.questionAudio);
        bindInteger(insert, 7, row.correctAnswer);
        bindText(insert, 8, row.answerText);
        bindText(insert, 9, row.answerImage);
        bindText(insert, 10, row.answerVideo);
        bindText(insert, 11, row.answerAudio);
        if (row.questionPrice)
            sqlite3_bind_double(insert, 12, *row.questionPrice);
        else
            sqlite3_bind_null(insert, 12);
        bindText(insert, 13, row.questionRank);
        bindText(insert, 14, row.questionAttachment);
        bindText(insert, 15, row.option1);
        bindText(insert, 16, row.option2);
        bindText(insert, 17, row.option3);
        bindText(insert, 18, row.option4);
        bindText(insert, 19, row.answerAttachment);
        bindInteger(insert, 20, row.favorite);
        sqlite3_step(insert);
        sqlite3_reset(insert);
        sqlite3_bind_int64(copy, 1, *row.quizPackage);
        sqlite3_bind_int64(copy, 2, *row.id);
        bindText(copy, 3, copies[i]);
        sqlite3_step(copy);
        sqlite3_reset(copy);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(copy);
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

// The process's CPU time, the database worker's included: on a busy machine the wall clock
// measures the neighbours.
double secondsOf(const auto& work)
{
    const std::clock_t start = std::clock();
    work();
    return double(std::clock() - start) / CLOCKS_PER_SEC;
}

void BM_InstallPackageVsRawCeiling(benchmark::State& state)
{
    const auto rows = packageQuestions(state.range(0));
    std::vector<QString> copies;
    for (const TestItemData& row : rows)
        copies.push_back(searchableText(row));
    double upsertSeconds = 0;
    double rawSeconds = 0;
    double plainSeconds = 0;
    for (auto _ : state) {
        FreshDatabase plainTarget;
        plainSeconds += secondsOf([&] {
            insertPlainC(plainTarget.directory.filePath(QString::fromLatin1(AppDatabase::fileName)), rows, copies);
        });
        FreshDatabase rawTarget;
        const double raw = secondsOf(
            [&] { test::awaitTask(rawTarget.database.run([&](SqliteConnection& c) { insertRaw(c, rows, copies); })); });
        FreshDatabase upsertTarget;
        auto batch = rows; // installation hands its rows over; the copy is not part of it
        const double upsert = secondsOf([&] { test::awaitTask(upsertTarget.items.upsertQuestions(std::move(batch))); });
        state.SetIterationTime(upsert);
        upsertSeconds += upsert;
        rawSeconds += raw;
    }
    const double rowsWritten = double(state.range(0)) * double(state.iterations());
    state.counters["upsert_rows_per_s"] = rowsWritten / upsertSeconds;
    state.counters["raw_rows_per_s"] = rowsWritten / rawSeconds;
    state.counters["upsert_over_raw"] = upsertSeconds / rawSeconds;
    state.counters["plain_c_rows_per_s"] = rowsWritten / plainSeconds;
    state.counters["upsert_over_plain_c"] = upsertSeconds / plainSeconds; // target: at most 1.5
}
BENCHMARK(BM_InstallPackageVsRawCeiling)->Arg(10'000)->Arg(100'000)->UseManualTime()->Unit(benchmark::kMillisecond);

// The package file as the server sends it: {"data": [question objects with nested contents]}.
QByteArray packageFileText(const std::vector<TestItemData>& rows)
{
    Json data = Json::array();
    for (const TestItemData& row : rows) {
        Json item = row.toJson();
        for (const char* key : kDownloadedContentKeys)
            item[key] = item[key].is_null() ? Json(nullptr) : Json::parse(item[key].get<std::string>());
        data.push_back(std::move(item));
    }
    return QByteArray::fromStdString(Json{{"data", std::move(data)}, {"metadata", nullptr}}.dump());
}

QString readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the package file");
    return QString::fromUtf8(file.readAll());
}

// A downloaded package installed from its file (read, parse, rows, one installation
// transaction) against the JSON parse of the same text plus the upsert of ready rows.
void BM_InstallDownloadedPackageVsParseAndUpsert(benchmark::State& state)
{
    const auto rows = packageQuestions(state.range(0));
    QTemporaryDir fileFolder;
    const QString filePath = fileFolder.filePath(QStringLiteral("test.json"));
    {
        QFile file(filePath);
        if (!file.open(QIODevice::WriteOnly) || file.write(packageFileText(rows)) < 0) {
            state.SkipWithError("cannot write the package file");
            return;
        }
    }
    const TestPackageEntity entity{
        .id = packageId,
        .category = std::make_shared<const CategoryEntity>(CategoryEntity{.id = 1, .title = QStringLiteral("درس")}),
        .title = QStringLiteral("بسته"),
    };
    double installSeconds = 0;
    double baselineSeconds = 0;
    for (auto _ : state) {
        FreshDatabase baselineTarget;
        auto batch = rows;
        const double baseline = secondsOf([&] {
            const Json parsed = Json::parse(readText(filePath).toStdString());
            benchmark::DoNotOptimize(parsed.size());
            test::awaitTask(baselineTarget.items.upsertQuestions(std::move(batch)));
        });

        FreshDatabase installTarget;
        TestCategoryDao categories(installTarget.database);
        TestPackageDao packages(installTarget.database);
        LocalDataSourceImpl local(categories, packages, installTarget.items, installTarget.database);
        const double install = secondsOf([&] {
            auto downloaded = packageQuestionsOf(Json::parse(readText(filePath).toStdString()), false);
            test::awaitTask(local.installPackage(entity, std::move(downloaded->rows)));
        });
        state.SetIterationTime(install);
        installSeconds += install;
        baselineSeconds += baseline;
    }
    state.counters["install_ms"] = 1000 * installSeconds / double(state.iterations());
    state.counters["parse_plus_upsert_ms"] = 1000 * baselineSeconds / double(state.iterations());
    state.counters["install_over_parse_plus_upsert"] = installSeconds / baselineSeconds; // target: at most 2
}
BENCHMARK(BM_InstallDownloadedPackageVsParseAndUpsert)->Arg(10'000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ReadPackageAsEntities(benchmark::State& state)
{
    FreshDatabase source;
    test::awaitTask(source.items.upsertQuestions(packageQuestions(state.range(0))));
    double seconds = 0;
    for (auto _ : state) {
        seconds += secondsOf([&] {
            const auto rows = test::awaitTask(source.items.getQuestionsOfPackage(packageId));
            const auto entities = toQuestionEntities(rows);
            benchmark::DoNotOptimize(entities.data());
        });
    }
    state.counters["rows_per_s"] =
        benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate);
    // Per row (CPU, the worker's part too): within 1.2 times at 100,000 of 10,000 when the read
    // grows with the package.
    state.counters["us_per_row"] = 1e6 * seconds / double(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadPackageAsEntities)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// A bank of `packages` packages of `perPackage` questions each, package p's ids from p * perPackage.
void fillBank(FreshDatabase& bank, qint64 packages, qint64 perPackage)
{
    TestPackageDao packageRows(bank.database);
    for (qint64 package = 1; package <= packages; ++package) {
        test::awaitTask(packageRows.upsertPackage({.id = package, .catId = 1, .title = QStringLiteral("بسته")}));
        test::awaitTask(bank.items.upsertQuestions(packageQuestions(perPackage, package, package * perPackage)));
    }
}

// One package of 10,000 questions read as entities inside a bank of 100,000 against the same
// package read alone: the read by package should not grow with the rest of the bank.
void BM_ReadPackageInBankVsAlone(benchmark::State& state)
{
    constexpr qint64 packages = 10;
    constexpr qint64 perPackage = 10'000;
    constexpr qint64 readPackage = 5;
    FreshDatabase bank;
    fillBank(bank, packages, perPackage);
    FreshDatabase alone;
    TestPackageDao alonePackages(alone.database);
    test::awaitTask(alonePackages.upsertPackage({.id = readPackage, .catId = 1, .title = QStringLiteral("بسته")}));
    test::awaitTask(alone.items.upsertQuestions(packageQuestions(perPackage, readPackage, readPackage * perPackage)));
    const auto readOf = [](FreshDatabase& source) {
        return secondsOf([&] {
            const auto rows = test::awaitTask(source.items.getQuestionsOfPackage(readPackage));
            benchmark::DoNotOptimize(toQuestionEntities(rows).data());
        });
    };
    double inBankSeconds = 0;
    double aloneSeconds = 0;
    for (auto _ : state) {
        const double inBank = readOf(bank);
        aloneSeconds += readOf(alone);
        state.SetIterationTime(inBank);
        inBankSeconds += inBank;
    }
    state.counters["in_bank_over_alone"] = inBankSeconds / aloneSeconds; // about 1 with the package index
}
BENCHMARK(BM_ReadPackageInBankVsAlone)->UseManualTime()->Unit(benchmark::kMillisecond);

// A random review resumed: the package read back and numbered in the order saved with the
// position (every id of the package, shuffled).
void BM_ReadPackageInSavedRandomOrder(benchmark::State& state)
{
    FreshDatabase source;
    test::awaitTask(source.items.upsertQuestions(packageQuestions(state.range(0))));
    std::vector<qint64> order(std::size_t(state.range(0)));
    std::iota(order.begin(), order.end(), qint64(1));
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    double seconds = 0;
    for (auto _ : state) {
        seconds += secondsOf([&] {
            const auto rows = test::awaitTask(source.items.getQuestionsOfPackage(packageId));
            const auto entities = numberInSavedOrder(toPackedQuestions(rows), order);
            benchmark::DoNotOptimize(entities.data());
        });
    }
    state.counters["us_per_row"] = 1e6 * seconds / double(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadPackageInSavedRandomOrder)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// What the search ran before it had its folded copy: every row of the package scanned, each
// option's JSON read for its text, LIKE over the stored texts.
std::vector<TestItemData> scanSearch(SqliteConnection& connection, qint64 package, const QString& text)
{
    std::string sql = "SELECT * FROM test_item WHERE quiz_package = ?1 AND (question_text LIKE ?2 ESCAPE '\\'";
    for (const char* column : {"option_1", "option_2", "option_3", "option_4"})
        sql += std::string(" OR (CASE WHEN json_valid(") + column + ") THEN json_extract(" + column +
               ", '$.text') END) LIKE ?2 ESCAPE '\\'";
    return selectRows<TestItemTable>(connection, sql + ")", {package, QLatin1Char('%') + text + QLatin1Char('%')});
}

// One package of 10,000 questions in a bank of 100,000: the search as the review player runs it
// (through the worker, a query in Persian digits) against the scan it replaced.
void BM_SearchPackageInBankVsRawScan(benchmark::State& state)
{
    constexpr qint64 packages = 10;
    constexpr qint64 perPackage = 10'000;
    constexpr qint64 searched = 5;
    FreshDatabase bank;
    fillBank(bank, packages, perPackage);
    // The question numbered 1234 of package 5, and no other.
    const QString persianQuery = QStringLiteral("۱۲۳۴");
    const QString latinQuery = QStringLiteral("1234");
    double searchSeconds = 0;
    double scanSeconds = 0;
    std::size_t found = 0;
    for (auto _ : state) {
        const double search = secondsOf(
            [&] { found = test::awaitTask(bank.items.searchPackageQuestions(searched, persianQuery, false)).size(); });
        const double scan = secondsOf([&] {
            const auto rows = test::awaitTask(bank.database.run(
                [&](SqliteConnection& connection) { return scanSearch(connection, searched, latinQuery); }));
            benchmark::DoNotOptimize(rows.data());
        });
        state.SetIterationTime(search);
        searchSeconds += search;
        scanSeconds += scan;
    }
    if (found != 1)
        state.SkipWithError("the search did not find its one question");
    state.counters["search_ms"] = 1000 * searchSeconds / double(state.iterations()); // target: under 20
    state.counters["raw_scan_ms"] = 1000 * scanSeconds / double(state.iterations());
    state.counters["search_over_raw_scan"] = searchSeconds / scanSeconds; // the scan is the ceiling: below 1
}
BENCHMARK(BM_SearchPackageInBankVsRawScan)->UseManualTime()->Unit(benchmark::kMillisecond);

// The question editor opening one question of a long package: the question by key with its
// place and its package's count, beside a read of the package's rows (what finding it took).
void BM_EditorReadsOneQuestionVsThePackage(benchmark::State& state)
{
    FreshDatabase source;
    test::awaitTask(source.items.upsertQuestions(packageQuestions(state.range(0))));
    TestCategoryDao categories(source.database);
    TestPackageDao packages(source.database);
    LocalDataSourceImpl local(categories, packages, source.items, source.database);
    const qint64 middle = state.range(0) / 2;
    double byKeySeconds = 0;
    double packageSeconds = 0;
    for (auto _ : state) {
        const double byKey = secondsOf([&] {
            const auto found = test::awaitTask(local.getNumberedQuestion(middle));
            if (!found || found->numberInPackage != middle)
                state.SkipWithError("the question was not found at its place");
        });
        packageSeconds += secondsOf([&] {
            benchmark::DoNotOptimize(test::awaitTask(local.getPackageQuestions(packageId, false, std::nullopt)));
        });
        state.SetIterationTime(byKey);
        byKeySeconds += byKey;
    }
    state.counters["by_key_ms"] = 1000 * byKeySeconds / double(state.iterations());
    state.counters["package_read_ms"] = 1000 * packageSeconds / double(state.iterations());
}
BENCHMARK(BM_EditorReadsOneQuestionVsThePackage)
    ->Arg(10'000)
    ->Arg(100'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendor

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
