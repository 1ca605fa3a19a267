#pragma once

#include "core/storage/app_preferences.h"
#include "features/offline_exam/api/data/offline_exam_records.h"

#include <QObject>

#include <optional>
#include <vector>

namespace zendor::offline_exam {

// The saved results: one JSON text per result under the preference "offlineExamResults",
// oldest first. Saving and deleting change the preferences' in-memory list and write the
// file whole at once, so quick changes one after another all survive. A write that fails
// puts the list back as it was, so a retry stores the result once.

// Written for the account of `session`. False when nothing was written: no result, a held value
// that is not a list (left as it is), a file that could not be written, or an account that has
// logged out.
bool saveOfflineExamResult(AppPreferences& preferences, const OfflineExamResultPtr& result,
                           AccountSession::Stamp session);
// Removes the first stored text equal to the result's text: the same result saved twice
// (as a failed save and its retry once did) loses one copy per deletion. A result that is
// not stored needs no deletion (logged). False as for saving, and when there is no list.
bool deleteOfflineExamResult(AppPreferences& preferences, const OfflineExamResultPtr& result,
                             AccountSession::Stamp session);

// Says which preferences had a save or a deletion written, for the lists that follow them.
class OfflineExamResultsChanges : public QObject {
    Q_OBJECT
public:
    static OfflineExamResultsChanges& instance();

signals:
    void changed(const AppPreferences* preferences);

private:
    OfflineExamResultsChanges() = default;
};

// Every saved result, new objects each time; none when nothing is saved. A stored text
// that does not decode throws its error.
std::optional<std::vector<OfflineExamResultPtr>> readOfflineExamResults(AppPreferences& preferences);

struct OfflineExamMajorResults {
    std::optional<QString> major;
    std::vector<OfflineExamResultPtr> results;
};

// The saved results grouped by major, groups in the order of their first result; none when
// nothing is saved or the value cannot be read. A stored text that does not decode is
// skipped (logged) and stays stored.
std::optional<std::vector<OfflineExamMajorResults>> groupOfflineExamResultsByMajor(AppPreferences& preferences);

} // namespace zendor::offline_exam
