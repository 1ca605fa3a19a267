#pragma once

#include "features/online_exam/api/domain/online_exam_result_entities.h"
#include "features/online_exam/api/presentation/online_exam_answer_sheet_state.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace zendor::offline_exam {
class AnswerSheetRow;
} // namespace zendor::offline_exam

namespace zendor::online_exam {

class OnlineExamAnswerSheetController;

// Row `index` of the online answer sheet. It follows the answer-detail statuses for its own
// position only (a small indicator while its question loads) and takes its heading again when
// a page comes in, since the headings show only once every question is listed.
class OnlineExamAnswerSheetRow : public QWidget {
    Q_OBJECT
public:
    using HeadingOf = std::function<std::optional<QString>(qsizetype index)>;
    // Called with the row's question id and position when a row with an id is tapped.
    using OnTap = std::function<void(qint64 questionId, int index)>;

    OnlineExamAnswerSheetRow(OnlineExamAnswerSheetController& controller, int index, OnlineExamAnswerListDataEntity row,
                             HeadingOf headingOf, OnTap onTap, QWidget* parent = nullptr);

    [[nodiscard]] offline_exam::AnswerSheetRow* answerRow() const { return answerRow_; }
    [[nodiscard]] bool showsLoading() const { return loading_ != nullptr; }
    [[nodiscard]] const std::optional<QString>& heading() const { return heading_; }

signals:
    // The row's question came in; the page opens its dialog.
    void answerDetailLoaded(int index);

private:
    void onState(const OnlineExamAnswerSheetState& state);
    void rebuild(bool loading);

    int index_;
    OnlineExamAnswerListDataEntity row_;
    HeadingOf headingOf_;
    OnTap onTap_;
    std::optional<QString> heading_;
    offline_exam::AnswerSheetRow* answerRow_ = nullptr;
    QWidget* loading_ = nullptr;
};

} // namespace zendor::online_exam
