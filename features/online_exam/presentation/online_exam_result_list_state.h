/*
 * Holds what the result list shows besides its rows: a status naming the latest change and the
 * search field's visibility, with the rows themselves kept in the controller's paging object.
 */
#pragma once

#include "core/base/model/enum.h"
#include "core/base/model/record.h"

#include <optional>

namespace zendor::online_exam {

enum class OnlineExamResultListStateStatus { initial, loading, loaded, failed, toggleSearchBar };
ZENDOR_ENUM(OnlineExamResultListStateStatus, initial, loading, loaded, failed, toggleSearchBar)

struct OnlineExamResultListState {
    OnlineExamResultListStateStatus status = OnlineExamResultListStateStatus::initial;
    // None counts as hidden.
    std::optional<bool> toggleSearchBar;
    ZENDOR_RECORD(OnlineExamResultListState, status, toggleSearchBar)
};

} // namespace zendor::online_exam
