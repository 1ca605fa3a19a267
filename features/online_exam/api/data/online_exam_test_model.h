#pragma once

#include "core/base/json.h"
#include "core/base/model/immutable_list.h"
#include "core/base/model/json_form.h"
#include "core/base/model/record.h"
#include "features/question_bank/api/data/packages_list_data.h"
#include "features/question_bank/api/domain/question_content.h"
#include "features/question_bank/api/domain/question_list_entity.h"

#include <QString>

#include <optional>

namespace zendor::online_exam {

// A question the exam's maker added has a grade and a field instead of a catalogue category.
struct ExamCategoryModel {
    std::optional<QString> grade;
    std::optional<QString> field;
    ZENDOR_RECORD(ExamCategoryModel, grade, field)
    ZENDOR_JSON_KEYS(ExamCategoryModel, (grade, "grade"), (field, "field"))
};

// One of the two: a catalogue category with its parents, or the exam's own category.
struct QuizPackageCategoryModel {
    std::optional<question_bank::CategoryBean> dbCategory;
    std::optional<ExamCategoryModel> examCategory;
    ZENDOR_RECORD(QuizPackageCategoryModel, dbCategory, examCategory)
};

// Reads "category": an object whose "grade" and "field" are both texts or null is an exam
// category, any other object a catalogue chain; writes it back in the same shapes.
struct QuizPackageCategoryConverter {
    static std::optional<QuizPackageCategoryModel> fromJson(const Json* value);
    static Json toJson(const std::optional<QuizPackageCategoryModel>& category);
};

struct QuizPackageInfoModel {
    std::optional<qint64> id;
    std::optional<QString> title;
    std::optional<QuizPackageCategoryModel> category;
    ZENDOR_RECORD(QuizPackageInfoModel, id, title, category)

    // The catalogue category's id; none for a category made for the exam.
    [[nodiscard]] std::optional<qint64> catalogueCategoryId() const
    {
        return category && category->dbCategory ? category->dbCategory->id : std::nullopt;
    }

    static QuizPackageInfoModel fromJson(const Json& object);
    Json toJson() const;
};

// The contents a server answer sent as objects, read where they stand; a content that came as
// a text (or none) is left to its text.
struct ExamQuestionContents {
    std::optional<question_bank::QuestionContent> questionAttachment;
    std::optional<question_bank::QuestionContent> option1;
    std::optional<question_bank::QuestionContent> option2;
    std::optional<question_bank::QuestionContent> option3;
    std::optional<question_bank::QuestionContent> option4;
    std::optional<question_bank::QuestionContent> answerAttachment;
};

// One question of an online exam. Reading is strict by kind (an integer passes for a real).
// The six content members hold JSON texts; equality and the text form cover the twenty
// members the answer sheet's round trip compares.
struct OnlineExamTestItemModel {
    qint64 id = 0;
    std::optional<qint64> quiz;
    std::optional<qint64> quizPackage;
    std::optional<qint64> exam;
    std::optional<QString> questionText;
    std::optional<QString> questionImage;
    std::optional<QString> questionVideo;
    std::optional<QString> questionAudio;
    std::optional<qint64> correctAnswer;
    std::optional<QString> answerText;
    std::optional<QString> answerImage;
    std::optional<QString> answerVideo;
    std::optional<QString> answerAudio;
    std::optional<double> questionPrice;
    std::optional<QString> questionRank;
    std::optional<QString> questionAttachment;
    std::optional<QString> option1;
    std::optional<QString> option2;
    std::optional<QString> option3;
    std::optional<QString> option4;
    std::optional<QString> answerAttachment;
    std::optional<bool> favorite;
    std::optional<QString> quizPackageTitle;
    std::optional<QString> lessonCategory;
    std::optional<qint64> lessonCoefficient;
    std::shared_ptr<const QuizPackageInfoModel> quizPackageInfo;
    // From a server answer: its content objects, so mapping to the question parses no text again.
    std::shared_ptr<const ExamQuestionContents> readContents;
    ZENDOR_RECORD(OnlineExamTestItemModel, id, quizPackage, questionText, questionImage, questionVideo, questionAudio,
                  correctAnswer, answerText, answerImage, answerVideo, answerAudio, questionPrice, questionRank,
                  questionAttachment, option1, option2, option3, option4, answerAttachment, favorite)

    // The object as it stands; contents must already be texts or null.
    static OnlineExamTestItemModel fromJson(const Json& object);
    // Keys in the server's order; contents as the texts they hold.
    Json toJson() const;
};

struct OnlineExamTestListModel {
    model::ImmutableList<OnlineExamTestItemModel> data;
    ZENDOR_RECORD(OnlineExamTestListModel, data)

    // The server's array: each question's six contents normalised first (missing, null or
    // empty → null; an object, list or text → its JSON text; anything else fails).
    static OnlineExamTestListModel fromServerJson(const Json& array);
};

question_bank::TestItemEntity toExamQuestion(const OnlineExamTestItemModel& model);
question_bank::TestItemListEntity toTestItemListEntity(const OnlineExamTestListModel& model);

} // namespace zendor::online_exam
