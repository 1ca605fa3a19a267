#pragma once

#include "core/storage/app_preferences.h"
#include "core/utils/json.h"
#include "features/online_exam/domain/online_exam_temp_answer.h"

#include <QString>

#include <optional>
#include <vector>

namespace zendor {

// The JSON text of a record, without white space: {"examId":7,"endTime":"…","answers":{"5":2}}.
QString encodeTempAnswer(const OnlineExamTempAnswer& record);
// Throws on anything but that form.
OnlineExamTempAnswer decodeTempAnswer(const QString& text);

// The kept answers of online exams under "tempOnlineExamAnswer": one JSON text per exam, in
// the order exams were first saved; the key is removed rather than left holding nothing.
// A text that cannot be read is logged and skipped, and stays stored as it is: it hides
// neither the other exams' answers nor is it dropped by another exam's change.
// The records survive a logout, so beside them "tempOnlineExamAnswerOwner" keeps, per exam, the
// phone number of the user signed in when they were saved (a JSON object, exam id → number).
class PendingOnlineExamAnswers {
public:
    explicit PendingOnlineExamAnswers(AppPreferences& preferences) : preferences_(preferences) {}

    // The readable records; none when nothing is kept.
    std::optional<std::vector<OnlineExamTempAnswer>> get();
    // The readable records saved while `phone` was the signed-in user's; with none, those
    // saved while no number was known.
    std::vector<OnlineExamTempAnswer> keptBy(const std::optional<QString>& phone);
    // Replaces the kept record of the same exam in its place, or adds it at the end, and notes
    // the signed-in user as its owner; false when the preferences file could not be written.
    bool save(const OnlineExamTempAnswer& record);
    // Removes the kept records of that record's exam only.
    void remove(const std::optional<OnlineExamTempAnswer>& record);
    void clear();

private:
    QStringList storedTexts();
    bool write(const QStringList& texts);
    Json storedOwners();
    void writeOwner(std::optional<qint64> examId, const std::optional<QString>& phone);

    AppPreferences& preferences_;
};

// The signed-in user's phone number as the stored profile gives it; none when it is unknown.
std::optional<QString> signedInPhone(AppPreferences& preferences);

} // namespace zendor
