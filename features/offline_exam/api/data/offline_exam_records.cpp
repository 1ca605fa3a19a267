/*
 * Turns offline exam results into JSON and back. A result holds lessons, items and answers, a
 * lesson holds items of its own, and each level calls toJson or fromJson of the level below.
 * Absent values are written as null under their key, so an absent list and an empty one stay
 * distinct. The key names in a toJson and its fromJson have to change together, or a stored value
 * is lost on reading. Malformed answers and start times end in a KindError that names the field.
 */
#include "features/offline_exam/api/data/offline_exam_records.h"

#include "core/utils/date_time.h"
#include "features/question_bank/api/data/question_conversions.h"

#include <QRegularExpression>

#include <chrono>

namespace zendor::offline_exam {
namespace {

// An absent list becomes null, an empty one an empty array. A null entry is written as null, not
// skipped, so the others keep their positions.
template <class Record>
Json listJson(const std::optional<std::vector<std::shared_ptr<Record>>>& list)
{
    if (!list)
        return nullptr;
    Json array = Json::array();
    for (const auto& entry : *list)
        array.push_back(entry ? entry->toJson() : Json());
    return array;
}

// Mirrors listJson: null elements come back as null pointers, so callers must test each entry
// before using it.
template <class Record>
std::optional<std::vector<std::shared_ptr<Record>>> listFromJson(const Json& object, std::string_view key)
{
    const Json* array = json::optionalArray(object, key);
    if (!array)
        return std::nullopt;
    std::vector<std::shared_ptr<Record>> list;
    list.reserve(array->size());
    for (const Json& element : *array)
        list.push_back(element.is_null() ? nullptr : Record::fromJson(element));
    return list;
}

// Tightens what toLongLong takes: that alone also accepts a plus sign or surrounding spaces, as in
// "+7" or " 7". The pattern is compiled once and reused.
const QRegularExpression& decimalInteger()
{
    static const QRegularExpression pattern(QStringLiteral("^-?[0-9]+$"));
    return pattern;
}

// Object keys are text, so question ids are written as decimal strings: question 12 with option 3
// becomes {"12": 3}. Should an id occur twice, the later option replaces the earlier one.
Json answersJson(const std::optional<OfflineExamAnswers>& answers)
{
    if (!answers)
        return nullptr;
    Json object = Json::object();
    for (const auto& [questionId, option] : *answers)
        object[std::to_string(questionId)] = option;
    return object;
}

std::optional<OfflineExamAnswers> answersFromJson(const Json& object)
{
    const Json* map = json::optionalObject(object, "answers");
    if (!map)
        return std::nullopt;
    OfflineExamAnswers answers;
    for (const auto& [key, value] : map->items()) {
        bool ok = false;
        const QString keyText = QString::fromStdString(key);
        const qint64 questionId = keyText.toLongLong(&ok);
        // The conversion catches numbers too large for 64 bits, the pattern catches loose
        // spellings; a key has to pass both. One bad key rejects the whole map.
        if (!ok || !decimalInteger().match(keyText).hasMatch())
            throw json::KindError("answers." + key, "a decimal question id");
        // A number with a fraction part, even 2.0, is refused instead of being cut to an integer.
        if (!value.is_number_integer())
            throw json::KindError("answers." + key, "an integer");
        answers.emplace_back(questionId, value.get<qint64>());
    }
    return answers;
}

std::optional<ExamStartTime> startTimeFromJson(const Json& object)
{
    const std::optional<QString> text = json::optionalString(object, "startTime");
    if (!text)
        return std::nullopt;
    return ExamStartTime::fromIsoText(*text);
}

} // namespace

// QDateTime keeps milliseconds only, so the remaining microseconds travel beside it. A count
// ending in 123456 gives 123 ms in local and 456 in extraMicroseconds. Both parts come from one
// clock reading and so belong together.
ExamStartTime ExamStartTime::now()
{
    using namespace std::chrono;
    const auto micros = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    return {QDateTime::fromMSecsSinceEpoch(micros / 1000).toLocalTime(), int(micros % 1000)};
}

QString ExamStartTime::toIsoText() const
{
    QString text = local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    // The extra digits follow the milliseconds directly and must be padded to three: 123 ms and 7
    // µs give ".123007", where an unpadded 7 would read back as 700 µs. At zero the text ends
    // after the milliseconds.
    if (extraMicroseconds != 0)
        text += QStringLiteral("%1").arg(extraMicroseconds, 3, 10, QLatin1Char('0'));
    return text;
}

// Tries the form toIsoText writes first, because only that branch keeps microseconds. Other forms
// go to the general parser, are converted to local time and get zero extra microseconds.
ExamStartTime ExamStartTime::fromIsoText(const QString& text)
{
    static const QRegularExpression localForm(
        QStringLiteral("^(\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2})(?:\\.(\\d{1,6}))?$"));
    if (const auto match = localForm.match(text); match.hasMatch()) {
        // Padding on the right gives the digits their place value: ".5" becomes 500000, which is
        // 500 ms and 0 µs, and ".123456" becomes 123 ms and 456 µs. A missing fraction becomes
        // zero.
        const QString fraction = match.captured(2).leftJustified(6, QLatin1Char('0'));
        QDateTime seconds = QDateTime::fromString(match.captured(1), Qt::ISODate);
        // The pattern checks digits only, so a month 13 gets this far; it is then left to the
        // general parser and, if that fails too, to the error.
        if (seconds.isValid()) {
            const int micros = fraction.toInt();
            return {seconds.addMSecs(micros / 1000), micros % 1000};
        }
    }
    if (const std::optional<QDateTime> parsed = tryParseDateTime(text))
        return {toLocalDateTime(*parsed), 0};
    throw json::KindError("startTime", "an ISO-8601 date-time");
}

// Converts anew on each call and keeps nothing, so a change to item shows in the next result.
std::optional<question_bank::TestItemEntity> OfflineExamItemModel::question() const
{
    if (!item)
        return std::nullopt;
    return question_bank::toQuestionEntity(*item);
}

Json OfflineExamItemModel::toJson() const
{
    Json object = Json::object();
    object["item"] = item ? item->toJson() : Json();
    object["testPackageName"] = json::fromOptional(testPackageName);
    object["courseName"] = json::fromOptional(courseName);
    return object;
}

std::shared_ptr<OfflineExamItemModel> OfflineExamItemModel::fromJson(const Json& object)
{
    auto model = std::make_shared<OfflineExamItemModel>();
    // Without a row, item stays null, and question then returns nothing.
    if (const Json* row = json::optionalObject(object, "item"))
        model->item = question_bank::TestItemData::fromJson(*row);
    model->testPackageName = json::optionalString(object, "testPackageName");
    model->courseName = json::optionalString(object, "courseName");
    return model;
}

Json OfflineExamLessonModel::toJson() const
{
    Json object = Json::object();
    object["courseId"] = json::fromOptional(courseId);
    object["name"] = json::fromOptional(name);
    object["questionsCount"] = json::fromOptional(questionsCount);
    object["weight"] = json::fromOptional(weight);
    object["score"] = json::fromOptional(score);
    object["correct"] = json::fromOptional(correct);
    object["wrong"] = json::fromOptional(wrong);
    object["noAnswer"] = json::fromOptional(noAnswer);
    object["balance"] = json::fromOptional(balance);
    // The lesson writes its items in full, and the result writes its own testItems list as well;
    // the two are stored separately, with no link between them.
    object["testItems"] = listJson(testItems);
    return object;
}

std::shared_ptr<OfflineExamLessonModel> OfflineExamLessonModel::fromJson(const Json& object)
{
    auto model = std::make_shared<OfflineExamLessonModel>();
    model->courseId = json::optionalInt(object, "courseId");
    model->name = json::optionalString(object, "name");
    model->questionsCount = json::optionalInt(object, "questionsCount");
    model->weight = json::optionalInt(object, "weight");
    model->score = json::optionalDouble(object, "score");
    model->correct = json::optionalInt(object, "correct");
    model->wrong = json::optionalInt(object, "wrong");
    model->noAnswer = json::optionalInt(object, "noAnswer");
    model->balance = json::optionalInt(object, "balance");
    model->testItems = listFromJson<OfflineExamItemModel>(object, "testItems");
    return model;
}

Json OfflineExamResultModel::toJson() const
{
    Json object = Json::object();
    object["testTakerName"] = json::fromOptional(testTakerName);
    object["definedDuration"] = json::fromOptional(definedDuration);
    object["duration"] = json::fromOptional(duration);
    object["eduLevelMajor"] = json::fromOptional(eduLevelMajor);
    object["totalQuestionsCount"] = json::fromOptional(totalQuestionsCount);
    object["negativePoint"] = json::fromOptional(negativePoint);
    object["correct"] = json::fromOptional(correct);
    object["wrong"] = json::fromOptional(wrong);
    object["noAnswer"] = json::fromOptional(noAnswer);
    object["totalScore"] = json::fromOptional(totalScore);
    // Written through toIsoText, so the microseconds survive saving and loading.
    object["startTime"] = startTime ? json::fromString(startTime->toIsoText()) : Json();
    object["courses"] = listJson(courses);
    object["testItems"] = listJson(testItems);
    object["answers"] = answersJson(answers);
    return object;
}

std::shared_ptr<OfflineExamResultModel> OfflineExamResultModel::fromJson(const Json& object)
{
    auto model = std::make_shared<OfflineExamResultModel>();
    model->testTakerName = json::optionalString(object, "testTakerName");
    model->definedDuration = json::optionalInt(object, "definedDuration");
    model->duration = json::optionalString(object, "duration");
    model->eduLevelMajor = json::optionalString(object, "eduLevelMajor");
    model->totalQuestionsCount = json::optionalInt(object, "totalQuestionsCount");
    model->negativePoint = json::optionalInt(object, "negativePoint");
    model->correct = json::optionalInt(object, "correct");
    model->wrong = json::optionalInt(object, "wrong");
    model->noAnswer = json::optionalInt(object, "noAnswer");
    model->totalScore = json::optionalDouble(object, "totalScore");
    // These four go through the local helpers, which return nothing for an absent value but throw
    // on a malformed one; then no partly filled model is returned.
    model->startTime = startTimeFromJson(object);
    model->courses = listFromJson<OfflineExamLessonModel>(object, "courses");
    model->testItems = listFromJson<OfflineExamItemModel>(object, "testItems");
    model->answers = answersFromJson(object);
    return model;
}

// Text form of toJson, without indentation or line breaks; fromJsonText reads it back.
QString OfflineExamResultModel::toJsonText() const
{
    return QString::fromStdString(toJson().dump());
}

std::shared_ptr<OfflineExamResultModel> OfflineExamResultModel::fromJsonText(const QString& text)
{
    return fromJson(json::parse(text.toStdString()));
}

} // namespace zendor::offline_exam
