/*
 * Builds one card per saved result and handles what comes back when a card's result page closes. A
 * tap starts a coroutine that pushes the result page and waits for its value; a returned result is
 * erased from the list, after which the cards are rebuilt or the page closes itself. The list is
 * held through a shared pointer, so the erasure is seen by whoever else holds it.
 */
#include "features/offline_exam/presentation/offline_exam_result_sub_list_page.h"

#include "core/app/navigation/app_navigator.h"
#include "core/app/navigation/route_arguments.h"
#include "core/base/detached_task.h"
#include "core/widget/text_label.h"
#include "features/offline_exam/api/presentation/result_page_frame.h"
#include "features/offline_exam/api/routes.h"
#include "features/offline_exam/presentation/offline_exam_result_list_item.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zendor::offline_exam {
namespace {

QString majorOfFirst(const SharedOfflineResults& results)
{
    if (!results || results->empty() || !results->front())
        return {};
    return results->front()->eduLevelMajor.value_or(QString());
}

} // namespace

OfflineExamResultSubListPage::OfflineExamResultSubListPage(std::optional<SharedOfflineResults> results)
    : results_(results.value_or(nullptr))
{
    setObjectName(QStringLiteral("offlineExamResultSubListPage"));
    const ResultPageFrame frame = buildResultPageFrame(this, majorOfFirst(results_), nullptr);
    title_ = frame.title;
    content_ = frame.scroll->widget();
    column_ = frame.column;
    rebuild();
}

std::vector<OfflineExamResultListItem*> OfflineExamResultSubListPage::items() const
{
    const QList<OfflineExamResultListItem*> found =
        content_->findChildren<OfflineExamResultListItem*>(Qt::FindDirectChildrenOnly);
    return {found.begin(), found.end()};
}

void OfflineExamResultSubListPage::rebuild()
{
    // items() returns a copied vector, so deleting the widgets does not disturb the iteration.
    for (OfflineExamResultListItem* item : items())
        delete item;
    // What remains in the layout is the trailing stretch, which must go too or stretches would
    // pile up with every rebuild.
    while (QLayoutItem* item = column_->takeAt(0))
        delete item;
    if (results_) {
        for (std::size_t i = 0; i < results_->size(); ++i) {
            const int index = static_cast<int>(i);
            column_->addWidget(new OfflineExamResultListItem(
                index, results_->at(i), [this, index] { startDetached(openResult(index)); }, content_));
        }
    }
    column_->addStretch(1);
}

GuardedTask<> OfflineExamResultSubListPage::openResult(int index)
{
    AppNavigator* navigator = AppNavigator::of(this);
    if (!navigator || !results_ || index >= static_cast<int>(results_->size()))
        co_return;
    const OfflineExamResultPtr result = results_->at(static_cast<std::size_t>(index));
    // A single lesson shows no coefficient, as after scoring.
    if (result && result->courses && result->courses->size() == 1)
        result->courses->front()->weight.reset();
    // The page can be destroyed while the coroutine is suspended, so members are reached through
    // this pointer after the await.
    const QPointer<OfflineExamResultSubListPage> self(this);
    RouteArgumentList arguments{std::any(result), std::any(true)};
    auto opened = navigator->pushNamedForResult(routes::offlineExamResult, std::move(arguments));
    const QVariant value = co_await std::move(opened);
    if (!self || !value.canConvert<OfflineExamResultPtr>())
        co_return;
    const OfflineExamResultPtr deleted = value.value<OfflineExamResultPtr>();
    if (!deleted)
        co_return;
    // Read before the erase: with one result left the page closes, while three become two and the
    // rebuild gives the cards fresh indexes.
    const bool wasLast = self->results_->size() == 1;
    // Matches by pointer, so the result page has to return the same object it was given.
    std::erase(*self->results_, deleted);
    if (wasLast) {
        if (AppNavigator* own = AppNavigator::of(self))
            own->closePage(self, QVariant(true));
        co_return;
    }
    self->rebuild();
}

} // namespace zendor::offline_exam

#include "moc_offline_exam_result_sub_list_page.cpp"
