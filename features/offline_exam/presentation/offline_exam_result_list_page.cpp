/*
 * Lists one card per major, or a text when there are no groups. Each state from the controller
 * goes through sync, which throws the old cards away and builds new ones. A tap passes the major's
 * shared result list to the sub-list route.
 */
#include "features/offline_exam/presentation/offline_exam_result_list_page.h"

#include "core/app/navigation/app_navigator.h"
#include "core/widget/package_list_item.h"
#include "core/widget/scroll_body.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"
#include "features/offline_exam/api/routes.h"
#include "features/offline_exam/offline_exam_log.h"
#include "features/offline_exam/presentation/offline_exam_result_list_item.h"

#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace zendor::offline_exam {

OfflineExamResultListPage::OfflineExamResultListPage(std::shared_ptr<OfflineExamResultListController> controller,
                                                     QWidget* parent)
    : QWidget(parent), controller_(std::move(controller))
{
    setObjectName(QStringLiteral("offlineExamResultListPage"));
    stack_ = new QStackedLayout(this);
    auto* empty = new TextLabel(
        kEmptyText, [](const AppTextStyles& s) { return s.px14; }, this);
    empty->setAlignment(Qt::AlignCenter);
    empty_ = empty;
    stack_->addWidget(empty_);

    auto* scroll = buildScrollBody({.seeThrough = true}, this);
    listArea_ = new QWidget;
    listArea_->setAutoFillBackground(false);
    list_ = new QVBoxLayout(listArea_);
    list_->setContentsMargins(Spacing::px16, Spacing::px12, Spacing::px16, Spacing::px12);
    list_->setSpacing(Spacing::px4);
    scroll->setWidget(listArea_);
    stack_->addWidget(scroll);

    // The listener handles later states, and the direct call below draws the one the controller
    // loaded before this page existed.
    controller_->listen(this, [this](const OfflineExamResultListState& state) { sync(state); });
    sync(controller_->state());
}

std::vector<PackageListItem*> OfflineExamResultListPage::cards() const
{
    // The search stops at direct children of the list area, which is the parent sync gives to its
    // cards.
    const QList<PackageListItem*> found = listArea_->findChildren<PackageListItem*>(Qt::FindDirectChildrenOnly);
    return {found.begin(), found.end()};
}

bool OfflineExamResultListPage::showsEmptyText() const
{
    return stack_->currentWidget() == empty_;
}

void OfflineExamResultListPage::sync(const OfflineExamResultListState& state)
{
    // cards() returns a separate vector, so deleting the widgets does not disturb the loop.
    for (PackageListItem* card : cards())
        delete card;
    // Deleting a widget already takes its item out of the layout, but the stretch at the end is
    // not a widget. Without this loop each sync would leave one more stretch between old and new
    // cards.
    while (QLayoutItem* item = list_->takeAt(0))
        delete item;
    if (!state.groups || state.groups->empty()) {
        stack_->setCurrentWidget(empty_);
        return;
    }
    for (const OfflineExamResultGroup& group : *state.groups) {
        // The group is captured by value, so the tap does not depend on the state object that the
        // loop is reading.
        auto* card = PackageListItem::titleOnly(
            group.major.value_or(QString()), [this, group] { openGroup(group); }, listArea_);
        list_->addWidget(card);
    }
    list_->addStretch(1);
    stack_->setCurrentIndex(1);
}

// What the sub-list deletes reaches this list through the store.
void OfflineExamResultListPage::openGroup(const OfflineExamResultGroup& group)
{
    // The navigator is looked up at the tap, not in the constructor, when the page may not yet be
    // placed under one.
    AppNavigator* navigator = AppNavigator::of(this);
    if (!navigator) {
        qCWarning(lcOfflineExam) << "The saved results are not on a navigator; a major cannot open";
        return;
    }
    // This passes the shared pointer, not a copy of the results, so the sub-list works on the same
    // list object as this group.
    navigator->pushNamed(routes::offlineExamResultSubList, std::any(group.results));
}

} // namespace zendor::offline_exam

#include "moc_offline_exam_result_list_page.cpp"
