/*
 * Sets up a download stack that tests can drive without a real network, and builds the JSON its
 * server answers with. The fixture hands the client, the connectivity gate and the database to the
 * module's registration, then takes back the data source, repository and service that tests call.
 * A test scripts an answer on the server under path(), starts a download, and reads the outcome
 * through storedQuestionIds() or the local data source. goOnline() and goOffline() change what the
 * gate finds in between. Downloads and documents share one temporary folder, so tests can also
 * look at the files on disk.
 */
#pragma once

#include "core/base/service_locator.h"
#include "core/network/api_client.h"
#include "core/network/connection_checker.h"
#include "core/network/network_info.h"
#include "features/question_bank/api/database/local_data_source.h"
#include "features/question_bank/api/package_download_service.h"
#include "features/question_bank/api/question_bank_module.h"
#include "features/question_bank/database/app_database.h"
#include "features/question_bank/downloads/data/my_packages_remote_data_source_impl.h"
#include "features/question_bank/downloads/domain/my_packages_repository.h"
#include "tests/network/api_client_fixture.h"
#include "tests/test_support/await_task.h"
#include "tests/test_support/feature_services.h"
#include "tests/test_support/loopback_client_settings.h"
#include "tests/test_support/loopback_listeners.h"
#include "tests/test_support/test_https_server.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>

namespace zendor::test {

// A category chain given root first; gives its last node.
inline std::shared_ptr<const question_bank::CategoryEntity>
categoryChain(std::initializer_list<std::pair<qint64, QString>> rootFirst)
{
    // Starts null, so the root has no parent and an empty list gives null. Each pass wraps the
    // node before it: {1, 4} returns node 4, whose parent is node 1.
    std::shared_ptr<const question_bank::CategoryEntity> node;
    for (const auto& [id, title] : rootFirst)
        node = std::make_shared<const question_bank::CategoryEntity>(
            question_bank::CategoryEntity{.id = id, .title = title, .parent = node});
    return node;
}

// One question object as the server sends it.
inline Json questionObject(qint64 id, qint64 packageId)
{
    // Option ids are derived from the question's: question 1 gets 11 to 14. One test compares a
    // stored option with its exact text, so the ids and the order of keys here are part of what it
    // expects.
    const auto option = [id](int n) {
        return Json{{"id", id * 10 + n},
                    {"text", "گزینه " + std::to_string(n)},
                    {"image", nullptr},
                    {"video", nullptr},
                    {"audio", nullptr}};
    };
    // The two attachments carry the two forms of "no content", null and an empty object, so
    // ordinary downloads pass through both.
    return Json{{"id", id},
                {"quiz_package", packageId},
                {"question_text", "سوال " + std::to_string(id)},
                {"correct_answer", 2},
                {"answer_text", "پاسخ"},
                {"question_price", 0},
                {"question_rank", "1"},
                {"question_attachment", nullptr},
                {"option_1", option(1)},
                {"option_2", option(2)},
                {"option_3", option(3)},
                {"option_4", option(4)},
                {"answer_attachment", Json::object()},
                {"favorite", false}};
}

// {"data": [questions firstId … firstId + count − 1 of the package]}
inline QByteArray packageBody(qint64 packageId, qint64 firstId, int count)
{
    // Made as an array from the start, so a count of zero still sends an empty list and not null,
    // which the parser treats differently.
    Json data = Json::array();
    for (int i = 0; i < count; ++i)
        data.push_back(questionObject(firstId + i, packageId));
    return QByteArray::fromStdString(Json{{"data", std::move(data)}, {"metadata", nullptr}}.dump());
}

// The whole download stack as the question bank's module wires it, over a loopback HTTPS server,
// a question database in a temporary folder and a connectivity gate probing a loopback address
// that the test opens and closes.
class DownloadFixture {
public:
    DownloadFixture()
    {
        // Downloads get a folder of their own under the temporary one; a test lists it to prove
        // that a failed transfer leaves no partial file.
        const ApiClientSettings settings =
            loopbackClientSettings(server, folder.filePath(QStringLiteral("downloads")), std::chrono::seconds(10));
        locator.registerInstance<question_bank::AppDatabase>(database);
        wireFeatures(locator,
                     {.client = std::make_shared<ApiClient>(settings, tokens, [] {}), .networkInfo = &networkInfo},
                     {question_bank::registerServices});
        // These can be looked up only now: it is registerServices, handed to wireFeatures above,
        // that brings them into the locator.
        local = locator.get<question_bank::LocalDataSource>();
        repository = locator.get<question_bank::MyPackagesRepository>();
        service = locator.get<question_bank::PackageDownloadService>();
        // probed is still empty here, so without this call a test would begin offline.
        goOnline();
    }
    // The wiring keeps to the address of networkInfo, so the services of a copied fixture would
    // point into the original one.
    DownloadFixture(const DownloadFixture&) = delete;
    DownloadFixture& operator=(const DownloadFixture&) = delete;
    // The wired objects go before the gate and the folder they were made over.
    ~DownloadFixture() { locator.clear(); }

