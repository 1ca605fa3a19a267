/*
 * Builds one row per exam item when the page is constructed and fills it with the user's choice. A
 * tap on a row sends its index through requestFor, which gathers title, question and answer for
 * the opener. Items may be null and the result may be missing, so the lookups here return nullopt
 * instead of failing.
 */
#include "features/offline_exam/presentation/offline_exam_answer_sheet_page.h"

#include "features/offline_exam/api/presentation/answer_sheet_row.h"
#include "features/offline_exam/api/presentation/result_page_frame.h"
#include "features/offline_exam/offline_exam_log.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace zendor::offline_exam {
namespace {

std::optional<question_bank::TestItemEntity> questionOf(const OfflineExamItemModel* item)
{
    if (!item)
        return std::nullopt;
    try {
        return item->question();
    } catch (const std::exception& error) {
        // An item whose question cannot be produced still gets its dialog request, only without a
        // question.
        qCWarning(lcOfflineExam) << "An answer sheet question cannot be shown:" << error.what();
        return std::nullopt;
    }
}

} // namespace

// Searches the answers by question id and not by position; the first match wins. No item, no
// question or no answers at all give nullopt.
std::optional<qint64> chosenAnswer(const OfflineExamResultModel& result, const OfflineExamItemModel* item)
{
    if (!item || !item->item || !result.answers)
        return std::nullopt;
    for (const auto& [questionId, option] : *result.answers)
        if (questionId == item->item->id)
            return option;
    return std::nullopt;
}

OfflineExamAnswerSheetPage::OfflineExamAnswerSheetPage(std::optional<OfflineExamResultPtr> result,
                                                       std::optional<CourseHeaders> courseHeaders,
                                                       question_bank::QuestionInfoOpener openQuestionInfo)
    : result_(result.value_or(nullptr)), openQuestionInfo_(std::move(openQuestionInfo))
{
    setObjectName(QStringLiteral("offlineExamAnswerSheetPage"));
    const ResultPageFrame frame = buildResultPageFrame(this, QStringLiteral("نتیجه آزمون"), nullptr);
    QWidget* content = frame.scroll->widget();
    frame.column->addWidget(answerSheetHeader(content));
    // Without a result or its items the page shows only the header row.
    if (result_ && result_->testItems) {
        const OfflineExamItems& items = *result_->testItems;
        // Headers are matched by position, so they are used only if there is one for each item.
        // With 20 items and 19 headers no row gets a title.
        const bool headed = courseHeaders && courseHeaders->size() == items.size();
        for (std::size_t i = 0; i < items.size(); ++i) {
            const int index = static_cast<int>(i);
            // The tap keeps only the index, and the request is built when the tap happens. The
            // index counts from 0, the shown number from 1.
            auto* row = new AnswerSheetRow({.number = index + 1,
                                            .answer = chosenAnswer(*result_, items[i].get()),
                                            .title = headed ? courseHeaders->at(i) : std::nullopt,
                                            .item = items[i],
                                            .onTap = [this, index] { openQuestionInfo_(requestFor(index)); }},
                                           content);
            rows_.push_back(row);
            frame.column->addWidget(row);
        }
    }
    frame.column->addStretch(1);
}

// Needs a result with items, which holds for each row's tap. An index outside the items makes at
// throw.
question_bank::QuestionInfoDialog OfflineExamAnswerSheetPage::requestFor(int index)
{
    const auto& item = result_->testItems->at(static_cast<std::size_t>(index));
    // Missing parts leave their separators in place: "A", no course and "B" give "A -  - B".
    const QString title = result_->eduLevelMajor.value_or(QString()) + QStringLiteral(" - ") +
                          (item ? item->courseName.value_or(QString()) : QString()) + QStringLiteral(" - ") +
                          (item ? item->testPackageName.value_or(QString()) : QString());
    return {.context = this,
            .title = title,
            .item = questionOf(item.get()),
            .chosenAnswer = chosenAnswer(*result_, item.get()),
            .number = index + 1};
}

} // namespace zendor::offline_exam

#include "moc_offline_exam_answer_sheet_page.cpp"
