/*
 * Maps exam types to their wire words and back; both functions must use the same words, or a
 * written type would not read back.
 */
#include "features/online_exam/api/domain/exam_type.h"

namespace zendor::online_exam {

QString examTypeWireName(ExamType type)
{
    return type == ExamType::privateExam ? QStringLiteral("private") : QStringLiteral("public");
}

std::optional<ExamType> examTypeFromWireName(const std::optional<QString>& wireName)
{
    // An absent text equals neither word.
    if (wireName == QStringLiteral("public"))
        return ExamType::publicExam;
    if (wireName == QStringLiteral("private"))
        return ExamType::privateExam;
    return std::nullopt;
}

} // namespace zendor::online_exam
