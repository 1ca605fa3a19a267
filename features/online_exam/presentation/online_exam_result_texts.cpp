/*
 * Turns result data into text for the result page, the answer sheet and the share action. Small
 * formatters settle how a missing number reads, either blank or as still being calculated, and the
 * share text is put together from them line by line. The lesson headers are a flat list matched to
 * questions by position, so their count matters as much as their content.
 */
#include "features/online_exam/presentation/online_exam_result_texts.h"

#include "core/utils/category_path.h"
#include "core/utils/date_time.h"
#include "core/utils/digits.h"
#include "features/online_exam/api/data/online_exam_test_model.h"
#include "features/online_exam/presentation/online_exam_texts.h"
#include "features/question_bank/api/data/packages_list_data.h"

namespace zendor::online_exam {

namespace {

QString typeText(const OnlineExamResultEntity& result)
{
    return result.examType == ExamType::publicExam ? online_exam_texts::publicType : online_exam_texts::privateType;
}

// Starts and ends with a line break, so consecutive lessons are set apart by an empty line.
QString lessonShareText(const ExamLessonsEntity& lesson, bool weighted)
{
    QString text = QStringLiteral("\n") + lesson.lessonCategory.value_or(QString()) + QStringLiteral(" ");
    // A missing coefficient is written as 1. For an exam with one lesson the caller passes false
    // and the brackets are left out.
    if (weighted)
        text += QStringLiteral("(ضریب ") + QString::number(lesson.lessonCoefficient.value_or(1)) + QLatin1Char(')');
    text += QStringLiteral("\n تعداد کل سوال: ") + numberText(lesson.testCount);
    text += QStringLiteral("\n صحیح: ") + numberText(lesson.totalCorrectAnswerCount);
    text += QStringLiteral("\n غلط: ") + numberText(lesson.totalWrongAnswerCount);
    text += QStringLiteral("\n بدون پاسخ: ") + numberText(lesson.totalNoAnswerCount);
    text += QStringLiteral("\n تراز درس: ") + numberText(lesson.lessonBalance);
    text += QStringLiteral("\n نمره: ") + twoDecimals(lesson.lessonScore) + QStringLiteral("\n");
    return text;
}

} // namespace

// Rounds to two places and pads with zeros: 17.456 gives 17.46 and 12.5 gives 12.50. None gives an
// empty text, unlike standingText.
QString twoDecimals(std::optional<double> value)
{
    return value ? QString::number(*value, 'f', 2) : QString();
}

QString standingText(std::optional<qint64> value)
{
    return value ? QString::number(*value) : online_exam_result_texts::calculating;
}

QString standingText(std::optional<double> value)
{
    return value ? twoDecimals(value) : online_exam_result_texts::calculating;
}

// Gives one entry per question: the lesson's name at its first question and none at the rest.
// Lessons A with 2 questions and B with 3 give A, none, B, none, none.
LessonHeaders onlineExamLessonHeaders(const std::optional<OnlineExamResultEntity>& result)
{
    LessonHeaders headers;
    if (!result || !result->examLessons)
        return headers;
    std::optional<QString> previous = QString();
    for (const ExamLessonsEntity& lesson : *result->examLessons) {
        // A missing count still takes one place; a count of 0 adds no entry and leaves the
        // previous name as it was.
        const qint64 count = lesson.testCount.value_or(1);
        for (qint64 i = 0; i < count; ++i) {
            // Compared with the question before, not per lesson, so two neighbouring lessons of
            // the same name share a single header.
            headers.push_back(lesson.lessonCategory != previous ? lesson.lessonCategory : std::nullopt);
            previous = lesson.lessonCategory;
        }
    }
    return headers;
}

// Picks the title by what the package's category holds: a database category gives its path and the
// package title, an exam category gives grade and field, and anything else gives only the closing
// text.
QString answerDetailTitle(const question_bank::TestItemEntity& question)
{
    const QuizPackageInfoModel* package = question.quizPackageInfo.get();
    // With no package this is none. The conditional makes a temporary, and binding it to a const
    // reference keeps it alive until the function ends.
    const auto& category = package ? package->category : std::nullopt;
    if (category && category->dbCategory) {
        // chain owns the converted category and must outlive the call that reads it through the
        // bare pointer.
        const auto chain = toCategoryEntity(*category->dbCategory);
        return joinCategoryPath(chain.get()) + QStringLiteral(" - ") + package->title.value_or(QString());
    }
    QStringList parts;
    if (category && category->examCategory) {
        if (category->examCategory->grade)
            parts << *category->examCategory->grade;
        if (category->examCategory->field)
            parts << *category->examCategory->field;
    }
    // With nothing to put in front, the first three characters of the closing text are cut off. A
    // change to how that text begins has to be matched here.
    if (parts.isEmpty())
        return online_exam_result_texts::makerQuestion.mid(3);
    return parts.join(QStringLiteral(" - ")) + online_exam_result_texts::makerQuestion;
}

std::optional<QString> onlineExamShareText(const std::optional<OnlineExamResultEntity>& result,
                                           const std::optional<QString>& phone)
{
    if (!result || !result->examLessons)
        return std::nullopt;
    const OnlineExamResultEntity& r = *result;
    QString text = QStringLiteral(" نام آزمون: ") + r.title.value_or(QString());
    text += QStringLiteral("\n نوع: ") + typeText(r);
    text += QStringLiteral("\n ارائه دهنده: ") + r.provider.value_or(QString());
    text += QStringLiteral("\n توضیحات: ") + r.description.value_or(QString()) + QStringLiteral("\n\n");

    text += QStringLiteral(" تعداد تست: ") + numberText(r.examTestCount);
    text += QStringLiteral("\n مدت آزمون: ") + numberText(r.examDuration);
    text += QStringLiteral(" دقیقه\n نمره منفی: ") + numberText(r.negativePoint);
    // Balance and rank may read as still being calculated, while a missing total score further
    // down leaves a gap in its sentence.
    text += QStringLiteral("\n تراز: ") + standingText(r.balance);
    text += QStringLiteral("\n رتبه: ") + standingText(r.rank) + QStringLiteral("\n\n");

    text += QStringLiteral(" کاربر ") + phone.value_or(QString());
    text += QStringLiteral(" شما در تاریخ ") + formatIsoDateAsJalali(r.userExamEndTime.value_or(QString()));
    text += QStringLiteral(" با نمره کل ") + twoDecimals(r.totalScore) + QStringLiteral(" در آزمون شرکت کردید. \n");

    text +=
        QStringLiteral(" \nنتایج آزمون شما به شرح زیر است:\nتعداد پاسخ صحیح: ") + numberText(r.totalCorrectAnswerCount);
    text += QStringLiteral("\nتعداد پاسخ غلط: ") + numberText(r.totalWrongAnswerCount);
    text += QStringLiteral("\nتعداد بدون پاسخ: ") + numberText(r.totalNoAnswerCount) + QStringLiteral("\n");

    text += QStringLiteral("\nشامل دروس\n");
    // Weights are worth naming only when there are at least two lessons to compare.
    const bool weighted = r.examLessons->size() > 1;
    for (const ExamLessonsEntity& lesson : *r.examLessons)
        text += lessonShareText(lesson, weighted);
    text += QStringLiteral("\n ممنون از شرکت شما.");
    return text;
}

} // namespace zendor::online_exam
