/*
 * Turns the "data" list of a package answer into question rows, and rows into viewer entities and
 * back. packageQuestionsOf checks the body around the list, then parseDownloadedItems turns nested
 * contents into text and reads each item as a row. One bad item throws and discards the rows read
 * so far.
 */
#include "features/question_bank/downloads/data/downloaded_items_parser.h"

#include "features/question_bank/api/data/question_conversions.h"

namespace zendor::question_bank {
namespace {

// Json::empty() calls every text non-empty, so a text is asked for its own length.
bool isEmptyContent(const Json& value)
{
    if (value.is_string())
        return value.get_ref<const std::string&>().empty();
    return value.is_null() || ((value.is_object() || value.is_array()) && value.empty());
}

// The object {"text":"A"} becomes a string with that same JSON. A plain string is dumped too and
// so gains quotes, while 0 and false do not count as empty and become "0" and "false". Absent keys
// are not added.
void encodeContents(Json& item)
{
    for (const char* key : kDownloadedContentKeys) {
        const auto found = item.find(key);
        if (found == item.end())
            continue;
        if (isEmptyContent(*found))
            *found = nullptr;
        else
            *found = found->dump();
    }
}

} // namespace

DownloadedPackageEntity parseDownloadedItems(Json data)
{
    DownloadedPackageEntity package;
    if (data.is_null())
        return package;
    if (!data.is_array())
        throw json::KindError("data", "a list");
    package.rows.reserve(data.size());
    for (Json& item : data) {
        if (!item.is_object())
            throw json::KindError("data", "a list of question objects");
        // Must precede fromJson, whose strict reading expects text for these keys, not nested
        // objects.
        encodeContents(item);
        package.rows.push_back(TestItemData::fromJson(item));
    }
    return package;
}

std::optional<DownloadedPackageEntity> packageQuestionsOf(Json body, bool missingMeansEmpty)
{
    if (!body.is_object())
        throw json::KindError("data", "an answer object");
    const auto data = body.find("data");
    if (data == body.end() || data->is_null()) {
        if (missingMeansEmpty)
            return std::nullopt;
        throw json::KindError("data", "a list of questions");
    }
    if (!data->is_array())
        throw json::KindError("data", "a list");
    // An empty list gives no package at all, whereas parseDownloadedItems would give a package
    // without rows.
    if (data->empty())
        return std::nullopt;
    // The body is this function's own copy, so the list can be moved out of it.
    return parseDownloadedItems(std::move(*data));
}

TestItemListEntity toQuestionList(const DownloadedPackageEntity& package)
{
    TestItemListEntity list;
    list.items.reserve(package.rows.size());
    for (const TestItemData& row : package.rows) {
        TestItemEntity entity = toQuestionEntity(row);
        // Drops whatever options list the conversion set, as the viewer's form goes without one.
        entity.options.reset();
        list.items.push_back(std::move(entity));
    }
    return list;
}

DownloadedPackageEntity rowsFromQuestionList(const TestItemListEntity& list)
{
    DownloadedPackageEntity package;
    package.rows.reserve(list.items.size());
    for (const TestItemEntity& entity : list.items)
        package.rows.push_back(toQuestionRow(entity));
    return package;
}

} // namespace zendor::question_bank