    // Takes the detail path from the data source itself, so scripted answers and request counts
    // follow the address the client really asks for.
    static QString path(qint64 packageId)
    {
        return QStringLiteral("/api/v1/") + question_bank::MyPackagesRemoteDataSourceImpl::detailPath(packageId);
    }

    void goOnline()
    {
        // emplace evaluates its argument before it drops the old value, so a listener still open
        // would hold the address and port while the new one tries to take them.
        probed.reset();
        probed.emplace(LoopbackListener::accepting(probeAddress, anchor.port()));
    }
    // Closes just the probed address. The anchor keeps its port, so a later goOnline() listens
    // where the checker looks.
    void goOffline() { probed.reset(); }

    // A null category means the default one, node 1, so a test that wants a package with no
    // category must reset the field afterwards.
    question_bank::TestPackageEntity package(qint64 id,
                                             std::shared_ptr<const question_bank::CategoryEntity> category = {},
                                             std::optional<QString> title = {})
    {
        return {.id = id,
                .category = category ? std::move(category) : categoryChain({{1, QStringLiteral("درس")}}),
                .title = title.value_or(QStringLiteral("بسته %1").arg(id)),
                .price = 12.5};
    }

    std::vector<qint64> storedQuestionIds(qint64 packageId)
    {
        std::vector<qint64> ids;
        // A row without an id shows up as -1 instead of vanishing, so a comparison of lists or
        // sizes still notices it.
        for (const question_bank::TestItemData& row : awaitTask(local->getPackageQuestions(packageId)))
            ids.push_back(row.id.value_or(-1));
        return ids;
    }

    void execute(std::string sql)
    {
        awaitTask(database->run(
            [sql = std::move(sql)](question_bank::SqliteConnection& connection) { connection.execute(sql); }));
    }

    // The order of these members matters: the database path comes from folder, the checker takes
    // its port from anchor and networkInfo takes the checker, so each must be declared after what
    // it uses.
    TestHttpsServer server;
    QTemporaryDir folder;
    std::shared_ptr<InMemoryTokenStore> tokens = std::make_shared<InMemoryTokenStore>();
    ServiceLocator locator;

    // The gate probes one address on the anchor's port: open while a listener accepts there.
    LoopbackListener anchor = LoopbackListener::accepting(QHostAddress(QStringLiteral("127.0.0.2")));
    const QHostAddress probeAddress{QStringLiteral("127.0.0.11")};
    std::optional<LoopbackListener> probed;
    ConnectionChecker checker{ConnectionCheckerSettings{{probeAddress}, anchor.port(), std::chrono::seconds(5)}};
    NetworkInfo networkInfo{checker};

    // What the database reports it set aside.
    const std::shared_ptr<SetAsideFiles> setAside = std::make_shared<SetAsideFiles>();
    std::shared_ptr<question_bank::AppDatabase> database = std::make_shared<question_bank::AppDatabase>(
        [documents = folder.filePath(QStringLiteral("Documents"))] { return documents; }, setAside);
    // These handles still hold their objects after locator.clear(). Declared last, they are
    // released before the database, the gate and the folder.
    std::shared_ptr<question_bank::LocalDataSource> local;
    std::shared_ptr<question_bank::MyPackagesRepository> repository;
    std::shared_ptr<question_bank::PackageDownloadService> service;
};

} // namespace zendor::test
