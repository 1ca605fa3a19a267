/*
 * Builds numbered question entities from the packed entries of a review on request; nothing is
 * cached, so each call to at() builds the entity anew.
 */
#include "features/question_bank/review/presentation/review_test_package_state.h"

#include "features/question_bank/review/presentation/review_numbering.h"

namespace zendor::question_bank {

TestItemEntity ReviewList::at(std::size_t index) const
{
    return numberedQuestion(entries_.at(index));
}

std::optional<TestItemEntity> ReviewTestPackageState::currentItem() const
{
    // An absent number reads as 0. With 3 questions, 2 gives the last one, while 3 and -1 give
    // none.
    const qint64 index = questionNumber.value_or(0);
    if (!items || index < 0 || index >= itemCount())
        return std::nullopt;
    return (*items)->at(static_cast<std::size_t>(index));
}

} // namespace zendor::question_bank
