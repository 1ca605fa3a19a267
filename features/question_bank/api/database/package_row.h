/*
 * Describes a downloaded package's row and the table that maps it, one column per field, for the
 * generic row code to walk.
 */
#pragma once

#include "features/question_bank/api/database/table_column.h"

#include "core/base/json.h"
#include "core/base/model/record.h"

namespace zendor::question_bank {

// One row of test_package: a downloaded package.
struct TestPackageData {
    std::optional<qint64> id{};
    // Refers to a test_category row, so with foreign keys enforced that category has to be stored
    // before the package.
    std::optional<qint64> catId{};
    std::optional<QString> title{};
    std::optional<double> price{};

    Json toJson() const;

    ZENDOR_RECORD(TestPackageData, id, catId, title, price)
};

struct TestPackageTable {
    using Row = TestPackageData;
    static constexpr std::string_view name = "test_package";
    // forEachColumn numbers the columns by their place here: id is 0 and price is 3.
    static constexpr std::tuple columns{
        TableColumn<TestPackageData, qint64>{"id", "INTEGER", "PRIMARY KEY", &TestPackageData::id},
        TableColumn<TestPackageData, qint64>{"cat_id", "INTEGER", "REFERENCES test_category(id)",
                                             &TestPackageData::catId},
        TableColumn<TestPackageData, QString>{"title", "TEXT", "", &TestPackageData::title},
        TableColumn<TestPackageData, double>{"price", "REAL", "", &TestPackageData::price},
    };
};

} // namespace zendor::question_bank
