#pragma once

#include <QString>
#include <QtGlobal>

#include <variant>
#include <vector>

namespace zendor::question_bank {

// One bound or read SQLite value; monostate is NULL.
using SqlValue = std::variant<std::monostate, qint64, double, QString>;

// A value for the column at `column` (its position in the table's column list).
struct ColumnValue {
    int column = 0;
    SqlValue value;

    friend bool operator==(const ColumnValue&, const ColumnValue&) = default;
};

using ColumnValues = std::vector<ColumnValue>;

} // namespace zendor::question_bank
