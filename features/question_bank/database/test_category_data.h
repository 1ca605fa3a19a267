/*
 * Ties a row struct of optional fields to the column list that the generic SQL and JSON mappings
 * walk.
 */
#pragma once

#include "features/question_bank/database/table_column.h"

#include <nlohmann/json.hpp>

namespace zendor {

// One row of test_category: a node of the category tree.
struct TestCategoryData {
    std::optional<qint64> id{};
    // Refers to a row of this same table; empty is stored as NULL.
    std::optional<qint64> parent{};
    std::optional<QString> title{};

    friend bool operator==(const TestCategoryData&, const TestCategoryData&) = default;

    nlohmann::ordered_json toJson() const;
};

struct TestCategoryTable {
    using Row = TestCategoryData;
    static constexpr std::string_view name = "test_category";
    // The order here sets the column order in CREATE TABLE and the key order in toJson.
    static constexpr std::tuple columns{
        TableColumn<TestCategoryData, qint64>{"id", "INTEGER", "PRIMARY KEY", &TestCategoryData::id},
        TableColumn<TestCategoryData, qint64>{"parent", "INTEGER", "REFERENCES test_category(id)",
                                              &TestCategoryData::parent},
        TableColumn<TestCategoryData, QString>{"title", "TEXT", "", &TestCategoryData::title},
    };
};

} // namespace zendor
