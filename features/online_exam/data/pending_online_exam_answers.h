#pragma once

#include "core/base/json.h"
#include "core/storage/app_preferences.h"
#include "features/online_exam/domain/online_exam_temp_answer.h"

#include <QString>

#include <optional>
#include <vector>

namespace zendor::online_exam {

// The JSON text of a record, without white space: {"examId":7,"endTime":"…","answers":{"5":2}}.
QString encodeTempAnswer(const OnlineExamTempAnswer& record);
// Throws on anything but that form.
OnlineExamTempAnswer decodeTempAnswer(const QString& text);

// The kept answers of online exams under "tempOnlineExamAnswer": one JSON text per record, in
// the order records were first saved; the key is removed rather than left holding nothing.
// A text that cannot be read is logged and skipped, and stays stored as it is: it hides
// neither the other records nor is it dropped by another record's change.
// The records survive a logout, and each belongs to one account: beside them
// "tempOnlineExamAnswerOwner" keeps, for each text in its place, the number of the account that
// saved it (a JSON array of account numbers, null where no number was known), written in the
// same flush of the preferences file. The form before it, an object of exam id → phone number,
// is still read; owners that cannot be read, or that are not one per text, count as unknown.
// Two accounts may each keep a record of the same exam.
// An owner is compared through accountNumber, so every form of a number names one account; none
// stands for the records saved while no number was known.
class PendingOnlineExamAnswers {
public:
    explicit PendingOnlineExamAnswers(AppPreferences& preferences) : preferences_(preferences) {}

    // signedInAccount of these preferences.
    std::optional<QString> signedInAccount();

    // Every readable record, whoever keeps it; none when nothing is kept.
    std::optional<std::vector<OnlineExamTempAnswer>> get();
    // The readable records kept by `owner`; with none, those saved while no number was known.
    std::vector<OnlineExamTempAnswer> keptBy(const std::optional<QString>& owner);
    // Replaces `owner`'s record of the same exam in its place, or adds the record at the end as
    // `owner`'s; another account's record is never touched. False when the preferences file could
    // not be written.
    bool save(const OnlineExamTempAnswer& record, const std::optional<QString>& owner);
    // The same for the account signed in now.
    bool save(const OnlineExamTempAnswer& record);
    // Removes `owner`'s records of that record's exam only.
    void remove(const std::optional<OnlineExamTempAnswer>& record, const std::optional<QString>& owner);
    // The same for the account signed in now.
    void remove(const std::optional<OnlineExamTempAnswer>& record);
    // Every record of every account.
    void clear();
    // The readable records whose owner cannot be read (none, or a text naming no account)
    // become `owner`'s: the account signed in when they are first met. Left as they are when
    // `owner` names no account either.
    void adoptUnowned(const std::optional<QString>& owner);

private:
    // One stored text, what it reads as and its owner (an account number, else the stored text
    // as it is when it names no number).
    struct Entry {
        QString text;
        std::optional<OnlineExamTempAnswer> record;
        std::optional<QString> owner;
    };

    std::vector<Entry> entries();
    QStringList storedTexts();
    std::vector<std::optional<QString>> storedOwners(const std::vector<Entry>& kept);
    bool write(const std::vector<Entry>& kept);

    AppPreferences& preferences_;
};

// The signed-in account's number, the owner of the answers saved now: "signedInAccount" when
// set, else the stored profile's phone (a session signed in before numbers were kept), through
// accountNumber; none when neither names an account.
std::optional<QString> signedInAccount(AppPreferences& preferences);

} // namespace zendor::online_exam
