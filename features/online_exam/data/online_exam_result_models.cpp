/*
 * Converts the wire models of exam results and answer sheets into domain entities. The public
 * functions take a whole model and pass its nested list through mapList with a converter for one
 * row. Values are copied as they are, gaps included, except for the exam type, which is read from
 * its wire name. The functions share no state and leave their input untouched.
 */
#include "features/online_exam/data/online_exam_result_models.h"

namespace zendor::online_exam {

namespace {

// Entity cannot be deduced from the arguments, so callers name it first; Model and Convert follow
// from the list and the converter.
template <class Entity, class Model, class Convert>
std::optional<model::ImmutableList<Entity>> mapList(const std::optional<model::ImmutableList<Model>>& list,
                                                    Convert convert)
{
    // An absent list stays absent, while an empty one gives an empty list, so the two can still be
    // told apart.
    if (!list)
        return std::nullopt;
    std::vector<Entity> rows;
    rows.reserve(list->size());
    for (const Model& row : *list)
        rows.push_back(convert(row));
    return model::ImmutableList<Entity>(std::move(rows));
}

OnlineExamResultListDataEntity toRowEntity(const OnlineExamResultListDataModel& row)
{
    // Filled by position, so the order must match the entity's fields. The title and provider
    // share a type, as do the two times, and a swapped pair could compile unnoticed.
    return {row.id,        row.title,   row.provider, examTypeFromWireName(row.examType),
            row.startTime, row.endTime, row.isEntered};
}

ExamLessonsEntity toLessonEntity(const ExamLessonsBean& lesson)
{
    // Also filled by position, with several integers side by side; a field moved in the entity has
    // to be moved here too.
    return {lesson.lessonCategory,        lesson.testCount,         lesson.lessonCoefficient,
            lesson.lessonScore,           lesson.lessonBalance,     lesson.totalCorrectAnswerCount,
            lesson.totalWrongAnswerCount, lesson.totalNoAnswerCount};
}

OnlineExamAnswerListDataEntity toAnswerEntity(const OnlineExamAnswerListDataModel& row)
{
    return {row.id, row.userAnswer, row.correctAnswer};
}

} // namespace

OnlineExamResultListEntity toOnlineExamResultListEntity(const OnlineExamResultListModel& model)
{
    return {mapList<OnlineExamResultListDataEntity>(model.data, &toRowEntity)};
}

OnlineExamResultEntity toOnlineExamResultEntity(const OnlineExamResultModel& model)
{
    // Assigning by name makes the field order irrelevant, but a field left out here keeps the
    // entity's default without a compile error.
    OnlineExamResultEntity entity;
    entity.id = model.id;
    entity.title = model.title;
    entity.provider = model.provider;
    entity.examType = examTypeFromWireName(model.examType);
    entity.description = model.description;
    entity.examTestCount = model.examTestCount;
    entity.negativePoint = model.negativePoint;
    entity.totalCorrectAnswerCount = model.totalCorrectAnswerCount;
    entity.totalWrongAnswerCount = model.totalWrongAnswerCount;
    entity.totalNoAnswerCount = model.totalNoAnswerCount;
    entity.totalScore = model.totalScore;
    entity.examDuration = model.examDuration;
    entity.examLessons = mapList<ExamLessonsEntity>(model.examLessons, &toLessonEntity);
    entity.userExamStartTime = model.userExamStartTime;
    entity.userExamEndTime = model.userExamEndTime;
    entity.field = model.field;
    entity.grade = model.grade;
    entity.isEntered = model.isEntered;
    entity.maxUsersScore = model.maxUsersScore;
    entity.minUsersScore = model.minUsersScore;
    entity.balance = model.balance;
    entity.rank = model.rank;
    return entity;
}

OnlineExamAnswerListEntity toOnlineExamAnswerListEntity(const OnlineExamAnswerListModel& model)
{
    return {mapList<OnlineExamAnswerListDataEntity>(model.data, &toAnswerEntity)};
}

} // namespace zendor::online_exam
