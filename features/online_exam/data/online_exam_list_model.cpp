/*
 * Converts the exam lists as the server sends them into the entities the rest of the feature uses.
 * The list function calls the single-exam function for each row and keeps the order. Missing
 * values stay missing, apart from the exam type, whose text is mapped by its own function.
 */
#include "features/online_exam/data/online_exam_list_model.h"

#include "core/utils/money.h"

namespace zendor::online_exam {

// Gives a new shared exam on each call. The model's examBasis and participantCount are not carried
// over.
OnlineExam toOnlineExamEntity(const OnlineExamListDataModel& model)
{
    auto exam = std::make_shared<OnlineExamListDataEntity>();
    exam->id = model.id;
    exam->owner = model.owner;
    exam->title = model.title;
    exam->description = model.description;
    exam->startTime = model.startTime;
    exam->endTime = model.endTime;
    exam->examDuration = model.examDuration;
    exam->examType = examTypeFromWireName(model.examType);
    // The server's amount is converted to toman here, so code past this point must not convert
    // again. No price stays no price rather than 0.
    if (model.examPricePerParticipant)
        exam->examPricePerParticipant = tomanFromApiAmount(*model.examPricePerParticipant);
    exam->negativePoint = model.negativePoint;
    exam->examTestCount = model.examTestCount;
    exam->itemCartId = model.itemCartId;
    exam->isPurchased = model.isPurchased;
    exam->isAddedToCart = model.isAddedToCart;
    // A missing lesson list stays unset, while an empty one becomes a set but empty list.
    if (model.examLessons) {
        exam->examLessons.emplace();
        // Filled by position: test count and coefficient have the same type in the model, so their
        // order needs care.
        for (const OnlineExamLessonsBean& lesson : *model.examLessons)
            exam->examLessons->push_back({lesson.lessonCategory, lesson.testCount, lesson.lessonCoefficient});
    }
    exam->field = model.field;
    exam->grade = model.grade;
    return exam;
}

OnlineExamListEntity toOnlineExamListEntity(const OnlineExamListModel& model)
{
    OnlineExamListEntity entity;
    // No list in the answer gives an entity without a list; an empty list gives an empty one.
    if (!model.data)
        return entity;
    entity.data.emplace();
    for (const OnlineExamListDataModel& exam : *model.data)
        entity.data->push_back(toOnlineExamEntity(exam));
    return entity;
}

} // namespace zendor::online_exam
