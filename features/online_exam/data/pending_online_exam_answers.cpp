/*
 * Keeps the answer sets as two parallel preference values: a list of JSON texts and a JSON array
 * of owners, matched by position. A change loads both through entries(), edits that vector and
 * hands the whole of it to write(), so texts that don't decode travel along untouched. Owners pass
 * through ownerKey before they are compared or stored. The object caches nothing and reads the
 * preferences on each call, so separate instances over the same preferences work on the same
 * records.
 */
#include "features/online_exam/data/pending_online_exam_answers.h"

#include "core/base/detached_task.h"
#include "core/base/json.h"
#include "core/storage/account_storage.h"
#include "features/online_exam/online_exam_log.h"
#include "features/profile/api/data/user_details.h"

#include <algorithm>
#include <stdexcept>

namespace zendor::online_exam {

namespace {

// Turns a decoding exception into an empty result, so one bad text can't end a caller's loop over
// the others.
std::optional<OnlineExamTempAnswer> tryDecode(const QString& text)
{
    try {
        return decodeTempAnswer(text);
    } catch (const std::exception& error) {
        qCWarning(lcOnlineExam) << "A kept answer set cannot be read and is skipped:" << error.what();
        return std::nullopt;
    }
}

// stoll stops at the first character that is no digit: "12x" reads as 12 with 2 characters used,
// and the comparison with the length 3 rejects it. An empty or too large key makes stoll itself
// throw. All of these are std::exception, which tryDecode catches.
qint64 decimalKey(const std::string& key)
{
    std::size_t used = 0;
    const long long value = std::stoll(key, &used, 10);
    if (used != key.size())
        throw std::invalid_argument("an answer key is not a decimal number");
    return value;
}

// The key under which the older owner object is searched; a record without an exam id is looked up
// as "null".
std::string examKey(std::optional<qint64> examId)
{
    return examId ? std::to_string(*examId) : std::string("null");
}

// The form an owner is compared in: the account's number, else the text as it is (a form that
// names no number matches no signed-in account).
std::optional<QString> ownerKey(const std::optional<QString>& phone)
{
    if (!phone || phone->trimmed().isEmpty())
        return std::nullopt;
    const QString number = accountNumber(*phone);
    return number.isEmpty() ? *phone : number;
}

} // namespace

QString encodeTempAnswer(const OnlineExamTempAnswer& record)
{
    Json object = Json::object();
    object["examId"] = record.examId ? Json(*record.examId) : Json(nullptr);
    object["endTime"] = record.endTime ? Json(record.endTime->toStdString()) : Json(nullptr);
    // Absent answers are written as null and an empty list as {}, so the two stay distinct in the
    // text.
    if (record.answers) {
        Json answers = Json::object();
        // JSON object keys are text, so question 5 with option 2 becomes "5":2. A question listed
        // twice keeps its later option, because the second assignment replaces the first.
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
            // Without this check get would quietly convert other kinds, such as 2.7 to 2, and a
            // damaged text would pass for a real choice.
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

std::optional<QString> signedInAccount(AppPreferences& preferences)
{
    const QString account = accountNumber(preferences.getString(preference_keys::signedInAccount).value_or(QString()));
    if (!account.isEmpty())
        return account;
    // Signed in before numbers were kept: the stored profile names the account.
    const std::optional<profile::ProfileModel> profile = profile::getUserDetails(preferences);
    const QString phone = profile && profile->phone ? accountNumber(*profile->phone) : QString();
    if (phone.isEmpty())
        return std::nullopt;
    return phone;
}

std::optional<QString> PendingOnlineExamAnswers::signedInAccount()
{
    return online_exam::signedInAccount(preferences_);
}

std::vector<std::optional<QString>> PendingOnlineExamAnswers::storedOwners(const std::vector<Entry>& kept)
{
    // One empty owner per text, so every return path hands entries() a vector it can index
    // alongside its own.
    const std::vector<std::optional<QString>> unknown(kept.size());
    Json owners;
    try {
        const std::optional<QString> text = preferences_.getString(preference_keys::tempOnlineExamAnswerOwner);
        if (!text)
            return unknown;
        owners = json::parse(text->toStdString());
    } catch (const std::exception&) {
        // Null is neither an array nor an object, so a text that doesn't parse falls through both
        // forms below to the warning and the unknown owners.
        owners = nullptr;
    }
    std::vector<std::optional<QString>> read;
    // Position is the only link between a text and its owner. With 3 texts and 2 owners any
    // pairing would be a guess that could hand one account another's answers, so the whole array
    // is disregarded.
    if (owners.is_array() && owners.size() == kept.size()) {
        for (const Json& owner : owners)
            read.push_back(owner.is_string() ? ownerKey(json::toQString(owner)) : std::nullopt);
        return read;
    }
    // The form before the list: exam id → the phone of the user signed in at the save.
    if (owners.is_object()) {
        for (const Entry& entry : kept) {
            const std::optional<qint64> examId = entry.record ? entry.record->examId : std::nullopt;
            // The older form is keyed by exam, so a text that didn't decode has no id to search
            // with and gets no owner.
            const auto owner = entry.record ? owners.find(examKey(examId)) : owners.end();
            read.push_back(owner != owners.end() && owner->is_string() ? ownerKey(json::toQString(*owner))
                                                                       : std::nullopt);
        }
        return read;
    }
    if (!kept.empty())
        qCWarning(lcOnlineExam) << "The owners of the kept answers cannot be read; they count as unknown";
    return unknown;
}

std::vector<PendingOnlineExamAnswers::Entry> PendingOnlineExamAnswers::entries()
{
    std::vector<Entry> read;
    // A text that doesn't decode still becomes an entry, with an empty record. That keeps the
    // count in step with the owners and lets write() put the text back.
    for (const QString& text : storedTexts())
        read.push_back({.text = text, .record = tryDecode(text), .owner = std::nullopt});
    // The owners come second because matching them needs the number of texts and, for the older
    // form, the decoded exam ids.
    const std::vector<std::optional<QString>> owners = storedOwners(read);
    Q_ASSERT(owners.size() == read.size());
    for (std::size_t i = 0; i < read.size(); ++i)
        read[i].owner = owners[i];
    return read;
}

// The texts and their owners go in one flush, so the file never holds one without the other.
bool PendingOnlineExamAnswers::write(const std::vector<Entry>& kept)
{
    // clear() only starts the removal, so true here doesn't confirm that it has finished; a
    // failure shows up in the log alone.
    if (kept.empty()) {
        clear();
        return true;
    }
    QStringList texts;
    Json owners = Json::array();
    for (const Entry& entry : kept) {
        texts.append(entry.text);
        // A missing owner still takes its place in the array; leaving it out would shift the
        // owners after it onto the wrong texts.
        owners.push_back(json::fromOptional(entry.owner));
    }
    preferences_.setStringList(preference_keys::tempOnlineExamAnswer, texts);
    preferences_.setString(preference_keys::tempOnlineExamAnswerOwner, QString::fromStdString(owners.dump()));
    if (preferences_.flushFileOf(preference_keys::tempOnlineExamAnswer))
        return true;
    qCWarning(lcOnlineExam) << "The kept answers could not be written to their file";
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

// Two empty optionals compare equal, so an absent or blank owner selects exactly the records that
// have none.
std::vector<OnlineExamTempAnswer> PendingOnlineExamAnswers::keptBy(const std::optional<QString>& owner)
{
    const std::optional<QString> key = ownerKey(owner);
    std::vector<OnlineExamTempAnswer> records;
    for (Entry& entry : entries()) {
        if (entry.record && entry.owner == key)
            records.push_back(std::move(*entry.record));
    }
    return records;
}

bool PendingOnlineExamAnswers::save(const OnlineExamTempAnswer& record, const std::optional<QString>& owner)
{
    const std::optional<QString> key = ownerKey(owner);
    std::vector<Entry> kept = entries();
    Entry saved{.text = encodeTempAnswer(record), .record = record, .owner = key};
    // The test of entry.record comes first: it guards the access after it and keeps an unreadable
    // text from being replaced. Missing exam ids compare equal too, so an account's record without
    // an id replaces its earlier one.
    const auto same = std::ranges::find_if(kept, [&record, &key](const Entry& entry) {
        return entry.record && entry.record->examId == record.examId && entry.owner == key;
    });
    if (same != kept.end())
        *same = std::move(saved);
    else
        kept.push_back(std::move(saved));
    return write(kept);
}

bool PendingOnlineExamAnswers::save(const OnlineExamTempAnswer& record)
{
    return save(record, signedInAccount());
}

void PendingOnlineExamAnswers::remove(const std::optional<OnlineExamTempAnswer>& record,
                                      const std::optional<QString>& owner)
{
    if (!record)
        return;
    const std::optional<QString> key = ownerKey(owner);
    std::vector<Entry> kept = entries();
    // Every match goes, not just the first, since adoptUnowned can leave one account with two
    // records of the same exam. When nothing remains, write() removes both keys.
    std::erase_if(kept, [&record, &key](const Entry& entry) {
        return entry.record && entry.record->examId == record->examId && entry.owner == key;
    });
    static_cast<void>(write(kept));
}

void PendingOnlineExamAnswers::remove(const std::optional<OnlineExamTempAnswer>& record)
{
    remove(record, signedInAccount());
}

void PendingOnlineExamAnswers::adoptUnowned(const std::optional<QString>& owner)
{
    const std::optional<QString> key = ownerKey(owner);
    // ownerKey returns a text without a number as it is, so a key alone isn't enough; adopting
    // under such a text would leave the records just as unowned.
    if (!key || accountNumber(*key).isEmpty())
        return;
    std::vector<Entry> kept = entries();
    bool adopted = false;
    for (Entry& entry : kept) {
        if (entry.record && (!entry.owner || accountNumber(*entry.owner).isEmpty())) {
            qCInfo(lcOnlineExam) << "The kept answers of exam" << entry.record->examId.value_or(-1)
                                 << "name no owner that can be read; the signed-in account takes them";
            entry.owner = key;
            adopted = true;
        }
    }
    // Skips the rewrite and its flush when no owner changed, which is the usual case once the
    // records have been adopted.
    if (adopted)
        static_cast<void>(write(kept));
}

void PendingOnlineExamAnswers::clear()
{
    for (const QString& key : {preference_keys::tempOnlineExamAnswer, preference_keys::tempOnlineExamAnswerOwner}) {
        // The two removals run independently and nobody waits for them. The handler captures
        // nothing, so it doesn't depend on this object still existing.
        startDetached(preferences_.removeKey(key), [](const std::exception_ptr&) {
            qCWarning(lcOnlineExam) << "The kept answers could not be removed";
        });
    }
}

} // namespace zendor::online_exam
