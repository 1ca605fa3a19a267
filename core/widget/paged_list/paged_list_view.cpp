/*
 * Turns the state of a paging controller into widgets and asks it for pages as the end of the rows
 * comes near. Its changed signal runs sync(), which updates the rows and then shows either the
 * scroll area with its footer or one widget in place of the whole list. Showing, resizing,
 * scrolling and syncing all schedule the deferred check that may call requestNextPage(). The
 * controller is not owned: once it is gone, syncing, checking and retrying do nothing.
 */
#include "core/widget/paged_list/paged_list_view.h"

#include "core/widget/scroll_body.h"
#include "core/widget/theme/app_spacing.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace zendor {

namespace {

bool fillsTheWholeList(PagingStatus status)
{
    return status == PagingStatus::loadingFirstPage || status == PagingStatus::firstPageError ||
           status == PagingStatus::noItemsFound;
}

} // namespace

PagedListView::PagedListView(PagingControllerBase& paging, ItemBuilder buildItem, QWidget* parent,
                             PagedListPlaceholders placeholders)
    : QWidget(parent),
      m_paging(&paging),
      m_buildItem(std::move(buildItem)),
      m_placeholders(std::move(placeholders)),
      m_stack(new QStackedLayout(this)),
      m_scroll(buildScrollBody({}, this))
{
    auto* content = new QWidget(m_scroll);
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(Spacing::noMargins);
    m_rowsLayout = new QVBoxLayout;
    m_rowsLayout->setContentsMargins(Spacing::noMargins);
    contentLayout->addLayout(m_rowsLayout);
    // The stretch takes the spare height, so a short list stays at the top.
    contentLayout->addStretch(1);
    m_scroll->setWidget(content);
    m_stack->addWidget(m_scroll);

    connect(&paging, &PagingControllerBase::changed, this, &PagedListView::sync);
    // Scrolling lifts the hold left by a page without rows. This comes before the check, since
    // requestNextPage() refuses while the hold is on.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (m_paging)
            m_paging->resumeRequests();
        scheduleNearEndCheck();
    });
    // The controller may already have rows or an error, so the first state is drawn without
    // waiting for a signal.
    sync();
}

void PagedListView::setRowSpacing(int spacing)
{
    m_rowsLayout->setSpacing(spacing);
}

void PagedListView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    scheduleNearEndCheck();
}

void PagedListView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    scheduleNearEndCheck();
}

void PagedListView::sync()
{
    if (!m_paging)
        return;
    const PagingStatus status = m_paging->status();
    syncRows();
    if (fillsTheWholeList(status)) {
        showWhole(status);
    } else {
        syncFooter(status);
        m_stack->setCurrentWidget(m_scroll);
    }
    scheduleNearEndCheck();
}

void PagedListView::syncRows()
{
    const qsizetype count = m_paging->itemCount();
    // Rows are kept as long as the list has only grown. With 20 rows built and a count of 40 in
    // the same generation, only indexes 20 to 39 are made; a new generation or a smaller count
    // deletes them all and starts from 0.
    if (m_builtGeneration != m_paging->listGeneration() || count < m_rows.size()) {
        for (const QPointer<QWidget>& row : std::as_const(m_rows))
            delete row.data();
        m_rows.clear();
        m_builtGeneration = m_paging->listGeneration();
    }
    for (qsizetype index = m_rows.size(); index < count; ++index) {
        QWidget* row = m_buildItem(index, m_scroll->widget());
        m_rowsLayout->addWidget(row);
        m_rows.append(row);
    }
}

void PagedListView::syncFooter(PagingStatus status)
{
    // An unchanged status keeps the footer widget, so a progress row survives from one page to the
    // next.
    if (m_footerStatus == status)
        return;
    m_footerStatus = status;
    QWidget* const content = m_scroll->widget();
    switch (status) {
    case PagingStatus::ongoing:
        replaceFooter(m_placeholders.newPageProgress(content));
        break;
    case PagingStatus::subsequentPageError:
        replaceFooter(m_placeholders.newPageError(content, [this] { retry(); }));
        break;
    default:
        replaceFooter(nullptr);
        break;
    }
}

void PagedListView::replaceFooter(QWidget* footer)
{
    delete m_footer.data();
    m_footer = footer;
    // Index 1 lies between the rows' layout at 0 and the stretch. The cast relies on the
    // constructor having given the content a QVBoxLayout.
    if (footer)
        static_cast<QVBoxLayout*>(m_scroll->widget()->layout())->insertWidget(1, footer);
}

void PagedListView::showWhole(PagingStatus status)
{
    // The footer is deleted here, so its status is forgotten too; otherwise syncFooter() would
    // take it as still present when the same status returns.
    m_footerStatus.reset();
    replaceFooter(nullptr);
    // The widget stays hidden in the stack while rows are shown and is used again if the same
    // status comes back, unless it has been deleted meanwhile.
    if (m_wholeStatus != status || !m_whole) {
        delete m_whole.data();
        m_wholeStatus = status;
        switch (status) {
        case PagingStatus::firstPageError:
            m_whole = m_placeholders.firstPageError(this, [this] { retry(); });
            break;
        case PagingStatus::noItemsFound:
            m_whole = m_placeholders.noItemsFound(this);
            break;
        default:
            m_whole = m_placeholders.firstPageProgress(this);
            break;
        }
        m_stack->addWidget(m_whole);
    }
    m_stack->setCurrentWidget(m_whole);
}

void PagedListView::scheduleNearEndCheck()
{
    if (m_checkScheduled)
        return;
    m_checkScheduled = true;
    // Several triggers before the event loop runs again share one check. The flag is cleared
    // before requesting, because a page delivered during the request calls for a further check.
    QTimer::singleShot(0, this, [this] {
        m_checkScheduled = false;
        requestIfNearEnd();
    });
}

void PagedListView::requestIfNearEnd()
{
    // A hidden list asks for nothing; showEvent() schedules the check again once it appears.
    if (!m_paging || !isVisible())
        return;
    const PagingStatus status = m_paging->status();
    if (status == PagingStatus::loadingFirstPage) {
        m_paging->requestNextPage();
        return;
    }
    if (status != PagingStatus::ongoing)
        return;
    const int viewportHeight = m_scroll->viewport()->height();
    const int contentHeight = m_scroll->widget()->sizeHint().height();
    // This is the height still below the visible part. With content of 2000, a viewport of 600 and
    // a scroll value of 700, 700 remain and nothing is asked; at 800 the remaining 600 trigger a
    // request. Content shorter than the viewport gives a negative value, which also triggers one.
    const int remaining = contentHeight - (m_scroll->verticalScrollBar()->value() + viewportHeight);
    if (remaining <= viewportHeight)
        m_paging->requestNextPage();
}

void PagedListView::retry()
{
    if (m_paging)
        m_paging->retryLastFailedRequest();
}

} // namespace zendor

#include "moc_paged_list_view.cpp"
