#include "features/online_exam/data/pending_online_exam_answers.h"

#include "core/app/detached_task.h"
#include "core/utils/json.h"
#include "features/online_exam/online_exam_log.h"

#include <stdexcept>

namespace zendor {
namespace {

std::optional<OnlineExamTempAnswer> tryDecode(const QString& text)
{
    try {
        return decodeTempAnswer(text);
    } catch (const std::exception& error) {
        qCWarning(lcOnlineExam) << "A kept answer set cannot be read and is skipped:" << error.what();
        return std::nullopt;
    }
}

qint64 decimalKey(const std::string& key)
{
    std::size_t used = 0;
    const long long value = std::stoll(key, &used, 10);
    if (used != key.size())
        throw std::invalid_argument("an answer key is not a decimal number");
    return value;
}

} // namespace

QString encodeTempAnswer(const OnlineExamTempAnswer& record)
{
    Json object = Json::object();
    object["examId"] = record.examId ? Json(*record.examId) : Json(nullptr);
    object["endTime"] = record.endTime ? Json(record.endTime->toStdString()) : Json(nullptr);
    if (record.answers) {
        Json answers = Json::object();
        for (const auto& [question, option] : *record.answers)
            answers[std::to_string(question)] = option;
        object["answers"] = answers;
    } else {
        object["answers"] = nullptr;
    }
    return QString::fromStdString(object.dump());
}

OnlineExamTempAnswer decodeTempAnswer(const QString& text)
{
    const Json object = Json::parse(text.toStdString());
    if (!object.is_object())
        throw std::invalid_argument("a kept answer set is not an object");
    OnlineExamTempAnswer record{.examId = json::optionalInt(object, "examId"),
                                .endTime = json::optionalString(object, "endTime")};
    if (const Json* answers = json::optionalObject(object, "answers")) {
        OnlineExamAnswers read;
        for (const auto& [key, value] : answers->items()) {
            if (!value.is_number_integer())
                throw json::KindError(key, "an integer");
            read.emplace_back(decimalKey(key), value.get<qint64>());
        }
        record.answers = std::move(read);
    }
    return record;
}

QStringList PendingOnlineExamAnswers::storedTexts()
{
    if (!preferences_.containsKey(preference_keys::tempOnlineExamAnswer))
        return {};
    return preferences_.getStringList(preference_keys::tempOnlineExamAnswer).value_or(QStringList());
}

bool PendingOnlineExamAnswers::write(const QStringList& texts)
{
    if (texts.isEmpty()) {
        clear();
        return true;
    }
    preferences_.setStringList(preference_keys::tempOnlineExamAnswer, texts);
    if (preferences_.flush())
        return true;
    qCWarning(lcOnlineExam) << "The kept answers could not be written to the preferences file";
    return false;
}

std::optional<std::vector<OnlineExamTempAnswer>> PendingOnlineExamAnswers::get()
{
    std::vector<OnlineExamTempAnswer> records;
    for (const QString& text : storedTexts()) {
        if (auto record = tryDecode(text))
            records.push_back(std::move(*record));
    }
    if (records.empty())
        return std::nullopt;
    return records;
}

bool PendingOnlineExamAnswers::save(const OnlineExamTempAnswer& record)
{
    QStringList texts = storedTexts();
    const QString encoded = encodeTempAnswer(record);
    for (QString& text : texts) {
        const auto kept = tryDecode(text);
        if (kept && kept->examId == record.examId) {
            text = encoded;
            return write(texts);
        }
    }
    texts.append(encoded);
    return write(texts);
}

void PendingOnlineExamAnswers::remove(const std::optional<OnlineExamTempAnswer>& record)
{
    if (!record)
        return;
    QStringList texts = storedTexts();
    texts.removeIf([&record](const QString& text) {
        const auto kept = tryDecode(text);
        return kept && kept->examId == record->examId;
    });
    static_cast<void>(write(texts));
}

void PendingOnlineExamAnswers::clear()
{
    startDetached(preferences_.removeKey(preference_keys::tempOnlineExamAnswer), [](const std::exception_ptr&) {
        qCWarning(lcOnlineExam) << "The kept answers could not be removed";
    });
}

} // namespace zendor
