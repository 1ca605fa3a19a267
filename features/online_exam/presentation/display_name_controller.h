#pragma once

#include "core/base/guarded_task.h"
#include "core/base/model/enum.h"
#include "core/base/model/record.h"
#include "core/base/state_holder.h"
#include "core/network/data_state.h"
#include "features/profile/api/presentation/update_profile_service.h"

#include <optional>

namespace zendor {
class AppPreferences;
} // namespace zendor

namespace zendor::online_exam {

enum class DisplayNameStatus { initial, loading, onResponse, onError };
ZENDOR_ENUM(DisplayNameStatus, initial, loading, onResponse, onError)

struct DisplayNameState {
    DisplayNameStatus status = DisplayNameStatus::initial;
    // The failed save's, with onError.
    std::optional<DataFailed> error;
    ZENDOR_RECORD(DisplayNameState, status, error)
};

// Saves the name an exam's results are shown under: the first and last name alone, onto the
// stored profile (or alone when none is stored).
class DisplayNameController : public Controller<DisplayNameState> {
    Q_OBJECT
public:
    DisplayNameController(profile::UpdateProfileService updateProfile, AppPreferences& preferences);

    // Names as typed; a press while a save runs does nothing.
    GuardedTask<void> saveDisplayName(QString firstName, QString lastName);

private:
    profile::UpdateProfileService updateProfile_;
    AppPreferences& preferences_;
};

// Blank (white space only) names are refused before anything is sent.
bool isBlankName(const QString& name);

} // namespace zendor::online_exam
