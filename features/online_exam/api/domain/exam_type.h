#pragma once

#include "core/base/model/enum.h"

#include <QString>

#include <optional>

namespace zendor::online_exam {

// Who may take an exam; "public" and "private" on the wire.
enum class ExamType { publicExam, privateExam };
ZENDOR_ENUM(ExamType, publicExam, privateExam)

QString examTypeWireName(ExamType type);
// Exactly "public" or "private"; any other text, or none, is no type.
std::optional<ExamType> examTypeFromWireName(const std::optional<QString>& wireName);

} // namespace zendor::online_exam
