#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace zendor::question_bank {

// The "text" string of a question-content object stored as JSON text, read in place without
// building the document: the search copy reads it from every option of every question it
// writes, and a whole parse there cost more than the rows' own writes. None when the text is
// not an object holding a "text" string as far as it was read (up to that member, which is
// taken at its first occurrence).
std::optional<QString> contentTextOf(QStringView json);

} // namespace zendor::question_bank
