/*
 * Converts question rows into write sets and write sets into column-value lists. Both directions
 * walk the table's columns and the companion's fields side by side by position, so the order of
 * the field tuple decides which column a value lands in.
 */
#include "features/question_bank/database/question_companion.h"

#include "features/question_bank/database/table_mapping.h"

namespace zendor::question_bank {

namespace {

// The companion's fields, position for position with TestItemTable::columns.
constexpr std::tuple companionFields{
    &TestItemCompanion::id,
    &TestItemCompanion::quizPackage,
    &TestItemCompanion::questionText,
    &TestItemCompanion::questionImage,
    &TestItemCompanion::questionVideo,
    &TestItemCompanion::questionAudio,
    &TestItemCompanion::correctAnswer,
    &TestItemCompanion::answerText,
    &TestItemCompanion::answerImage,
    &TestItemCompanion::answerVideo,
    &TestItemCompanion::answerAudio,
    &TestItemCompanion::questionPrice,
    &TestItemCompanion::questionRank,
    &TestItemCompanion::questionAttachment,
    &TestItemCompanion::option1,
    &TestItemCompanion::option2,
    &TestItemCompanion::option3,
    &TestItemCompanion::option4,
    &TestItemCompanion::answerAttachment,
    &TestItemCompanion::favorite,
};
// Only the number of fields is checked. Two fields of the same type in swapped places would still
// compile and write each other's columns.
static_assert(std::tuple_size_v<decltype(companionFields)> == columnCountOf<TestItemTable>);

// Calls `visit` with the index, the column and the companion field of each position, in column
// order.
template <typename Visit>
void forEachPair(Visit&& visit)
{
    [&]<std::size_t... I>(std::index_sequence<I...>)
    {
        (visit(I, std::get<I>(TestItemTable::columns), std::get<I>(companionFields)), ...);
    }
    (std::make_index_sequence<columnCountOf<TestItemTable>>{});
}

} // namespace

ColumnValues TestItemCompanion::columnValues() const
{
    ColumnValues values;
    forEachPair([&](std::size_t index, const auto&, auto field) {
        // This tests the outer optional only, so a present null passes. With just id = 7 and a
        // null favorite present, the result is column 0 with 7 and column 19 with NULL.
        if (const auto& value = this->*field)
            values.push_back({int(index), toSqlValue(*value)});
    });
    return values;
}

TestItemCompanion toCompanion(const TestItemData& row)
{
    TestItemCompanion companion;
    forEachPair([&](std::size_t, const auto& column, auto field) {
        if (const auto& value = row.*column.field)
            companion.*field = value;
    });
    return companion;
}

TestItemCompanion copyCompanionWithId(TestItemCompanion companion, qint64 id)
{
    // Wrapping the id fills both optional levels, so the column is present and not null.
    companion.id = std::optional<qint64>(id);
    return companion;
}

} // namespace zendor::question_bank
