#pragma once

#include "core/network/app_exception.h"

#include <QObject>

#include <memory>
#include <optional>
#include <vector>

namespace zendor {

enum class PagingStatus {
    loadingFirstPage,
    firstPageError,
    ongoing,
    subsequentPageError,
    completed,
    noItemsFound,
};

// The part of a paging controller the list view needs: where paging stands,
// and a way to ask for the next page. Keys are page numbers; the first is 1.
class PagingControllerBase : public QObject {
    Q_OBJECT

public:
    static constexpr int firstPageKey = 1;

    explicit PagingControllerBase(QObject* parent = nullptr);

    [[nodiscard]] PagingStatus status() const;
    [[nodiscard]] std::optional<int> nextPageKey() const { return m_nextPageKey; }
    [[nodiscard]] const AppExceptionPtr& error() const { return m_error; }
    [[nodiscard]] virtual qsizetype itemCount() const = 0;
    [[nodiscard]] virtual bool hasItemList() const = 0;
    // Grows by one each time the list is replaced rather than appended to.
    [[nodiscard]] quint64 listGeneration() const { return m_listGeneration; }

    // Asks listeners for the next page when paging can go on and that page has
    // not been asked for since the state last changed. After a page that added no
    // rows nothing is asked for until the user scrolls or retries (resumeRequests).
    void requestNextPage();
    // Clears the error and asks for the page that failed.
    void retryLastFailedRequest();
    // The user asked for more: a page that added no rows holds requests no longer.
    void resumeRequests() { m_heldUntilUser = false; }
    void setError(AppExceptionPtr error);
    // Drops its listeners; the holder closes it before closing itself.
    void dispose();

signals:
    void pageRequested(int pageKey);
    void changed();

protected:
    void pageAppended(std::optional<int> nextPageKey, bool addedRows = true);
    void listReplaced(std::optional<int> nextPageKey);
    void listReplacedKeepingPaging();

private:
    void notifyChanged();

    std::optional<int> m_nextPageKey = firstPageKey;
    AppExceptionPtr m_error;
    std::optional<int> m_requestedKey;
    // An answer without rows would otherwise chain requests without end.
    bool m_heldUntilUser = false;
    quint64 m_listGeneration = 0;
    bool m_disposed = false;
};

// Holds the rows of an infinite-scroll list, page by page.
template <class T>
class PagingController final : public PagingControllerBase {
public:
    using PagingControllerBase::PagingControllerBase;

    [[nodiscard]] const std::optional<std::vector<T>>& itemList() const { return m_items; }
    [[nodiscard]] qsizetype itemCount() const override { return m_items ? static_cast<qsizetype>(m_items->size()) : 0; }
    [[nodiscard]] bool hasItemList() const override { return m_items.has_value(); }
    [[nodiscard]] const T& itemAt(qsizetype index) const { return m_items->at(static_cast<std::size_t>(index)); }

    void appendPage(std::vector<T> items, int nextKey)
    {
        const bool addedRows = !items.empty();
        appendItems(std::move(items));
        pageAppended(nextKey, addedRows);
    }

    void appendLastPage(std::vector<T> items)
    {
        appendItems(std::move(items));
        pageAppended(std::nullopt);
    }

    // Replaces the rows, keeping the next page key and the error (the view redraws).
    void setItemList(std::vector<T> items)
    {
        m_items = std::move(items);
        listReplacedKeepingPaging();
    }

    // Empties the rows in place; paging goes on from where it was.
    void clearItems()
    {
        if (!m_items || m_items->empty())
            return;
        m_items->clear();
        listReplacedKeepingPaging();
    }

    // Back to before the first page: the view shows its first-page progress and
    // asks for page 1 again.
    void refresh()
    {
        m_items.reset();
        listReplaced(firstPageKey);
    }

private:
    void appendItems(std::vector<T> items)
    {
        if (!m_items)
            m_items.emplace();
        m_items->insert(m_items->end(), std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
    }

    std::optional<std::vector<T>> m_items;
};

} // namespace zendor
