// The optimised application's resident memory as a user walks it: signed in, every section of
// the bottom bar, the side menu, and the review player on a package of 10,000 questions. Each
// step prints the resident and the peak figure; the target is under 80 MB after every step.
// Run through bench/memory_walk.sh, which starts the backend and the window session.
#include "tests/e2e/app_driver.h"
#include "tests/e2e/running_application.h"

#include <QApplication>
#include <QFile>
#include <QMap>
#include <QTest>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string_view>

#include <malloc.h>
#include <sys/resource.h>

namespace zendor::e2e {
namespace {

constexpr int kGrantedPackage = 501;
constexpr int kReviewedQuestions = 10'000;
constexpr double kTargetMegabytes = 80;

const Account kWalker{QStringLiteral("09120000901"), QStringLiteral("989120000901"), QStringLiteral("سارا"),
                      QStringLiteral("رهرو")};

// A line of /proc/self/status in MB ("VmRSS", "VmHWM").
double statusMegabytes(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').front().toDouble() / 1024;
    }
    return -1;
}

// With MEMORY_WALK_MAPS set: the mappings holding most resident memory, summed by file.
void printLargestMappings()
{
    if (qEnvironmentVariableIsEmpty("MEMORY_WALK_MAPS"))
        return;
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return;
    QMap<QByteArray, double> byName;
    QByteArray name;
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 5 && fields[0].contains('-'))
            name = fields.size() >= 6 ? fields[5] : QByteArray("[anonymous]");
        else if (fields.size() >= 2 && fields[0] == "Rss:")
            byName[name] += fields[1].toDouble() / 1024;
    }
    QList<std::pair<double, QByteArray>> sorted;
    for (auto entry = byName.cbegin(); entry != byName.cend(); ++entry)
        sorted.append({entry.value(), entry.key()});
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    for (qsizetype i = 0; i < std::min<qsizetype>(20, sorted.size()); ++i)
        std::printf("resident in %-60s %6.1f MB\n", sorted[i].second.constData(), sorted[i].first);
}

// After the step's page came to rest and its loads had a moment to land.
double reportResident(const char* step)
{
    EXPECT_TRUE(eventually(pagesAtRest));
    QTest::qWait(1500);
    const double resident = statusMegabytes("VmRSS");
    const struct mallinfo2 heap = mallinfo2();
    std::printf("resident after %-28s %6.1f MB   (anonymous %5.1f: heap in use %5.1f, free in it %5.1f; files %5.1f; "
                "peak %6.1f)\n",
                step, resident, statusMegabytes("RssAnon"), double(heap.uordblks + heap.hblkhd) / (1024 * 1024),
                double(heap.fordblks) / (1024 * 1024), statusMegabytes("RssFile"), statusMegabytes("VmHWM"));
    std::fflush(stdout);
    return resident;
}

// Timer events by the class of their receiver: what wakes the event loop.
class TimerCount : public QObject {
public:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() == QEvent::Timer)
            ++counts_[QString::fromLatin1(receiver->metaObject()->className())];
        return false;
    }
    QString summary() const
    {
        QStringList parts;
        for (auto count = counts_.cbegin(); count != counts_.cend(); ++count)
            parts << QStringLiteral("%1 × %2").arg(count.key()).arg(count.value());
        return parts.isEmpty() ? QStringLiteral("none") : parts.join(QStringLiteral(", "));
    }

private:
    QMap<QString, int> counts_;
};

// The process's CPU time while it idles for ten seconds on the step's page, as a share of a core:
// about nothing where nothing moves.
void reportIdleCpu(const char* step)
{
    const auto cpuSeconds = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
               double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    };
    constexpr int kIdleMs = 10'000;
    TimerCount timers;
    qApp->installEventFilter(&timers);
    const double start = cpuSeconds();
    QTest::qWait(kIdleMs);
    const double spent = cpuSeconds() - start;
    qApp->removeEventFilter(&timers);
    std::printf("idle CPU on %-32s %5.2f %% of a core; timer events: %s\n", step, 100 * spent / (kIdleMs / 1000.0),
                qPrintable(timers.summary()));
    std::fflush(stdout);
}

