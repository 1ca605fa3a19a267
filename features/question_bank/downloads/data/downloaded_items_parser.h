#pragma once

#include "core/base/json.h"
#include "features/question_bank/api/domain/question_list_entity.h"
#include "features/question_bank/downloads/domain/downloaded_package_entity.h"

#include <optional>

namespace zendor::question_bank {

// The content keys of a question object, which hold nested objects that the rows keep as text.
inline constexpr const char* kDownloadedContentKeys[] = {
    "question_attachment", "answer_attachment", "option_1", "option_2", "option_3", "option_4"};

// Rows from the value of "data" of a package answer, in order. A content value that is null
// or empty ({}, [], "") becomes NULL, any other its compact JSON text; every other key is read
// strictly by TestItemData::fromJson. Null gives no rows. A value that is not a list, or an
// item that is not an object, throws json::KindError; an item with a wrong kind throws as
// fromJson does. Takes the value by value: the items are rewritten in place.
DownloadedPackageEntity parseDownloadedItems(Json data);

// The questions of a package answer's body: none for an empty list. A missing or null "data"
// is none as well when `missingMeansEmpty`, else it throws json::KindError, as a "data" that is
// not a list always does.
std::optional<DownloadedPackageEntity> packageQuestionsOf(Json body, bool missingMeansEmpty);

// Entities of the rows as the question viewer reads them, without the `options` list.
TestItemListEntity toQuestionList(const DownloadedPackageEntity& package);
// Rows of the entities, each content as its five-key JSON text.
DownloadedPackageEntity rowsFromQuestionList(const TestItemListEntity& list);

} // namespace zendor::question_bank
