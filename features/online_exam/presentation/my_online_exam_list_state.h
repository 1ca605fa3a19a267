#pragma once

#include "core/base/model/enum.h"
#include "core/base/model/record.h"
#include "core/network/data_state.h"
#include "features/question_bank/api/domain/question_entity.h"

#include <vector>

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
    // The questions of the exam being started, as the server sent them.
    std::optional<std::vector<question_bank::TestItemEntity>> testItems;
    // Why they could not be loaded; the information sheet shows it.
    std::optional<DataFailed> testsFailure;
    // The exam the question states are for: an information sheet takes only its own exam's.
    std::optional<qint64> testsExamId;
    ZENDOR_RECORD(MyOnlineExamListState, status, toggleSearchBar, remainingTime, testItems, testsFailure, testsExamId)
};

} // namespace zendor::online_exam
