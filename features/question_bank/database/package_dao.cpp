/*
 * Reads and writes the rows of test_package. The task-returning methods capture their arguments in
 * a lambda and hand it to the database, which runs it with a connection. For the upsert, the
 * lookup by id and the delete, that lambda calls the static overload, so the same statement also
 * serves callers that already hold a connection.
 */
#include "features/question_bank/database/package_dao.h"

#include "features/question_bank/database/row_queries.h"
#include "features/question_bank/database/row_writer.h"

namespace zendor::question_bank {

QCoro::Task<qint64> TestPackageDao::upsertPackage(TestPackageData package)
{
    // The package moves into the lambda because this function returns before the task is done; a
    // reference to the parameter would dangle by then.
    return database_.run(
        [package = std::move(package)](SqliteConnection& connection) { return upsertPackage(connection, package); });
}

QCoro::Task<std::optional<TestPackageData>> TestPackageDao::getPackageById(qint64 id)
{
    return database_.run([id](SqliteConnection& connection) { return getPackageById(connection, id); });
}

QCoro::Task<std::vector<TestPackageData>> TestPackageDao::getPackagesByCategory(qint64 catId)
{
    return database_.run([catId](SqliteConnection& connection) {
        return selectRows<TestPackageTable>(connection, "SELECT * FROM test_package WHERE cat_id = ?", {catId});
    });
}

QCoro::Task<std::vector<TestPackageData>> TestPackageDao::getAllPackages()
{
    return database_.run([](SqliteConnection& connection) {
        return selectRows<TestPackageTable>(connection, "SELECT * FROM test_package");
    });
}

QCoro::Task<qint64> TestPackageDao::deletePackage(qint64 id)
{
    return database_.run([id](SqliteConnection& connection) { return deletePackage(connection, id); });
}

qint64 TestPackageDao::upsertPackage(SqliteConnection& connection, const TestPackageData& package)
{
    // Null fields are left out of the statement, so updating an existing row keeps what is stored
    // there. An upsert therefore cannot clear a column to NULL.
    rowWriter<TestPackageTable>(connection, RowWriteMode::upsert).write(presentValues<TestPackageTable>(package));
    return *package.id; // the write above rejects a package without id
}

std::optional<TestPackageData> TestPackageDao::getPackageById(SqliteConnection& connection, qint64 id)
{
    return selectSingleRow<TestPackageTable>(connection, "SELECT * FROM test_package WHERE id = ?", {id});
}

qint64 TestPackageDao::deletePackage(SqliteConnection& connection, qint64 id)
{
    return executeChanging(connection, "DELETE FROM test_package WHERE id = ?", {id});
}

} // namespace zendor::question_bank
