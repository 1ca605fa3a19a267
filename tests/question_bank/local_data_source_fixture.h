#pragma once

#include "features/question_bank/database/local_data_source_impl.h"
#include "tests/question_bank/database_fixture.h"

#include <initializer_list>
#include <utility>

namespace zendor::test {

// A category chain given root first; gives its last node (the course).
inline std::shared_ptr<const question_bank::CategoryEntity>
chain(std::initializer_list<std::pair<qint64, QString>> rootFirst)
{
    std::shared_ptr<const question_bank::CategoryEntity> node;
    for (const auto& [id, title] : rootFirst)
        node = std::make_shared<const question_bank::CategoryEntity>(
            question_bank::CategoryEntity{.id = id, .title = title, .parent = node});
    return node;
}

inline question_bank::TestPackageEntity
packageIn(qint64 id, std::shared_ptr<const question_bank::CategoryEntity> category, std::optional<double> price = 10.0)
{
    return {.id = id, .category = std::move(category), .title = QStringLiteral("بسته %1").arg(id), .price = price};
}

// Names each case of a parameterised test after its `name` field.
struct CaseName {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& testCase) const
    {
        return testCase.param.name;
    }
};

// The question database behind a LocalDataSourceImpl, reached through its interface.
// (Do not reopen: the data source holds the first accessors.)
class LocalDataSourceFixture : public DatabaseFixture {
protected:
    LocalDataSourceFixture() : impl_(*categories_, *packages_, *items_, *database_) {}

    // A course 2 under root 1, with package `id` in it.
    void installPackage(qint64 id, std::vector<question_bank::TestItemData> questions)
    {
        awaitTask(source_.saveCategoriesAndPackage(
            packageIn(id, chain({{1, QStringLiteral("ریشه")}, {2, QStringLiteral("درس")}}))));
        if (!questions.empty())
            awaitTask(source_.replacePackageQuestions(std::move(questions)));
    }

    // Runs SQL on the database's own connection (temporary triggers live there).
    void execute(std::string sql)
    {
        awaitTask(database_->run(
            [sql = std::move(sql)](question_bank::SqliteConnection& connection) { connection.execute(sql); }));
    }

    std::vector<qint64> idsOf(const std::vector<question_bank::TestItemData>& rows)
    {
        std::vector<qint64> ids;
        for (const question_bank::TestItemData& row : rows)
            ids.push_back(row.id.value_or(-1));
        return ids;
    }

    std::vector<qint64> questionIdsOf(qint64 packageId)
    {
        return idsOf(awaitTask(source_.getPackageQuestions(packageId)));
    }

    question_bank::LocalDataSourceImpl impl_;
    question_bank::LocalDataSource& source_ = impl_;
};

} // namespace zendor::test
