/*
 * Shows one row of the online answer sheet and redraws it as the shared controller's state
 * changes. The constructor builds the row and then subscribes; after that a state either swaps the
 * row for an indicator while this position's question loads, or redraws it when its heading has
 * changed. A tap hands the question id and position to the page's callback, and a signal reports
 * that the question has come in. The child widget is replaced whole, not updated in place.
 */
#include "features/online_exam/presentation/online_exam_answer_sheet_row.h"

#include "core/widget/loading_indicator.h"
#include "core/widget/theme/app_spacing.h"
#include "features/offline_exam/api/presentation/answer_sheet_row.h"
#include "features/online_exam/api/presentation/online_exam_answer_sheet_controller.h"

#include <QVBoxLayout>

namespace zendor::online_exam {

namespace {

constexpr double kRowIndicatorSize = 25;

bool isDetailStatus(OnlineExamAnswerSheetStateStatus status)
{
    return status == OnlineExamAnswerSheetStateStatus::loadingAnswerDetails ||
           status == OnlineExamAnswerSheetStateStatus::loadedAnswerDetails ||
           status == OnlineExamAnswerSheetStateStatus::failedAnswerDetails;
}

// Only the correct answer is read; a row without one passes none, so the choice shows in the
// colour of an unknown answer rather than as wrong.
std::shared_ptr<offline_exam::OfflineExamItemModel> correctAnswerItem(std::optional<qint64> correctAnswer)
{
    if (!correctAnswer)
        return nullptr;
    auto item = std::make_shared<offline_exam::OfflineExamItemModel>();
    // The inner optional has to hold a value before its correct answer can be set.
    item->item.emplace();
    item->item->correctAnswer = correctAnswer;
    return item;
}

} // namespace

// heading_ is declared after index_ and headingOf_, so the member callback is already set when it
// is called here; the parameter of the same purpose has been moved from by then.
OnlineExamAnswerSheetRow::OnlineExamAnswerSheetRow(OnlineExamAnswerSheetController& controller, int index,
                                                   OnlineExamAnswerListDataEntity row, HeadingOf headingOf, OnTap onTap,
                                                   QWidget* parent)
    : QWidget(parent),
      index_(index),
      row_(std::move(row)),
      headingOf_(std::move(headingOf)),
      onTap_(std::move(onTap)),
      heading_(headingOf_(index))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Spacing::noMargins);
    // rebuild() adds to layout(), so the layout has to be installed first.
    rebuild(false);
    controller.listen(this, [this](const OnlineExamAnswerSheetState& state) { onState(state); });
}

void OnlineExamAnswerSheetRow::onState(const OnlineExamAnswerSheetState& state)
{
    if (isDetailStatus(state.status) && state.selectedIndex == index_) {
        // Loaded and failed both bring the answer row back, but only loaded emits the signal.
        rebuild(state.status == OnlineExamAnswerSheetStateStatus::loadingAnswerDetails);
        if (state.status == OnlineExamAnswerSheetStateStatus::loadedAnswerDetails)
            emit answerDetailLoaded(index_);
        return;
    }
    if (state.status == OnlineExamAnswerSheetStateStatus::loaded) {
        std::optional<QString> heading = headingOf_(index_);
        // Without this comparison each incoming page would delete and recreate the child even
        // under an unchanged heading.
        if (heading != heading_) {
            heading_ = std::move(heading);
            rebuild(false);
        }
    }
}

void OnlineExamAnswerSheetRow::rebuild(bool loading)
{
    // Both pointers are cleared first, so one child exists at a time and showsLoading() can go by
    // loading_ alone.
    delete answerRow_;
    answerRow_ = nullptr;
    delete loading_;
    loading_ = nullptr;
    if (loading) {
        loading_ = new LoadingIndicator(kRowIndicatorSize, kRowIndicatorSize, this);
        layout()->addWidget(loading_);
        layout()->setAlignment(loading_, Qt::AlignCenter);
        return;
    }
    answerRow_ = new offline_exam::AnswerSheetRow({.number = index_ + 1,
                                                   .answer = row_.userAnswer,
                                                   .title = heading_,
                                                   .item = correctAnswerItem(row_.correctAnswer),
                                                   .onTap =
                                                       [this] {
                                                           // A row without a question id ignores the tap.
                                                           if (row_.id && onTap_)
                                                               onTap_(*row_.id, index_);
                                                       }},
                                                  this);
    layout()->addWidget(answerRow_);
}

} // namespace zendor::online_exam

#include "moc_online_exam_answer_sheet_row.cpp"
