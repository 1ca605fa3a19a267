/*
 * Keeps settings per id in a vector, searched from the front, so that iteration follows the order
 * of insertion. The removing methods end in dropEmpty, which clears out entries without keys for
 * every id.
 */
#include "features/offline_exam/presentation/exam_settings.h"

#include <algorithm>

namespace zendor::offline_exam {

// The pointer refers into the vector, so adding or dropping entries can invalidate it.
const ExamSettings* ExamSettingsById::find(qint64 id) const
{
    const auto found = std::find_if(entries_.begin(), entries_.end(), [id](const auto& e) { return e.first == id; });
    return found == entries_.end() ? nullptr : &found->second;
}

ExamSettings& ExamSettingsById::entry(qint64 id)
{
    const auto found = std::find_if(entries_.begin(), entries_.end(), [id](const auto& e) { return e.first == id; });
    if (found != entries_.end())
        return found->second;
    return entries_.emplace_back(id, ExamSettings{}).second;
}

void ExamSettingsById::removeKey(qint64 id, const QString& key)
{
    // Checked first because entry would create a missing id.
    if (find(id))
        entry(id).erase(key);
    dropEmpty();
}

void ExamSettingsById::keepOnlyCount(qint64 id)
{
    if (!find(id))
        return;
    ExamSettings& settings = entry(id);
    // An entry of count and from keeps only count; one that had no count becomes empty and is
    // dropped below.
    std::erase_if(settings, [](const auto& setting) { return setting.first != exam_setting::count; });
    dropEmpty();
}

void ExamSettingsById::removeKeyEverywhere(const QString& key)
{
    for (auto& [id, settings] : entries_)
        settings.erase(key);
    dropEmpty();
}

void ExamSettingsById::dropEmpty()
{
    std::erase_if(entries_, [](const auto& e) { return e.second.empty(); });
}

} // namespace zendor::offline_exam
