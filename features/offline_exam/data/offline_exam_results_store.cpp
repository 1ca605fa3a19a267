#include "features/offline_exam/data/offline_exam_results_store.h"

#include "core/storage/app_preferences.h"
#include "features/offline_exam/offline_exam_log.h"

#include <algorithm>
#include <exception>

namespace zendor {
namespace {

const QString& resultsKey()
{
    return preference_keys::offlineExamResults;
}

// The stored list; an empty one when nothing is stored, none (logged) when the held
// value cannot be read as a list.
std::optional<QStringList> storedTexts(AppPreferences& preferences)
{
    if (!preferences.containsKey(resultsKey()))
        return QStringList();
    try {
        return preferences.getStringList(resultsKey()).value_or(QStringList());
    } catch (const std::exception& error) {
        qCWarning(lcOfflineExam) << "The saved offline exam results cannot be read:" << error.what();
        return std::nullopt;
    }
}

bool writeTexts(AppPreferences& preferences, const QStringList& texts)
{
    preferences.setStringList(resultsKey(), texts);
    const bool written = preferences.flush();
    if (!written)
        qCWarning(lcOfflineExam) << "The saved offline exam results could not be written";
    return written;
}

} // namespace

bool saveOfflineExamResult(AppPreferences& preferences, const OfflineExamResultPtr& result)
{
    if (!result)
        return false;
    std::optional<QStringList> texts = storedTexts(preferences);
    if (!texts)
        return false;
    texts->append(result->toJsonText());
    return writeTexts(preferences, *texts);
}

bool deleteOfflineExamResult(AppPreferences& preferences, const OfflineExamResultPtr& result)
{
    if (!result || !preferences.containsKey(resultsKey()))
        return false;
    std::optional<QStringList> texts = storedTexts(preferences);
    if (!texts)
        return false;
    texts->removeAll(result->toJsonText());
    return writeTexts(preferences, *texts);
}

std::optional<std::vector<OfflineExamResultPtr>> readOfflineExamResults(AppPreferences& preferences)
{
    if (!preferences.containsKey(resultsKey()))
        return std::nullopt;
    const std::optional<QStringList> texts = preferences.getStringList(resultsKey());
    if (!texts)
        return std::nullopt;
    std::vector<OfflineExamResultPtr> results;
    results.reserve(std::size_t(texts->size()));
    for (const QString& text : *texts)
        results.push_back(OfflineExamResultModel::fromJsonText(text));
    return results;
}

std::optional<std::vector<OfflineExamMajorResults>> groupOfflineExamResultsByMajor(AppPreferences& preferences)
{
    const std::optional<QStringList> texts = storedTexts(preferences);
    if (!texts)
        return std::nullopt;
    std::vector<OfflineExamMajorResults> groups;
    for (qsizetype index = 0; index < texts->size(); ++index) {
        OfflineExamResultPtr result;
        try {
            result = OfflineExamResultModel::fromJsonText(texts->at(index));
        } catch (const std::exception& error) {
            qCWarning(lcOfflineExam) << "Saved offline exam result" << index << "skipped:" << error.what();
            continue;
        }
        auto group = std::find_if(groups.begin(), groups.end(), [&](const OfflineExamMajorResults& entry) {
            return entry.major == result->eduLevelMajor;
        });
        if (group == groups.end())
            groups.push_back({result->eduLevelMajor, {result}});
        else
            group->results.push_back(result);
    }
    if (groups.empty())
        return std::nullopt;
    return groups;
}

} // namespace zendor
