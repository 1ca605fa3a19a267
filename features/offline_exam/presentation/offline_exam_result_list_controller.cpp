/*
 * Publishes the saved results grouped by major, loading them once on construction and again on
 * each change to its own preferences.
 */
#include "features/offline_exam/presentation/offline_exam_result_list_controller.h"

#include "features/offline_exam/data/offline_exam_results_store.h"

namespace zendor::offline_exam {

OfflineExamResultListController::OfflineExamResultListController(AppPreferences& preferences)
    : Controller(OfflineExamResultListState{}), preferences_(preferences)
{
    connect(&OfflineExamResultsChanges::instance(), &OfflineExamResultsChanges::changed, this,
            [this](const AppPreferences* changed) {
                // The change signal comes from one shared instance, so the address tells whether
                // this controller's preferences were the ones written.
                if (changed == &preferences_)
                    loadGroups();
            });
    loadGroups();
}

void OfflineExamResultListController::loadGroups()
{
    const auto grouped = groupOfflineExamResultsByMajor(preferences_);
    if (!grouped) {
        emitState({});
        return;
    }
    auto groups = std::make_shared<OfflineExamResultGroups>();
    // Each load makes new list objects, so a list handed out earlier is not altered by it.
    for (const OfflineExamMajorResults& group : *grouped)
        groups->push_back({group.major, std::make_shared<std::vector<OfflineExamResultPtr>>(group.results)});
    emitState({std::move(groups)});
}

} // namespace zendor::offline_exam

#include "moc_offline_exam_result_list_controller.cpp"
