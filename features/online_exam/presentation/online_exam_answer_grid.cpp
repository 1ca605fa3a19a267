/*
 * Shows the answer sheet of a running exam as a bottom sheet with one row per question, numbered
 * in the order of the list. answerGridHeaders works out the lesson titles from the questions
 * alone, and showOnlineExamAnswerGrid uses them only if they match the rows in number. The chosen
 * answers are looked up by question id, while taps are reported by position.
 */
#include "features/online_exam/presentation/online_exam_answer_grid.h"

#include "core/widget/app_bottom_sheet.h"
#include "core/widget/overlay_host.h"
#include "core/widget/scroll_body.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"
#include "features/offline_exam/api/presentation/answer_sheet_row.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zendor::online_exam {
namespace {

const QString kTitle = QStringLiteral("پاسخنامه");
const QString kUnansweredLabel = QStringLiteral("تعداد سوال پاسخ داده نشده: ");

} // namespace

std::vector<std::optional<QString>> answerGridHeaders(const std::vector<question_bank::TestItemEntity>& questions)
{
    // distinct and counts run in parallel: counts[i] is the number of questions whose lesson is
    // distinct[i].
    std::vector<std::optional<QString>> distinct;
    std::vector<int> counts;
    for (const question_bank::TestItemEntity& question : questions) {
        const auto found = std::ranges::find(distinct, question.lessonCategory);
        if (found == distinct.end()) {
            distinct.push_back(question.lessonCategory);
            counts.push_back(1);
        } else {
            ++counts[static_cast<std::size_t>(std::distance(distinct.begin(), found))];
        }
    }
    std::vector<std::optional<QString>> headers;
    QString previous;
    for (std::size_t lesson = 0; lesson < distinct.size(); ++lesson) {
        // Adds a single entry whatever the count. Lessons A, none, none give counts 1 and 2 but
        // only two headers for three questions.
        if (!distinct[lesson]) {
            headers.emplace_back(std::nullopt);
            continue;
        }
        for (int entry = 0; entry < counts[lesson]; ++entry) {
            // Names in distinct do not repeat, so this holds for a lesson's first entry and fails
            // for the rest. Lessons A, A, B give A, none, B.
            if (*distinct[lesson] != previous) {
                headers.emplace_back(distinct[lesson]);
                previous = *distinct[lesson];
            } else {
                headers.emplace_back(std::nullopt);
            }
        }
    }
    return headers;
}

BottomSheetRoute* showOnlineExamAnswerGrid(const OnlineExamAnswerGrid& grid)
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("onlineExamAnswerGrid"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(Spacing::px16, Spacing::none, Spacing::px16, Spacing::px16);
    const std::vector<question_bank::TestItemEntity> questions =
        grid.questions.value_or(std::vector<question_bank::TestItemEntity>{});
    // Without a question list there is no count to show, while an empty list still gets the label.
    // With 20 questions and 5 answers it reads 15; the signed casts keep the subtraction from
    // wrapping round.
    if (grid.questions) {
        const auto unanswered = static_cast<qint64>(questions.size()) - static_cast<qint64>(grid.answers.size());
        auto* count = new TextLabel(kUnansweredLabel + QString::number(unanswered),
                                    [](const AppTextStyles& s) { return s.px14; });
        count->setObjectName(QStringLiteral("unansweredCount"));
        column->addWidget(count);
    }
    auto* scroll = buildScrollBody({.sideways = SidewaysScroll::asNeeded}, content);
    auto* rows = new QWidget;
    auto* rowsLayout = new QVBoxLayout(rows);
    rowsLayout->setContentsMargins(Spacing::noMargins);
    const auto headers = answerGridHeaders(questions);
    // Headers are matched to rows by index, so a shorter list would put titles over the wrong rows
    // or be read past its end. In that case no row gets a title.
    const bool withHeaders = headers.size() == questions.size();
    QPointer<QWidget> sheetContent = content;
    for (std::size_t index = 0; index < questions.size(); ++index) {
        const question_bank::TestItemEntity& question = questions[index];
        // A question without an id cannot be looked up and is shown as unanswered.
        const qint64* chosen = question.id ? grid.answers.find(*question.id) : nullptr;
        const int position = static_cast<int>(index);
        // The number shown counts from 1 and the reported position from 0: the row marked 3 calls
        // onTap(2).
        rowsLayout->addWidget(new offline_exam::AnswerSheetRow({
            .number = position + 1,
            .answer = chosen ? std::optional<qint64>(*chosen) : std::nullopt,
            .title = withHeaders ? headers[index] : std::nullopt,
            .onTap =
                [sheetContent, onTap = grid.onQuestionTap, position] {
                    // The pointer turns null once the content is destroyed; then there is no sheet
                    // of ours to close, and only the callback runs.
                    if (sheetContent)
                        OverlayHost::of(sheetContent).popTop();
                    if (onTap)
                        onTap(position);
                },
        }));
    }
    // Takes up the spare height, so a few rows stay together at the top.
    rowsLayout->addStretch(1);
    scroll->setWidget(rows);
    column->addWidget(scroll, 1);
    return showAppBottomSheet({.child = content, .context = grid.context, .title = kTitle});
}

} // namespace zendor::online_exam
