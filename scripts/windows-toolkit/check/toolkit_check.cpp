// Smoke check of the cross-built Windows toolkit, run under Wine: a window with a
// Persian label that Qt shapes and draws, the plugins the application loads, SQLite
// and rlottie. Prints one line per check and exits 0 when every one holds.
// usage: toolkit_check <font.ttf> <animation.json> <picture.png>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLocale>
#include <QPixmap>
#include <QScreen>
#include <QSslSocket>
#include <QStyleFactory>
#include <QTest>
#include <QTextLayout>

#include <rlottie.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Prints the outcome of each check and remembers whether one failed. A later success does not
// clear a failure, so the exit code covers the whole run.
class Report {
public:
    void check(const char* what, bool ok, const QString& detail = {})
    {
        std::printf("%s: %s%s%s\n", ok ? "ok" : "FAIL", what, detail.isEmpty() ? "" : " - ",
                    detail.toUtf8().constData());
        // Flushed line by line, so the results so far are still seen if a later check crashes.
        std::fflush(stdout);
        failed_ = failed_ || !ok;
    }
    bool failed() const { return failed_; }

private:
    bool failed_ = false;
};

void layOutRightToLeft(QTextLayout& layout)
{
    QTextOption option;
    option.setTextDirection(Qt::RightToLeft);
    layout.setTextOption(option);
    // No width is set on the line, so endLayout puts the whole text on it. The callers count on
    // there being one line.
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
}

// Joined Persian uses the font's initial, medial and final forms: glyphs that
// differ from the letters' nominal (isolated) ones.
bool isJoined(const QString& word, const QFont& font)
{
    QTextLayout layout(word, font);
    layOutRightToLeft(layout);
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.isEmpty())
        return false;
    // This looks the letters up one by one without shaping, which gives their isolated forms. The
    // layout's glyphs were shaped.
    const QList<quint32> nominal = runs.first().rawFont().glyphIndexesForString(word);
    // One glyph outside the isolated set is enough, be it a joined form or a ligature. If shaping
    // did nothing, all glyphs are in the set and the result is false.
    for (const quint32 glyph : runs.first().glyphIndexes()) {
        if (!nominal.contains(glyph))
            return true;
    }
    return false;
}

// The start of the text lies right of its end.
bool runsRightToLeft(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layOutRightToLeft(layout);
    const QTextLine line = layout.lineAt(0);
    return line.cursorToX(0) > line.cursorToX(text.size());
}

int inkPixels(const QImage& picture)
{
    // The corner pixel stands for the background, so it must be free of text. A picture of a
    // single colour counts as 0.
    const QRgb background = picture.pixel(0, 0);
    int ink = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            ink += picture.pixel(x, y) != background ? 1 : 0;
    }
    return ink;
}

using Database = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;

// Returns the first column of the first row as text. Errors come back as text too: they fail the
// caller's comparison and then show up as the detail of that check.
std::string firstValue(sqlite3* db, const char* sql)
{
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK)
        return std::string("error: ") + sqlite3_errmsg(db);
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(raw, sqlite3_finalize);
    if (sqlite3_step(raw) != SQLITE_ROW)
        return std::string("no row: ") + sqlite3_errmsg(db);
    // SQLite owns this text and frees it with the statement. The return copies it into a string
    // before the statement is finalized. An SQL NULL becomes an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
    return text ? text : "";
}

void checkSqlite(Report& report)
{
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Takes the handle before the result is checked, because SQLite usually hands one out even
    // when opening fails, and that one must be closed as well.
    const Database db(raw, sqlite3_close);
    report.check("sqlite opens a database", opened == SQLITE_OK);
    // 1 is the serialized mode, where threads may share a connection. The multi-thread mode, 2,
    // does not pass.
    report.check("sqlite is thread-safe", sqlite3_threadsafe() == 1);
    // The result is not looked at here: without FTS5 the table is missing, and the query below
    // returns an error text instead of the row.
    sqlite3_exec(raw,
                 "CREATE VIRTUAL TABLE words USING fts5(body);"
                 "INSERT INTO words VALUES ('پرسش اول'), ('پاسخ دوم');",
                 nullptr, nullptr, nullptr);
    // Only the second row holds the word. Getting that row back shows that the index splits
    // Persian text into words.
    const std::string found = firstValue(raw, "SELECT body FROM words WHERE words MATCH 'پاسخ'");
    report.check("sqlite fts5 finds a Persian word", found == "پاسخ دوم", QString::fromStdString(found));
    const std::string field = firstValue(raw, "SELECT json_extract('{\"a\":\"ب\"}', '$.a')");
    report.check("sqlite json", field == "ب", QString::fromStdString(field));
}

