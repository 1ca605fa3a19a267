/*
 * Holds the exam lists in the shape of the server's JSON and declares their conversion into
 * entities. A list model contains exam rows, and a row may contain lessons; the key lists tie each
 * field to its snake_case name in the answer. The fields are optional, so a value that was not
 * sent can be told from 0, false or an empty text. Prices and types are still in the server's form
 * here and change only in toOnlineExamEntity.
 */
#pragma once

#include "core/base/model/immutable_list.h"
#include "core/base/model/json_form.h"
#include "core/base/model/record.h"
#include "features/online_exam/domain/online_exam_entities.h"

#include <QString>

#include <optional>

// The exam lists' answers. Reading is strict: a present value of another kind fails the whole
// answer; only the price takes an integer or a real.
namespace zendor::online_exam {

// One lesson's share of an exam: how many questions it has and its coefficient.
struct OnlineExamLessonsBean {
    std::optional<QString> lessonCategory;
    std::optional<qint64> testCount;
    std::optional<qint64> lessonCoefficient;
    ZENDOR_RECORD(OnlineExamLessonsBean, lessonCategory, testCount, lessonCoefficient)
    ZENDOR_JSON_KEYS(OnlineExamLessonsBean, (lessonCategory, "lesson_category"), (testCount, "test_count"),
                     (lessonCoefficient, "lesson_coefficient"))
};

// One exam row. A new field has to be added in four places to reach the app: the member, the
// record list, the key list and the mapper.
struct OnlineExamListDataModel {
    std::optional<qint64> id;
    std::optional<QString> owner;
    std::optional<QString> title;
    std::optional<QString> description;
    // Start and end stay the server's text; neither this model nor the mapper parses them.
    std::optional<QString> startTime;
    std::optional<QString> endTime;
    std::optional<qint64> examDuration;
    // Read from the answer but not passed on to the entity, as is participantCount.
    std::optional<qint64> examBasis;
    // The wire name as sent, turned into an ExamType by the mapper.
    std::optional<QString> examType;
    std::optional<qint64> participantCount;
    // In the server's unit, not toman. A double, so that both 5000 and 5000.0 can be read.
    std::optional<double> examPricePerParticipant;
    std::optional<qint64> negativePoint;
    std::optional<qint64> examTestCount;
    std::optional<qint64> itemCartId;
    std::optional<bool> isPurchased;
    std::optional<bool> isAddedToCart;
    // Unset when the answer has no lessons key, which the mapper keeps apart from an empty list.
    std::optional<model::ImmutableList<OnlineExamLessonsBean>> examLessons;
    std::optional<QString> field;
    std::optional<QString> grade;
    ZENDOR_RECORD(OnlineExamListDataModel, id, owner, title, description, startTime, endTime, examDuration, examBasis,
                  examType, participantCount, examPricePerParticipant, negativePoint, examTestCount, itemCartId,
                  isPurchased, isAddedToCart, examLessons, field, grade)
    ZENDOR_JSON_KEYS(OnlineExamListDataModel, (id, "id"), (owner, "owner"), (title, "title"),
                     (description, "description"), (startTime, "start_time"), (endTime, "end_time"),
                     (examDuration, "exam_duration"), (examBasis, "exam_basis"), (examType, "exam_type"),
                     (participantCount, "participant_count"), (examPricePerParticipant, "exam_price_per_participant"),
                     (negativePoint, "negative_point"), (examTestCount, "exam_test_count"),
                     (itemCartId, "item_cart_id"), (isPurchased, "is_purchased"), (isAddedToCart, "is_added_to_cart"),
                     (examLessons, "exam_lessons"), (field, "field"), (grade, "grade"))
};

// An object with the rows under "data". The envelope's data is the bare array, so the remote data
// source wraps it before reading this model.
struct OnlineExamListModel {
    std::optional<model::ImmutableList<OnlineExamListDataModel>> data;
    ZENDOR_RECORD(OnlineExamListModel, data)
    ZENDOR_JSON_KEYS(OnlineExamListModel, (data, "data"))
};

// The result is a shared exam object, made anew for each call.
OnlineExam toOnlineExamEntity(const OnlineExamListDataModel& model);
OnlineExamListEntity toOnlineExamListEntity(const OnlineExamListModel& model);

} // namespace zendor::online_exam
