#include "features/online_exam/data/pending_online_exam_answers.h"

#include "core/app/detached_task.h"
#include "core/utils/json.h"
#include "features/online_exam/online_exam_log.h"
#include "features/profile/data/user_details.h"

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
    const Json object = json::parse(text.toStdString());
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

std::optional<QString> signedInPhone(AppPreferences& preferences)
{
    const std::optional<ProfileModel> profile = getUserDetails(preferences);
    if (!profile || !profile->phone || profile->phone->trimmed().isEmpty())
        return std::nullopt;
    return profile->phone;
}

Json PendingOnlineExamAnswers::storedOwners()
{
    const std::optional<QString> text = preferences_.getString(preference_keys::tempOnlineExamAnswerOwner);
    if (!text)
        return Json::object();
    try {
        Json owners = json::parse(text->toStdString());
        if (owners.is_object())
            return owners;
    } catch (const std::exception&) {
    }
    qCWarning(lcOnlineExam) << "The owners of the kept answers cannot be read; they count as unknown";
    return Json::object();
}

void PendingOnlineExamAnswers::writeOwner(std::optional<qint64> examId, const std::optional<QString>& phone)
{
    Json owners = storedOwners();
    const std::string key = examId ? std::to_string(*examId) : std::string("null");
    if (phone)
        owners[key] = phone->toStdString();
    else
        owners.erase(key);
    preferences_.setString(preference_keys::tempOnlineExamAnswerOwner, QString::fromStdString(owners.dump()));
}

std::vector<OnlineExamTempAnswer> PendingOnlineExamAnswers::keptBy(const std::optional<QString>& phone)
{
    const Json owners = storedOwners();
    std::vector<OnlineExamTempAnswer> records = get().value_or(std::vector<OnlineExamTempAnswer>{});
    std::erase_if(records, [&owners, &phone](const OnlineExamTempAnswer& record) {
        const std::string key = record.examId ? std::to_string(*record.examId) : std::string("null");
        const auto owner = owners.find(key);
        const std::optional<QString> kept = owner != owners.end() && owner->is_string()
                                                ? std::optional(QString::fromStdString(owner->get<std::string>()))
                                                : std::nullopt;
        return kept != phone;
    });
    return records;
}

bool PendingOnlineExamAnswers::save(const OnlineExamTempAnswer& record)
{
    writeOwner(record.examId, signedInPhone(preferences_));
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
    writeOwner(record->examId, std::nullopt);
    static_cast<void>(write(texts));
}

void PendingOnlineExamAnswers::clear()
{
    for (const QString& key : {preference_keys::tempOnlineExamAnswer, preference_keys::tempOnlineExamAnswerOwner}) {
        startDetached(preferences_.removeKey(key), [](const std::exception_ptr&) {
            qCWarning(lcOnlineExam) << "The kept answers could not be removed";
        });
    }
}

} // namespace zendor
