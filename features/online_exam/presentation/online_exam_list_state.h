#pragma once

#include "core/base/model/enum.h"
#include "core/base/model/record.h"
#include "core/network/data_state.h"
#include "features/online_exam/api/domain/exam_type.h"

#include <optional>

namespace zendor::online_exam {

enum class OnlineExamListStateStatus {
    initial,
    loading,
    loaded,
    failed,
    toggleSearchBar,
    changeExamType,
    cartCountLoading,
    cartCountLoaded,
    cartCountFailed,
    addToCartLoading,
    addToCartLoaded,
    addToCartFailed,
    deleteFromCartLoading,
    deleteFromCartLoaded,
    deleteFromCartFailed,
};
ZENDOR_ENUM(OnlineExamListStateStatus, initial, loading, loaded, failed, toggleSearchBar, changeExamType,
            cartCountLoading, cartCountLoaded, cartCountFailed, addToCartLoading, addToCartLoaded, addToCartFailed,
            deleteFromCartLoading, deleteFromCartLoaded, deleteFromCartFailed)

struct OnlineExamListState {
    OnlineExamListStateStatus status = OnlineExamListStateStatus::initial;
    std::optional<bool> toggleSearchBar;
    // Rows in the user's cart as last known; none before the cart was read or once emptied.
    std::optional<int> cartCount;
    ExamType examType = ExamType::publicExam;
    // Why the last cart change failed, for the sheet that asked for it.
    std::optional<DataFailed> cartFailure;
    ZENDOR_RECORD(OnlineExamListState, status, toggleSearchBar, cartCount, examType, cartFailure)
};

} // namespace zendor::online_exam