// The granted package grown to the reviewed size in the account's own bank, as a large
// downloaded package would lie there.
void growTheGrantedPackage()
{
    const QStringList accounts = accountFolders();
    ASSERT_EQ(accounts.size(), 1);
    const QByteArray path = questionBankOf(accounts.front()).toLocal8Bit();
    ASSERT_TRUE(eventually([] {
        return countInQuestionBank(questionBankOf(accountFolders().front()),
                                   "SELECT count(*) FROM test_item WHERE quiz_package = ?1", kGrantedPackage) > 0;
    }));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.constData(), &db), SQLITE_OK);
    sqlite3_busy_timeout(db, 10'000);
    // The texts are bound (?3 to ?8): clang-format splits long Persian literals apart.
    const char* sql = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?2) "
                      "INSERT OR IGNORE INTO test_item (id, quiz_package, question_text, correct_answer, "
                      "answer_text, question_rank, option_1, option_2, option_3, option_4, favorite) "
                      "SELECT 900000 + i, ?1, ?3 || i, i % 4 + 1, ?4 || i, '1', "
                      "json_object('id', 4 * i + 1, 'text', ?5), json_object('id', 4 * i + 2, 'text', ?6), "
                      "json_object('id', 4 * i + 3, 'text', ?7), json_object('id', 4 * i + 4, 'text', ?8), 0 "
                      "FROM n";
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_bind_int(statement, 1, kGrantedPackage);
    sqlite3_bind_int(statement, 2, kReviewedQuestions);
    const QByteArray texts[] = {
        QStringLiteral("کدام گزینه درباره‌ی ویژگی‌های این پدیده درست است؟ ")
            .toUtf8(),
        QStringLiteral("پاسخ تشریحی سوال ").toUtf8(),
        QStringLiteral("گزینه اول").toUtf8(),
        QStringLiteral("گزینه دوم").toUtf8(),
        QStringLiteral("گزینه سوم").toUtf8(),
        QStringLiteral("گزینه چهارم").toUtf8(),
    };
    for (int i = 0; i < 6; ++i)
        sqlite3_bind_text(statement, 3 + i, texts[i].constData(), int(texts[i].size()), SQLITE_STATIC);
    EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE) << sqlite3_errmsg(db);
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

TEST(MemoryWalk, EverySectionAndATenThousandQuestionReview)
{
    ASSERT_FALSE(qEnvironmentVariable("ZENDOR_SETTINGS").isEmpty()) << "run through bench/memory_walk.sh";
    const RunningApplication application;
    ASSERT_TRUE(application.started());
    ASSERT_NE(waitUntilShown(QStringLiteral("introPage")), nullptr);
    double worst = reportResident("the intro");
    ASSERT_NO_FATAL_FAILURE(passTheIntro());
    ASSERT_NO_FATAL_FAILURE(signIn(kWalker));
    ASSERT_NO_FATAL_FAILURE(finishTheTour());
    ASSERT_NO_FATAL_FAILURE(growTheGrantedPackage());
    worst = std::max(worst, reportResident("signing in"));

    const struct {
        const char* step;
        const char* label;
        const char* page;
    } sections[] = {{"the review section", "مرور تست", "reviewPage"},
                    {"the exams section", "آزمون", "examTabsPage"},
                    {"the results section", "نتایج آزمون", "examResultsTabsPage"},
                    {"home", "خانه", "homePage"}};
    for (const auto& section : sections) {
        ASSERT_NO_FATAL_FAILURE(openSection(QString::fromUtf8(section.label), QString::fromLatin1(section.page)));
        worst = std::max(worst, reportResident(section.step));
        if (std::string_view(section.page) == "examResultsTabsPage")
            reportIdleCpu(section.step); // home hidden under another section
    }
    reportIdleCpu("home, its banners turning");
    // For a heap profile of what the sections keep: everything still allocated counts as leaked.
    if (!qEnvironmentVariableIsEmpty("MEMORY_WALK_EXIT_AFTER_SECTIONS"))
        std::quick_exit(0);
    QWidget* drawer = openSideMenu();
    ASSERT_NE(drawer, nullptr);
    worst = std::max(worst, reportResident("the side menu"));
    closeSideMenu(*drawer);

    ASSERT_NO_FATAL_FAILURE(chooseInTheReviewSetup(kGrantedPackageReview));
    ASSERT_NO_FATAL_FAILURE(clickNamed(QStringLiteral("شروع")));
    ASSERT_NE(waitUntilShown(QStringLiteral("reviewTestPackagePage")), nullptr);
    EXPECT_TRUE(eventually([] {
        return showsQuestionCounter(1, seededQuestionCount(kGrantedPackage) + kReviewedQuestions);
    })) << "the player shows the grown package";
    worst = std::max(worst, reportResident("the 10,000-question review"));
    pressEscapeOn(*waitUntilShown(QStringLiteral("reviewTestPackagePage")));
    ASSERT_NO_FATAL_FAILURE(openSection(QStringLiteral("خانه"), QStringLiteral("homePage")));
    worst = std::max(worst, reportResident("home after the review"));

    std::printf("worst resident %.1f MB against the %.0f MB target\n", worst, kTargetMegabytes);
    printLargestMappings();
}

} // namespace
} // namespace zendor::e2e
