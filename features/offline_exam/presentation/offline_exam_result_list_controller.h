#pragma once

#include "core/base/state_holder.h"
#include "features/offline_exam/api/data/offline_exam_records.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace zendor {
class AppPreferences;
} // namespace zendor

namespace zendor::offline_exam {

// One major's saved results, oldest first. The list object is shared with the sub-list page,
// which removes a deleted result from it and renumbers its cards at once.
using SharedOfflineResults = std::shared_ptr<std::vector<OfflineExamResultPtr>>;

struct OfflineExamResultGroup {
    std::optional<QString> major;
    SharedOfflineResults results;
};
using OfflineExamResultGroups = std::vector<OfflineExamResultGroup>;

struct OfflineExamResultListState {
    // None when nothing is saved or the saved list cannot be read; a new object on each load.
    std::shared_ptr<const OfflineExamResultGroups> groups;

    friend bool operator==(const OfflineExamResultListState&, const OfflineExamResultListState&) = default;
    friend QString zendorToText(const OfflineExamResultListState& state)
    {
        return QStringLiteral("OfflineExamResultListState(groups: %1)")
            .arg(state.groups ? QString::number(state.groups->size()) : QStringLiteral("null"));
    }
};

// The saved offline results by major, for the results tab. Read when made and again whenever a
// save or a deletion reaches its preferences, so an open tab shows what is stored.
class OfflineExamResultListController : public Controller<OfflineExamResultListState> {
    Q_OBJECT
public:
    explicit OfflineExamResultListController(AppPreferences& preferences);

    void loadGroups();

private:
    AppPreferences& preferences_;
};

} // namespace zendor::offline_exam
