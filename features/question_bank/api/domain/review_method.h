#pragma once

#include "core/base/model/enum.h"
#include "core/base/model/immutable_map.h"

#include <QString>

namespace zendor::question_bank {

// The ways of going through a package in practice, stored and parsed by name.
enum class ReviewMethod { sequential, random, packageFav, courseFav };
ZENDOR_ENUM(ReviewMethod, sequential, random, packageFav, courseFav)

QString reviewMethodName(ReviewMethod method);
// Throws std::invalid_argument "Unknown enum value: <name>" for any other text.
ReviewMethod reviewMethodFromName(const QString& name);

// Label → icon asset path, one entry per method.
using ReviewMethodLabel = model::ImmutableMap<QString, QString>;

// Every method with its label and icon, in declared order.
const model::ImmutableMap<ReviewMethod, ReviewMethodLabel>& reviewMethodTable();

} // namespace zendor::question_bank
