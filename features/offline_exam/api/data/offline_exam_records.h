#pragma once

#include "core/base/json.h"
#include "features/question_bank/api/database/question_row.h"
#include "features/question_bank/api/domain/question_entity.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace zendor::offline_exam {

// A local date-time with microseconds: QDateTime stops at milliseconds, and a stored
// start time must read back and write out to the same text.
struct ExamStartTime {
    QDateTime local; // whole milliseconds
    int extraMicroseconds = 0; // 0..999, below the milliseconds

    static ExamStartTime now();
    // "2026-12-16T09:05:07.123" plus "456" when the microseconds are not zero.
    QString toIsoText() const;
    // ISO-8601; a text with a zone is turned into local time. Throws json::KindError otherwise.
    static ExamStartTime fromIsoText(const QString& text);
};

// The three offline exam records are plain mutable objects shared by pointer: the
// builder makes them, the scoring fills them in place, the store writes them as JSON.
// They are deliberately not comparable; a record is only ever equal to itself.
struct OfflineExamItemModel {
    std::optional<question_bank::TestItemData> item;
    std::optional<QString> testPackageName;
    std::optional<QString> courseName;

    OfflineExamItemModel() = default;
    OfflineExamItemModel(const OfflineExamItemModel&) = delete;
    OfflineExamItemModel& operator=(const OfflineExamItemModel&) = delete;

    // The kept question as the viewer shows it; none without one. Throws
    // question_bank::RowFormatError when its contents cannot be read.
    std::optional<question_bank::TestItemEntity> question() const;

    Json toJson() const;
    static std::shared_ptr<OfflineExamItemModel> fromJson(const Json& object);
};
using OfflineExamItems = std::vector<std::shared_ptr<OfflineExamItemModel>>;

struct OfflineExamLessonModel {
    std::optional<qint64> courseId;
    std::optional<QString> name;
    std::optional<qint64> questionsCount;
    std::optional<qint64> weight;
    std::optional<double> score;
    std::optional<qint64> correct;
    std::optional<qint64> wrong;
    std::optional<qint64> noAnswer;
    std::optional<qint64> balance; // online results only
    std::optional<OfflineExamItems> testItems;

    OfflineExamLessonModel() = default;
    OfflineExamLessonModel(const OfflineExamLessonModel&) = delete;
    OfflineExamLessonModel& operator=(const OfflineExamLessonModel&) = delete;

    Json toJson() const;
    static std::shared_ptr<OfflineExamLessonModel> fromJson(const Json& object);
};

// Question id → chosen option (1..4), in the order the answers were given.
using OfflineExamAnswers = std::vector<std::pair<qint64, qint64>>;

struct OfflineExamResultModel {
    std::optional<QString> testTakerName;
    std::optional<qint64> definedDuration; // minutes; none for an untimed exam
    std::optional<QString> duration; // time spent, HH:MM:SS
    std::optional<QString> eduLevelMajor;
    std::optional<qint64> totalQuestionsCount;
    std::optional<qint64> negativePoint;
    std::optional<qint64> correct;
    std::optional<qint64> wrong;
    std::optional<qint64> noAnswer;
    std::optional<double> totalScore;
    std::optional<ExamStartTime> startTime;
    std::optional<std::vector<std::shared_ptr<OfflineExamLessonModel>>> courses;
    std::optional<OfflineExamItems> testItems;
    std::optional<OfflineExamAnswers> answers;

    OfflineExamResultModel() = default;
    OfflineExamResultModel(const OfflineExamResultModel&) = delete;
    OfflineExamResultModel& operator=(const OfflineExamResultModel&) = delete;

    // Every key in its fixed order, absent values as null.
    Json toJson() const;
    // Strict: a value of another kind, or an answer key that is not a decimal integer,
    // throws json::KindError; a missing key leaves the field absent.
    static std::shared_ptr<OfflineExamResultModel> fromJson(const Json& object);

    // Compact, non-ASCII as itself, every real with a fraction: decoding a text this
    // wrote and encoding it again gives the same text.
    QString toJsonText() const;
    // Throws Json::parse_error for text that is not JSON, json::KindError as fromJson.
    static std::shared_ptr<OfflineExamResultModel> fromJsonText(const QString& text);
};

using OfflineExamResultPtr = std::shared_ptr<OfflineExamResultModel>;

} // namespace zendor::offline_exam
