/*
 * Tracks where paging stands and lets a page be requested once until its outcome arrives. The
 * status is derived from the item list, the error and the next key rather than stored. A request
 * notes its key, and pageAppended() or setError() clears that note and emits changed. After
 * dispose() neither signal is emitted.
 */
#include "core/widget/paged_list/paging_controller.h"

namespace zendor {

PagingControllerBase::PagingControllerBase(QObject* parent) : QObject(parent)
{
}

PagingStatus PagingControllerBase::status() const
{
    if (!hasItemList())
        return m_error ? PagingStatus::firstPageError : PagingStatus::loadingFirstPage;
    // The error is tested before the key, because a failed page leaves its key set for the retry.
    if (m_error)
        return PagingStatus::subsequentPageError;
    if (m_nextPageKey)
        return PagingStatus::ongoing;
    return itemCount() == 0 ? PagingStatus::noItemsFound : PagingStatus::completed;
}

void PagingControllerBase::requestNextPage()
{
    if (m_disposed || m_error || m_heldUntilUser || !m_nextPageKey || m_requestedKey == m_nextPageKey)
        return;
    // Noted before the signal, since a listener may answer inside it. Noting it afterwards would
    // mark the following page as already requested and stall paging.
    m_requestedKey = m_nextPageKey;
    emit pageRequested(*m_nextPageKey);
}

void PagingControllerBase::retryLastFailedRequest()
{
    if (!m_error)
        return;
    // requestNextPage() refuses while an error, a noted key or the hold remains, so all three go
    // first.
    m_error.reset();
    m_requestedKey.reset();
    m_heldUntilUser = false;
    notifyChanged();
    requestNextPage();
}

void PagingControllerBase::setError(AppExceptionPtr error)
{
    m_error = std::move(error);
    m_requestedKey.reset();
    notifyChanged();
}

void PagingControllerBase::dispose()
{
    m_disposed = true;
    disconnect(this, &PagingControllerBase::pageRequested, nullptr, nullptr);
    disconnect(this, &PagingControllerBase::changed, nullptr, nullptr);
}

void PagingControllerBase::pageAppended(std::optional<int> nextPageKey, bool addedRows)
{
    m_nextPageKey = nextPageKey;
    // An empty page with next key 5 sets the hold; an empty last page has no key and does not.
    m_heldUntilUser = nextPageKey && !addedRows;
    m_error.reset();
    m_requestedKey.reset();
    notifyChanged();
}

void PagingControllerBase::listReplaced(std::optional<int> nextPageKey)
{
    ++m_listGeneration;
    pageAppended(nextPageKey);
}

void PagingControllerBase::listReplacedKeepingPaging()
{
    ++m_listGeneration;
    notifyChanged();
}

void PagingControllerBase::notifyChanged()
{
    if (!m_disposed)
        emit changed();
}

} // namespace zendor

#include "moc_paging_controller.cpp"
