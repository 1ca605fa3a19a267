#include "features/question_bank/review/presentation/review_test_package_state.h"

namespace zendor::question_bank {

const TestItemEntity* ReviewTestPackageState::currentItem() const
{
    const qint64 index = questionNumber.value_or(0);
    if (!items || index < 0 || index >= itemCount())
        return nullptr;
    return &(*items)->at(static_cast<std::size_t>(index));
}

} // namespace zendor::question_bank
