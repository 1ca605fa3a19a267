// Every registration of the application and every row of its route table, built the way
// the running application builds them.
#include "tests/app/composition_root_fixture.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <map>
#include <set>

namespace zendor::test {
namespace {

// Routes that pages open before the page behind them exists; each goes when its page lands.
const std::set<QString> kExpectedMissing{};

using WiringTest = CompositionRootFixture;

TEST_F(WiringTest, EveryRegistrationResolvesAsItsKindSays)
{
    const std::vector<std::string> names = locator().registeredTypeNames();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::shared_ptr<void> first;
        // Resolving by name constructs the object with all it depends on, so a missing dependency
        // shows up here under the name in the trace.
        ASSERT_NO_THROW(first = locator().getByName(name));
        ASSERT_NE(first, nullptr);
        // The first object is still held at this point. If it were released, a factory's second
        // object could get the same address and look like the same one.
        const std::shared_ptr<void> second = locator().getByName(name);
        if (locator().kindOf(name) == ServiceLocator::Kind::factory)
            EXPECT_NE(first, second) << "a factory makes a new object at every lookup";
        else
            EXPECT_EQ(first, second) << "a shared entry gives one object";
    }
}

TEST_F(WiringTest, EveryRouteBuildsItsPageWithItsHolder)
{
    ASSERT_FALSE(table.rows().empty());
    for (const RouteRow& row : table.rows()) {
        SCOPED_TRACE(row.name.toStdString());
        // Pages are pushed on top of each other and not closed, so each row is also built with the
        // earlier pages still open.
        ASSERT_NO_THROW(navigator().pushNamed(row.name, table.exampleArguments(row.name)));
        ASSERT_EQ(navigator().routeNames().last(), row.name);
        const QWidget* page = navigator().currentContent();
        ASSERT_NE(page, nullptr);
        // An unknown route would give this placeholder, which is neither null nor an error, so it
        // has to be ruled out by name.
        EXPECT_NE(page->objectName(), QStringLiteral("undefinedRoutePage"));
        EXPECT_TRUE(page->isVisible());
    }
}

TEST_F(WiringTest, AnArgumentOfTheWrongTypeBuildsNothing)
{
    for (const RouteRow& row : table.rows()) {
        // A row without an example argument has nothing to be given in a wrong type, so it is
        // skipped.
        if (!table.exampleArguments(row.name).has_value())
            continue;
        SCOPED_TRACE(row.name.toStdString());
        // QSize serves as a type that each row with an argument must refuse. Only generate() runs,
        // so no page is built even if the check fails.
        EXPECT_THROW(router().generate({row.name, std::any(QSize(1, 1))}), RouteArgumentError);
    }
}

// Route names as the sources spell them: every constant of a routes header (routes.h,
// <part>_routes.h, core_routes.h), by name.
std::map<QString, QString> routeConstants(const QDir& source)
{
    // For a line such as inline const QString loginPage = QStringLiteral("/loginPage"); the groups
    // are loginPage and /loginPage. The raw string has its own delimiter because the pattern
    // contains a bracket followed by a quote, which would end a plain one. A constant written in
    // another form is not seen.
    static const QRegularExpression constant(
        QStringLiteral(R"re(inline const QString (\w+) = QStringLiteral\("([^"]*)"\);)re"));
    std::map<QString, QString> constants;
    QDirIterator files(source.path(), {QStringLiteral("*routes.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        for (const auto& match : constant.globalMatch(text)) {
            // emplace keeps the first value of a name. A second header may repeat the name with
            // the same value, but a different value fails the test.
            const auto [at, added] = constants.emplace(match.captured(1), match.captured(2));
            EXPECT_TRUE(added || at->second == match.captured(2))
                << "two values for routes::" << at->first.toStdString();
        }
    }
    return constants;
}

// What the application's code opens: each routes:: constant it uses, and any name it pushes
// as a literal (which it should not).
struct OpenedRoutes {
    // Names without the routes:: prefix, to be looked up in the map from routeConstants().
    std::set<QString> constants;
    // Each entry is the file's path and the route, ready for the failure message.
    std::vector<QString> literals;
};

OpenedRoutes openedRoutes(const QDir& source)
{
    static const QRegularExpression use(QStringLiteral(R"re(\broutes::(\w+))re"));
    // Finds a call whose name starts with push and whose first argument is a literal that begins
    // with a slash, such as pushNamed(QStringLiteral("/x")). White space after the bracket may
    // include a line break.
    static const QRegularExpression literal(QStringLiteral(R"re(push\w*\(\s*QStringLiteral\("(/[^"]*)"\))re"));
    OpenedRoutes opened;
    for (const QString& folder : {QStringLiteral("core"), QStringLiteral("features")}) {
        QDirIterator files(source.filePath(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
            const QString text = QString::fromUtf8(file.readAll());
            // This reads plain text, not parsed code, so a name in a comment counts as used as
            // well.
            for (const auto& match : use.globalMatch(text))
                opened.constants.insert(match.captured(1));
            for (const auto& match : literal.globalMatch(text))
                opened.literals.push_back(source.relativeFilePath(file.fileName()) + ": " + match.captured(1));
        }
    }
    return opened;
}

TEST_F(WiringTest, EveryRouteTheCodeOpensIsInTheTable)
{
    // The test reads the source tree while it runs, so the folder compiled in here must still
    // exist.
    const QDir source(QStringLiteral(ZENDOR_SOURCE_DIR));
    const std::map<QString, QString> constants = routeConstants(source);
    const OpenedRoutes opened = openedRoutes(source);
    // Guards against a wrong folder or pattern, with which nothing would be found and the checks
    // below would pass for no reason.
    ASSERT_FALSE(opened.constants.empty());
    EXPECT_TRUE(opened.literals.empty())
        << "pushed by a literal, not a routes:: name: "
        << QStringList(opened.literals.begin(), opened.literals.end()).join(", ").toStdString();

    std::set<QString> inTable;
    for (const RouteRow& row : table.rows())
        inTable.insert(row.name);
    std::set<QString> missing;
    // A used name goes to its value through the headers, and the value is then looked for among
    // the rows. Two names with one value therefore need one row only.
    for (const QString& name : opened.constants) {
        const auto value = constants.find(name);
        ASSERT_NE(value, constants.end()) << "routes::" << name.toStdString() << " is no routes header's constant";
        if (!inTable.contains(value->second))
            missing.insert(value->second);
    }
    const auto joined = [](const std::set<QString>& names) {
        return QStringList(names.begin(), names.end()).join(QStringLiteral(", ")).toStdString();
    };
    // Equality works in both directions: a route without a row fails, and so does an expected gap
    // that has since been filled. Joined text makes the failure readable.
    EXPECT_EQ(joined(missing), joined(kExpectedMissing))
        << "a route opened without a row, or a row that came and is still listed as missing";
}

} // namespace
} // namespace zendor::test
