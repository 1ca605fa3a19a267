/*
 * Converts online exam questions between JSON, their record and the question bank's entity. Two
 * reading paths share readItem: fromJson takes the six contents as stored texts, while
 * fromServerJson turns them into texts and also keeps the ones sent as objects in readContents.
 * toExamQuestion prefers those kept objects and parses a text only where none was kept. toJson
 * writes the texts and not readContents, so an item read back through fromJson is mapped by
 * parsing.
 */
#include "features/online_exam/api/data/online_exam_test_model.h"

#include <functional>
#include <string_view>

namespace zendor::online_exam {
namespace {

// A missing key and a null differ here: a "grade" of null passes, while an object without "grade"
// does not.
bool isTextOrNull(const Json& object, std::string_view key)
{
    const auto found = object.find(key);
    return found != object.end() && (found->is_string() || found->is_null());
}

question_bank::CategoryBean readCategoryBean(const Json& object)
{
    return json::fromJson<question_bank::CategoryBean>(object);
}

} // namespace

// Fills one alternative, chosen by which keys are there. An object with a "grade" text and a null
// "field" is an exam category; with "grade" alone it goes to the catalogue reader, since the
// missing "field" fails the test.
std::optional<QuizPackageCategoryModel> QuizPackageCategoryConverter::fromJson(const Json* value)
{
    // No value and JSON null both mean no category. This has to come before the kind check, which
    // would throw for null.
    if (!value || value->is_null())
        return std::nullopt;
    if (!value->is_object())
        throw json::KindError("category", "an object");
    if (isTextOrNull(*value, "grade") && isTextOrNull(*value, "field"))
        return QuizPackageCategoryModel{.examCategory = ExamCategoryModel::fromJson(*value)};
    return QuizPackageCategoryModel{.dbCategory = readCategoryBean(*value)};
}

// The catalogue category wins if both are set. A category with neither is written as null, which
// fromJson reads back as no category at all.
Json QuizPackageCategoryConverter::toJson(const std::optional<QuizPackageCategoryModel>& category)
{
    if (category && category->dbCategory)
        return json::toJson(*category->dbCategory);
    if (category && category->examCategory)
        return category->examCategory->toJson();
    return nullptr;
}

// Expects an object and does not check the kind itself; readItem does so before it calls.
QuizPackageInfoModel QuizPackageInfoModel::fromJson(const Json& object)
{
    return {.id = json::optionalInt(object, "id"),
            .title = json::optionalString(object, "title"),
            .category = QuizPackageCategoryConverter::fromJson(json::presentValue(object, "category"))};
}

Json QuizPackageInfoModel::toJson() const
{
    Json object = Json::object();
    object["id"] = json::fromOptional(id);
    object["title"] = json::fromOptional(title);
    object["category"] = QuizPackageCategoryConverter::toJson(category);
    return object;
}

namespace {

// Missing, null or empty → null; a text stays the text it is (it already holds the JSON);
// an object or a list becomes its JSON text.
std::optional<QString> normalisedContent(const Json& object, std::string_view key)
{
    const auto found = object.find(key);
    // The emptiness test is limited to objects and lists, so {} and [] count as no content, while
    // a text holding "{}" is kept as a text.
    if (found == object.end() || found->is_null() || (found->is_structured() && found->empty()))
        return std::nullopt;
    if (found->is_string()) {
        // The text is not checked for being JSON here; it is first parsed in decodeContent, when
        // the item is mapped to a question.
        const auto& text = found->get_ref<const std::string&>();
        return text.empty() ? std::nullopt : std::optional(QString::fromStdString(text));
    }
    if (found->is_structured())
        return QString::fromStdString(found->dump());
    // Reached by numbers and booleans, such as 5 or true. Nothing on the way up catches the error,
    // so one such content fails the whole list in fromServerJson.
    throw json::KindError(key, "an object, a list or a text");
}

// How the six content members are read: as stored texts, or normalised from a server answer.
using ContentReader = std::function<std::optional<QString>(const Json&, std::string_view)>;

// The reader behind fromJson. It does no conversion of its own, so an object or a list is not
// turned into a text as normalisedContent would do.
std::optional<QString> storedContent(const Json& object, std::string_view key)
{
    return json::optionalString(object, key);
}

// A content the server sent as an object with members, read where it stands.
std::optional<question_bank::QuestionContent> contentObject(const Json& object, std::string_view key)
{
    const auto found = object.find(key);
    // Texts, lists and {} give none here, which sends decodeContent to the item's text. A list
    // therefore still counts: normalisedContent has kept it as a text, and that text is parsed
    // later.
    if (found == object.end() || !found->is_object() || found->empty())
        return std::nullopt;
    return question_bank::QuestionContent::fromJson(*found);
}

// The result is shared and const, so copies of an item point to one set of contents instead of
// copying six of them. It is made even when all six are empty.
std::shared_ptr<const ExamQuestionContents> readContentObjects(const Json& object)
{
    return std::make_shared<const ExamQuestionContents>(ExamQuestionContents{
        .questionAttachment = contentObject(object, "question_attachment"),
        .option1 = contentObject(object, "option_1"),
        .option2 = contentObject(object, "option_2"),
        .option3 = contentObject(object, "option_3"),
        .option4 = contentObject(object, "option_4"),
        .answerAttachment = contentObject(object, "answer_attachment"),
    });
}

// The content read already, else its text's; no content reads as the empty object.
question_bank::QuestionContent decodeContent(const std::optional<question_bank::QuestionContent>& read,
                                             const std::optional<QString>& text)
{
    // The kept object wins over the text. An option sent as an object is returned without parsing;
    // the same option sent as a text is parsed below. Code that changes a content text on an item
    // must therefore also drop its readContents, or the old object is still used.
    if (read)
        return *read;
    const Json parsed = text ? json::parse(text->toStdString()) : Json::object();
    return question_bank::QuestionContent::fromJson(parsed);
}

// Reads one question for both paths; they differ only in the content reader, which is applied to
// the six content members. The id is the one member read as required.
OnlineExamTestItemModel readItem(const Json& object, const ContentReader& content)
{
    if (!object.is_object())
        throw json::KindError("OnlineExamTestItemModel", "an object");
    OnlineExamTestItemModel model{
        .id = json::requiredInt(object, "id"),
        .quiz = json::optionalInt(object, "quiz"),
        .exam = json::optionalInt(object, "exam"),
        .questionText = json::optionalString(object, "question_text"),
        .questionImage = json::optionalString(object, "question_image"),
        .questionVideo = json::optionalString(object, "question_video"),
        .questionAudio = json::optionalString(object, "question_audio"),
        .correctAnswer = json::optionalInt(object, "correct_answer"),
        .answerText = json::optionalString(object, "answer_text"),
        .answerImage = json::optionalString(object, "answer_image"),
        .answerVideo = json::optionalString(object, "answer_video"),
        .answerAudio = json::optionalString(object, "answer_audio"),
        .questionPrice = json::optionalDouble(object, "question_price"),
        .questionRank = json::optionalString(object, "question_rank"),
        .questionAttachment = content(object, "question_attachment"),
        .option1 = content(object, "option_1"),
        .option2 = content(object, "option_2"),
        .option3 = content(object, "option_3"),
        .option4 = content(object, "option_4"),
        .answerAttachment = content(object, "answer_attachment"),
        .favorite = json::optionalBool(object, "favorite"),
        .quizPackageTitle = json::optionalString(object, "quiz_package_title"),
        .lessonCategory = json::optionalString(object, "lesson_category"),
        .lessonCoefficient = json::optionalInt(object, "Lesson_coefficient"),
    };
    // The package comes either as an object or as a bare id, and only the matching member is
    // filled: 7 sets quizPackage and leaves quizPackageInfo null, an object does the reverse.
    if (const Json* package = json::presentValue(object, "quiz_package")) {
        if (package->is_object())
            model.quizPackageInfo =
                std::make_shared<const QuizPackageInfoModel>(QuizPackageInfoModel::fromJson(*package));
        else
            model.quizPackage = json::optionalInt(object, "quiz_package");
    }
    return model;
}

} // namespace

// Leaves readContents null, so toExamQuestion decodes the contents from their texts.
OnlineExamTestItemModel OnlineExamTestItemModel::fromJson(const Json& object)
{
    return readItem(object, &storedContent);
}

// Each key is written whether or not its member has a value. readContents is left out because the
// texts already hold the same contents.
Json OnlineExamTestItemModel::toJson() const
{
    Json object = Json::object();
    object["id"] = id;
    object["quiz"] = json::fromOptional(quiz);
    // Both package forms share this key, and the object goes first. Its shape tells readItem which
    // member to fill when the JSON is read again.
    object["quiz_package"] = quizPackageInfo ? quizPackageInfo->toJson() : json::fromOptional(quizPackage);
    object["exam"] = json::fromOptional(exam);
    object["question_text"] = json::fromOptional(questionText);
    object["question_image"] = json::fromOptional(questionImage);
    object["question_video"] = json::fromOptional(questionVideo);
    object["question_audio"] = json::fromOptional(questionAudio);
    object["correct_answer"] = json::fromOptional(correctAnswer);
    object["answer_text"] = json::fromOptional(answerText);
    object["answer_image"] = json::fromOptional(answerImage);
    object["answer_video"] = json::fromOptional(answerVideo);
    object["answer_audio"] = json::fromOptional(answerAudio);
    object["question_price"] = json::fromOptional(questionPrice);
    object["question_rank"] = json::fromOptional(questionRank);
    object["question_attachment"] = json::fromOptional(questionAttachment);
    object["option_1"] = json::fromOptional(option1);
    object["option_2"] = json::fromOptional(option2);
    object["option_3"] = json::fromOptional(option3);
    object["option_4"] = json::fromOptional(option4);
    object["answer_attachment"] = json::fromOptional(answerAttachment);
    object["favorite"] = json::fromOptional(favorite);
    object["quiz_package_title"] = json::fromOptional(quizPackageTitle);
    object["lesson_category"] = json::fromOptional(lessonCategory);
    // The capital L belongs to the key. JSON keys are case-sensitive, so readItem must use the
    // same spelling or the value is lost on the way back.
    object["Lesson_coefficient"] = json::fromOptional(lessonCoefficient);
    return object;
}

// Keeps the server's order, and an empty array gives an empty list. One element that cannot be
// read fails the whole call; no partial list is returned.
OnlineExamTestListModel OnlineExamTestListModel::fromServerJson(const Json& array)
{
    if (!array.is_array())
        throw json::KindError("data", "a list");
    std::vector<OnlineExamTestItemModel> items;
    items.reserve(array.size());
    for (const Json& element : array) {
        // Checked before readItem, so that the error names the list's element instead of the
        // model.
        if (!element.is_object())
            throw json::KindError("data[]", "an object");
        OnlineExamTestItemModel item = readItem(element, &normalisedContent);
        // Runs after readItem on purpose: contentObject passes over a number or a boolean
        // silently, but normalisedContent has already thrown for those.
        item.readContents = readContentObjects(element);
        items.push_back(std::move(item));
    }
    return {model::ImmutableList<OnlineExamTestItemModel>(std::move(items))};
}

question_bank::TestItemEntity toExamQuestion(const OnlineExamTestItemModel& model)
{
    // Stands in when the item has no readContents, so the lines below need no null checks. It is
    // static, so the reference stays valid and one empty set serves all calls.
    static const ExamQuestionContents noneRead;
    const ExamQuestionContents& read = model.readContents ? *model.readContents : noneRead;
    // The options are decoded once up front because each is used twice, as its own member and in
    // the options list. That list runs from 1 to 4, so index 0 holds option1.
    const question_bank::QuestionContent option1 = decodeContent(read.option1, model.option1);
    const question_bank::QuestionContent option2 = decodeContent(read.option2, model.option2);
    const question_bank::QuestionContent option3 = decodeContent(read.option3, model.option3);
    const question_bank::QuestionContent option4 = decodeContent(read.option4, model.option4);
    return question_bank::TestItemEntity{
        .id = model.id,
        .quizPackage = model.quizPackage,
        .questionText = model.questionText,
        .questionImage = model.questionImage,
        .questionVideo = model.questionVideo,
        .questionAudio = model.questionAudio,
        .correctAnswer = model.correctAnswer,
        .answerText = model.answerText,
        .answerImage = model.answerImage,
        .answerVideo = model.answerVideo,
        .answerAudio = model.answerAudio,
        .questionPrice = model.questionPrice,
        .questionRank = model.questionRank,
        .questionAttachment = decodeContent(read.questionAttachment, model.questionAttachment),
        .option1 = option1,
        .option2 = option2,
        .option3 = option3,
        .option4 = option4,
        .options =
            model::ImmutableList<question_bank::QuestionContent>(std::vector{option1, option2, option3, option4}),
        .answerAttachment = decodeContent(read.answerAttachment, model.answerAttachment),
        .favorite = model.favorite,
        .quizPackageTitle = model.quizPackageTitle,
        .lessonCategory = model.lessonCategory,
        .lessonCoefficient = model.lessonCoefficient,
    };
}

// Gives one question per item in the same order; a content that fails to decode ends the whole
// conversion.
question_bank::TestItemListEntity toTestItemListEntity(const OnlineExamTestListModel& model)
{
    question_bank::TestItemListEntity list;
    list.items.reserve(model.data.size());
    for (const OnlineExamTestItemModel& item : model.data)
        list.items.push_back(toExamQuestion(item));
    return list;
}

} // namespace zendor::online_exam
