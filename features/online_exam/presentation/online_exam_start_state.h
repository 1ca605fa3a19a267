/*
 * Snapshot of an exam in progress: the status names the step that produced it, and the other
 * fields carry the data that step left behind.
 */
#pragma once

#include "core/base/model/enum.h"
#include "core/base/model/immutable_map.h"
#include "core/base/model/record.h"
#include "core/network/data_state.h"

#include <QString>

#include <optional>

namespace zendor::online_exam {

enum class OnlineExamStartStateStatus {
    initial,
    loadingServerTime,
    loadedServerTime,
    failedServerTime,
    timerTick,
    timeIsUp,
    goToQuestion,
    answer,
    loadingSubmit,
    loadedSubmit,
    failedSubmit,
    failure,
};
// Repeats the enumerators by hand, so a new status has to be added to both lists.
ZENDOR_ENUM(OnlineExamStartStateStatus, initial, loadingServerTime, loadedServerTime, failedServerTime, timerTick,
            timeIsUp, goToQuestion, answer, loadingSubmit, loadedSubmit, failedSubmit, failure)

// The exam being taken online.
struct OnlineExamStartState {
    OnlineExamStartStateStatus status = OnlineExamStartStateStatus::initial;
    int questionIndex = 0;
    std::optional<QString> examEndTime{};
    std::optional<QString> time{}; // HH:MM:SS, hours unbounded
    // Absent differs from 0: none means no remaining time is held, 0 means none is left.
    std::optional<qint64> timeDuration{}; // milliseconds left
    std::optional<DataFailed> error{}; // a submission the server refused with 400
    // Keyed by question id, so a question holds at most one option and an unanswered one has no
    // entry.
    model::ImmutableMap<qint64, qint64> answers{}; // question id → option 1..4, in insertion order
    ZENDOR_RECORD(OnlineExamStartState, status, questionIndex, examEndTime, time, timeDuration, error, answers)
};

} // namespace zendor::online_exam
