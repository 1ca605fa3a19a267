#pragma once

#include "core/base/model/enum.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace zendor::offline_exam {

// The builder's own fields, rewritten once typing pauses.
QString normaliseDuration(const QString& text); // whole minutes, at least 1; "2.9" gives "2"
QString normaliseNegativePoint(const QString& text); // 0..10; unreadable gives "0"
QString normaliseCoefficient(const QString& text); // 1..7; unreadable gives "1"
// 1..count (no upper bound without a count); unreadable gives "1". The caller keeps an
// empty field empty.
QString normaliseRandomCount(const QString& text, std::optional<qint64> count);

// The field of a package row a change came from.
enum class TextFieldType { from, to, total };
BOOST_DESCRIBE_ENUM(TextFieldType, from, to, total)
[[maybe_unused]] inline QString zendorEnumName(TextFieldType)
{
    return QStringLiteral("_TextFieldType");
}

struct PackageRangeFields {
    QString from;
    QString to;
    QString total;
};

// What normalising one changed package field gives: the fields to show and the
// callbacks to make, in order (none as a value means "present without a value").
struct PackageRangeUpdate {
    PackageRangeFields fields;
    std::vector<std::pair<TextFieldType, std::optional<QString>>> calls;
};

// Normalises the text typed into `changed`, given the row's current fields; none when
// the package's count is unknown.
std::optional<PackageRangeUpdate> normalisePackageRangeField(PackageRangeFields fields, TextFieldType changed,
                                                             const QString& typed, std::optional<qint64> count,
                                                             bool random);

} // namespace zendor::offline_exam
