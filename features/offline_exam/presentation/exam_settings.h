#pragma once

#include <QString>

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace zendor::offline_exam {

namespace exam_setting {
inline const QString count = QStringLiteral("count");
inline const QString random = QStringLiteral("random");
inline const QString weight = QStringLiteral("weight");
inline const QString from = QStringLiteral("from");
inline const QString to = QStringLiteral("to");
inline const QString total = QStringLiteral("total");
} // namespace exam_setting

// One course's or package's settings: key → decimal text, or present without a value.
using ExamSettings = std::map<QString, std::optional<QString>>;

// Settings by course or package id, in the order they were first written.
class ExamSettingsById {
public:
    const ExamSettings* find(qint64 id) const;
    ExamSettings& entry(qint64 id); // made when missing
    void removeKey(qint64 id, const QString& key); // then drops every empty entry
    void keepOnlyCount(qint64 id);
    void removeKeyEverywhere(const QString& key);
    const std::vector<std::pair<qint64, ExamSettings>>& entries() const { return entries_; }

private:
    void dropEmpty();
    std::vector<std::pair<qint64, ExamSettings>> entries_;
};

} // namespace zendor::offline_exam
