/*
 * Describes a category row and, beside it, the table whose column list ties each field to its SQL
 * column, JSON key and constraint.
 */
#pragma once

#include "features/question_bank/api/database/table_column.h"

#include "core/base/json.h"
#include "core/base/model/record.h"

namespace zendor::question_bank {

// One row of test_category: a node of the category tree.
struct TestCategoryData {
    std::optional<qint64> id{};
    // Refers to another row of this same table, so rows form chains.
    std::optional<qint64> parent{};
    std::optional<QString> title{};

    Json toJson() const;

    ZENDOR_RECORD(TestCategoryData, id, parent, title)
};

struct TestCategoryTable {
    using Row = TestCategoryData;
    static constexpr std::string_view name = "test_category";
    // forEachColumn and columnNames both follow this order, so an index from one fits the other.
    static constexpr std::tuple columns{
        TableColumn<TestCategoryData, qint64>{"id", "INTEGER", "PRIMARY KEY", &TestCategoryData::id},
        TableColumn<TestCategoryData, qint64>{"parent", "INTEGER", "REFERENCES test_category(id)",
                                              &TestCategoryData::parent},
        TableColumn<TestCategoryData, QString>{"title", "TEXT", "", &TestCategoryData::title},
    };
};

} // namespace zendor::question_bank
