/*
 * Keeps the exam results as a list of JSON texts under one preference key and announces each
 * written change. Saving and deleting both read the held list, build a changed copy and pass the
 * two to one replacing step, which sets, flushes and then either emits the signal or puts the
 * former list back. Of the two readers, the plain one lets a decoding error out, while the
 * grouping one logs it and goes on.
 */
#include "features/offline_exam/data/offline_exam_results_store.h"

#include "core/base/application_owned.h"
#include "core/storage/app_preferences.h"
#include "features/offline_exam/offline_exam_log.h"

#include <algorithm>
#include <exception>

namespace zendor::offline_exam {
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
        // A present key that yields no list counts as empty, while a read that throws ends in
        // none, so callers can tell "nothing saved" from a value they must not overwrite.
        return preferences.getStringList(resultsKey()).value_or(QStringList());
    } catch (const std::exception& error) {
        qCWarning(lcOfflineExam) << "The saved offline exam results cannot be read:" << error.what();
        return std::nullopt;
    }
}

// Writes `texts` in place of `before` (an empty list when none was held). The preferences keep
// a value they could not write and would write it with the next change of any key, so a
// failed write puts `before` back.
bool replaceTexts(AppPreferences& preferences, const QStringList& before, const QStringList& texts,
                  AccountSession::Stamp session)
{
    if (!preferences.setForAccount(session, resultsKey(), texts))
        return false;
    if (preferences.flush()) {
        // Emitted only after a successful flush, so a listener that rereads on this signal finds a
        // list that has been written.
        emit OfflineExamResultsChanges::instance().changed(&preferences);
        return true;
    }
    qCWarning(lcOfflineExam) << "The saved offline exam results could not be written";
    preferences.setForAccount(session, resultsKey(), before);
    return false;
}

} // namespace

bool saveOfflineExamResult(AppPreferences& preferences, const OfflineExamResultPtr& result,
                           AccountSession::Stamp session)
{
    if (!result)
        return false;
    const std::optional<QStringList> before = storedTexts(preferences);
    if (!before)
        return false;
    // The new text is added to a copy, which leaves the former list whole for the restore and
    // keeps the order oldest first.
    return replaceTexts(preferences, *before, QStringList(*before) << result->toJsonText(), session);
}

bool deleteOfflineExamResult(AppPreferences& preferences, const OfflineExamResultPtr& result,
                             AccountSession::Stamp session)
{
    // The key is tested first because storedTexts gives an empty list for a missing one, and the
    // deletion would then end in the "not among the saved ones" branch with true instead of false.
    if (!result || !preferences.containsKey(resultsKey()))
        return false;
    const std::optional<QStringList> before = storedTexts(preferences);
    if (!before)
        return false;
    QStringList texts = *before;
    // Results are matched by their whole JSON text, so one that was altered after it was saved is
    // no longer found.
    if (!texts.removeOne(result->toJsonText())) {
        // Nothing of it is kept, which is what a deletion is for.
        qCWarning(lcOfflineExam) << "The offline exam result to delete is not among the saved ones";
        return true;
    }
    return replaceTexts(preferences, *before, texts, session);
}

OfflineExamResultsChanges& OfflineExamResultsChanges::instance()
{
    // The constructor is private, out of reach for std::make_unique; a lambda inside this member
    // may call it.
    return ApplicationOwned<OfflineExamResultsChanges>::get(
        [] { return std::unique_ptr<OfflineExamResultsChanges>(new OfflineExamResultsChanges); });
}

std::optional<std::vector<OfflineExamResultPtr>> readOfflineExamResults(AppPreferences& preferences)
{
    if (!preferences.containsKey(resultsKey()))
        return std::nullopt;
    // Not wrapped in a try as in storedTexts, so a held value of the wrong kind throws to the
    // caller too.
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
        // A linear search keeps the groups in order of first appearance. Results without a major
        // compare equal and share one group.
        auto group = std::find_if(groups.begin(), groups.end(), [&](const OfflineExamMajorResults& entry) {
            return entry.major == result->eduLevelMajor;
        });
        if (group == groups.end())
            groups.push_back({result->eduLevelMajor, {result}});
        else
            group->results.push_back(result);
    }
    // Also true when texts are stored but none of them decodes, so a returned list has at least
    // one group.
    if (groups.empty())
        return std::nullopt;
    return groups;
}

} // namespace zendor::offline_exam

#include "moc_offline_exam_results_store.cpp"