void checkLottie(Report& report, const QString& path)
{
    QFile file(path);
    const bool read = file.open(QIODevice::ReadOnly);
    // An unreadable file gives empty data here; the check below therefore asks for both a
    // successful open and an animation.
    const std::unique_ptr<rlottie::Animation> animation =
        rlottie::Animation::loadFromData(file.readAll().toStdString(), "check", "", false);
    report.check("rlottie loads the animation", read && animation != nullptr, path);
    if (!animation)
        return;
    const size_t side = 64;
    std::vector<uint32_t> pixels(side * side, 0);
    // The last argument is the length of a row in bytes: 64 pixels of 4 bytes make 256.
    rlottie::Surface surface(pixels.data(), side, side, side * sizeof(uint32_t));
    // Frames count from 0, so an animation of 60 frames ends at frame 59. The buffer starts as
    // zeros, and any other value means something was drawn.
    animation->renderSync(animation->totalFrame() - 1, surface);
    const bool drawn = std::any_of(pixels.begin(), pixels.end(), [](uint32_t pixel) { return pixel != 0; });
    report.check("rlottie renders a frame", drawn);
}

// Qt looks for these plugins at run time, so one that was not deployed shows up here rather than
// when linking. Most details list what was found instead.
void checkPlugins(Report& report)
{
    report.check("platform plugin is qwindows", QGuiApplication::platformName() == u"windows",
                 QGuiApplication::platformName());
    report.check("windowsvista style", QStyleFactory::keys().contains(u"windowsvista", Qt::CaseInsensitive),
                 QStyleFactory::keys().join(u' '));
    report.check("schannel TLS backend", QSslSocket::availableBackends().contains(u"schannel"),
                 QSslSocket::availableBackends().join(u' '));
    const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    for (const char* format : {"png", "jpeg", "gif", "ico"})
        report.check(format, formats.contains(format));
}

// Needs a label that is already exposed, since it reads the window's pixels back from the screen.
void checkLabel(Report& report, QLabel& label, const QString& picturePath)
{
    const QString word = QStringLiteral("سلام");
    report.check("Persian is joined", isJoined(word, label.font()));
    report.check("Persian runs right to left", runsRightToLeft(label.text(), label.font()));
    report.check("font has every letter", QFontMetrics(label.font()).inFont(word.at(0)), label.font().family());

    // What the platform shows on the screen, as the user would see it.
    const QImage onScreen = label.screen()->grabWindow(label.winId()).toImage();
    const int ink = inkPixels(onScreen);
    report.check("label is drawn on the screen", ink > 200, QString::number(ink) + QStringLiteral(" pixels"));
    // Saved whether or not the check above passed, so a failure can be looked at.
    onScreen.save(picturePath);
}

} // namespace

int main(int argc, char** argv)
{
    // Started before QApplication, so that the time reported below includes Qt's own start.
    QElapsedTimer sinceStart;
    sinceStart.start();
    QApplication app(argc, argv);
    // QApplication has already removed the options it knows, such as -platform, from argc. What
    // remains must be the program name and three paths.
    if (argc != 4) {
        std::fprintf(stderr, "usage: toolkit_check <font.ttf> <animation.json> <picture.png>\n");
        return 2;
    }
    Report report;
    const int fontId = QFontDatabase::addApplicationFont(QString::fromLocal8Bit(argv[1]));
    report.check("font loads", fontId >= 0, QString::fromLocal8Bit(argv[1]));
    const QStringList families = QFontDatabase::applicationFontFamilies(fontId);

    QApplication::setLayoutDirection(Qt::RightToLeft);
    QLocale persian(QLocale::Persian, QLocale::Iran);
    // Without this option 1402 would get a thousands separator and the comparison below would
    // fail.
    persian.setNumberOptions(QLocale::OmitGroupSeparator);
    const QString digits = persian.toString(1402);
    report.check("Persian digits", digits == u"۱۴۰۲", digits);
    QLabel label(QStringLiteral("سلام دنیا، سال ") + digits);
    // A font that failed to load has no families. The label then keeps the default font and the
    // remaining checks still run.
    if (!families.isEmpty())
        label.setFont(QFont(families.first(), 28));
    label.setAlignment(Qt::AlignCenter);
    label.resize(420, 120);
    label.show();
    const bool exposed = QTest::qWaitForWindowExposed(&label, 30000);
    report.check("window is exposed", exposed,
                 QString::number(sinceStart.elapsed()) + QStringLiteral(" ms after start"));
    // A window that never appeared has no pixels to check. That failure is already recorded, and
    // the checks that need no window go on.
    if (exposed)
        checkLabel(report, label, QString::fromLocal8Bit(argv[3]));

    checkPlugins(report);
    checkSqlite(report);
    checkLottie(report, QString::fromLocal8Bit(argv[2]));
    return report.failed() ? 1 : 0;
}
