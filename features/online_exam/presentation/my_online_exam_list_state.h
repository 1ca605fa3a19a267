#pragma once

#include "core/app/model/enum.h"
#include "core/app/model/record.h"

#include <QString>

#include <optional>

namespace zendor::online_exam {

enum class MyOnlineExamListStateStatus {
    initial,
    loading,
    loaded,
    failed,
    toggleSearchBar,
    remainingTime,
    timeIsUp,
    loadingTests,
    loadedTests,
    failedTests,
    profileWidget,
};
ZENDOR_ENUM(MyOnlineExamListStateStatus, initial, loading, loaded, failed, toggleSearchBar, remainingTime, timeIsUp,
            loadingTests, loadedTests, failedTests, profileWidget)

struct MyOnlineExamListState {
    MyOnlineExamListStateStatus status = MyOnlineExamListStateStatus::initial;
    std::optional<bool> toggleSearchBar;
    // The countdown's "hh:mm:ss".
    std::optional<QString> remainingTime;
    ZENDOR_RECORD(MyOnlineExamListState, status, toggleSearchBar, remainingTime)
};

} // namespace zendor::online_exam
