/*
 * Turns an exam result into the strings shown or shared for it: dates, scores, its number among
 * saved results, the share text and the answer sheet headings. The functions are free and keep no
 * state. Missing values mostly become empty strings, so callers can pass incomplete results. The
 * headings are made in two steps: a map from question id to lesson name is built first, then the
 * questions are walked in exam order and compared with their predecessor.
 */
#include "features/offline_exam/presentation/offline_exam_result_texts.h"

#include "core/utils/digits.h"
#include "core/utils/jalali.h"

#include <map>

namespace zendor::offline_exam {
namespace {

QString twoDigits(int value)
{
    // Pads to width 2 in base 10 with zeros, so 7 becomes "07" and 12 stays "12".
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString scoreText(std::optional<double> value)
{
    return value ? QString::number(*value, 'f', 2) : QString();
}

// Question id → the name of the first lesson holding it. A saved result is read back as new
// objects, so the questions are matched by id, not by object.
std::map<qint64, QString> lessonNamesByQuestion(const OfflineExamResultModel& result)
{
    std::map<qint64, QString> names;
    for (const auto& lesson : result.courses.value_or(std::vector<std::shared_ptr<OfflineExamLessonModel>>{})) {
        if (!lesson || !lesson->testItems)
            continue;
        for (const auto& item : *lesson->testItems) {
            // emplace leaves an existing key alone, which is what makes the first lesson win when
            // two hold the same question. Questions without an id are left out and fall back to
            // their course name later.
            if (item && item->item && item->item->id)
                names.emplace(*item->item->id, lesson->name.value_or(QString()));
        }
    }
    return names;
}

// The lesson of the question, else the course the question was taken from.
QString lessonNameOf(const OfflineExamItemModel* item, const std::map<qint64, QString>& lessons)
{
    if (!item)
        return {};
    if (item->item && item->item->id) {
        if (const auto found = lessons.find(*item->item->id); found != lessons.end())
            return found->second;
    }
    return item->courseName.value_or(QString());
}

} // namespace

QString formatResultDate(const std::optional<ExamStartTime>& time)
{
    if (!time || !time->local.isValid())
        return {};
    // Converted to local time before the date is taken, since near midnight the local day can
    // differ from the stored one.
    const QDate date = time->local.toLocalTime().date();
    const JalaliDate jalali = gregorianToJalali(date.year(), date.month(), date.day());
    return QString::number(jalali.year) + QLatin1Char('/') + twoDigits(jalali.month) + QLatin1Char('/') +
           twoDigits(jalali.day);
}

QString formatResultTime(const std::optional<ExamStartTime>& time)
{
    if (!time || !time->local.isValid())
        return {};
    const QTime clock = time->local.toLocalTime().time();
    return twoDigits(clock.hour()) + QLatin1Char(':') + twoDigits(clock.minute()) + QLatin1Char(':') +
           twoDigits(clock.second());
}

QString formatResultDateTime(const std::optional<ExamStartTime>& time)
{
    return formatResultDate(time) + QStringLiteral(" - ") + formatResultTime(time);
}

QString formatPercentScore(std::optional<double> score)
{
    return score ? QStringLiteral("% ") + scoreText(score) : QString();
}

int savedResultNumber(const OfflineExamResultModel& result,
                      const std::optional<std::vector<OfflineExamMajorResults>>& groups)
{
    if (!groups)
        return 1;
    // Majors are compared as optionals, so a result without a major matches a group without one.
    const auto group = std::find_if(groups->begin(), groups->end(),
                                    [&](const OfflineExamMajorResults& g) { return g.major == result.eduLevelMajor; });
    if (group == groups->end())
        return 1;
    // Start times are compared as ISO text, and two missing times count as equal. With saved
    // starts A, B, C, a result started at B gets number 2.
    const auto start = result.startTime ? std::optional<QString>(result.startTime->toIsoText()) : std::nullopt;
    for (std::size_t i = 0; i < group->results.size(); ++i) {
        const auto& saved = group->results[i]->startTime;
        if ((saved ? std::optional<QString>(saved->toIsoText()) : std::nullopt) == start)
            return static_cast<int>(i + 1);
    }
    return 0;
}

QString offlineExamShareText(const OfflineExamResultModel& result, int number)
{
    QString text = QStringLiteral("نام آزمون: شماره ") + QString::number(number);
    text += QStringLiteral("\nتاریخ و ساعت: ") + formatResultDateTime(result.startTime);
    text += QStringLiteral("\nنام مقطع رشته: ") + result.eduLevelMajor.value_or(QString());
    text += QStringLiteral("\n");
    text += QStringLiteral("\nنمره کل: ") + scoreText(result.totalScore);
    text += QStringLiteral("\nنمره منفی: ") + numberText(result.negativePoint);
    // A timed exam reports its allowed minutes; one without a limit reports the time spent, which
    // is already text.
    if (result.definedDuration)
        text += QStringLiteral("\nمدت آزمون: ") + QString::number(*result.definedDuration) + QStringLiteral(" دقیقه");
    else
        text += QStringLiteral("\nزمان صرف شده: ") + result.duration.value_or(QString());
    text += QStringLiteral("\n");
    text += QStringLiteral("\nتعداد کل سوالات: ") + numberText(result.totalQuestionsCount);
    text += QStringLiteral("\nتعداد صحیح: ") + numberText(result.correct);
    text += QStringLiteral("\nتعداد غلط: ") + numberText(result.wrong);
    text += QStringLiteral("\nتعداد بدون پاسخ: ") + numberText(result.noAnswer);
    text += QStringLiteral("\n");
    if (result.courses) {
        text += QStringLiteral("\nنام دروس (ضریب):");
        // Coefficients matter between lessons, so they are printed from two lessons up; a single
        // lesson is listed by name alone.
        const bool weighted = result.courses->size() >= 2;
        for (const auto& lesson : *result.courses) {
            text += QStringLiteral("\n\n") + lesson->name.value_or(QString());
            if (weighted)
                text += QStringLiteral(" (") + numberText(lesson->weight) + QLatin1Char(')');
            text += QStringLiteral("\nتعداد کل سوال: ") + numberText(lesson->questionsCount);
            text += QStringLiteral("\nصحیح: ") + numberText(lesson->correct);
            text += QStringLiteral("\nغلط: ") + numberText(lesson->wrong);
            text += QStringLiteral("\nبدون پاسخ: ") + numberText(lesson->noAnswer);
            text += QStringLiteral("\nنمره: ") + scoreText(lesson->score);
        }
    }
    if (result.testTakerName)
        text += QStringLiteral("\n\nتوسط ") + *result.testTakerName;
    text += QStringLiteral(" برگزار شد");
    return text;
}

std::vector<std::optional<QString>> answerSheetHeaders(const OfflineExamResultModel& result)
{
    std::vector<std::optional<QString>> headers;
    if (!result.testItems)
        return headers;
    const std::map<qint64, QString> lessons = lessonNamesByQuestion(result);
    // Starts empty, so a first question with no lesson or course name gets no heading.
    QString previous;
    for (const auto& item : *result.testItems) {
        const QString name = lessonNameOf(item.get(), lessons);
        // Lessons A, A, B, A give the headings A, none, B, A. The result has one entry per
        // question, so an index into the questions is also an index into the headings.
        headers.push_back(name != previous ? std::optional<QString>(name) : std::nullopt);
        previous = name;
    }
    return headers;
}

} // namespace zendor::offline_exam
