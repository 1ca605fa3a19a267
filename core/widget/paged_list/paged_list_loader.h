#pragma once

#include "core/base/detached_task.h"
#include "core/base/guarded_task.h"
#include "core/network/base_response.h"
#include "core/network/data_state.h"
#include "core/widget/paged_list/paging_controller.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace zendor {

// One page as a list request answers it.
template <class T>
struct PageOfItems {
    // None counts as a full page and is appended as an empty one.
    std::optional<std::vector<T>> items;
    std::optional<Pagination> pagination;
};

// Drives a paging controller from one fetch operation: page requests load
// their page with the current query, one load at a time. A search or refresh
// asked for while a page loads is kept, and the newest one runs when that
// load ends (the stale page is then dropped, not shown).
template <class T>
class PagedListLoader {
public:
    using Fetch = std::function<QCoro::Task<PageOfItems<T>>(int page, std::optional<QString> query)>;

    struct Hooks {
        std::function<void(const PageOfItems<T>&)> pageLoaded;
        std::function<void(const DataFailed&)> failed;
    };

    // `pageSize`: the items of a full page, for the last-page rule.
    PagedListLoader(PagingController<T>& paging, Fetch fetch, Hooks hooks = {}, int pageSize = kPageSize)
        : m_paging(&paging), m_fetch(std::move(fetch)), m_hooks(std::move(hooks)), m_pageSize(pageSize)
    {
        m_connection = QObject::connect(&paging, &PagingControllerBase::pageRequested, &paging,
                                        [this](int page) { loadPage(page); });
    }

    // A fetch that is a controller's own (guarded) coroutine.
    template <class F>
    requires std::is_invocable_r_v<GuardedTask<PageOfItems<T>>, F&, int, std::optional<QString>>
    PagedListLoader(PagingController<T>& paging, F fetch, Hooks hooks = {}, int pageSize = kPageSize)
        : PagedListLoader(paging, Fetch([fetch = std::move(fetch)](int page, std::optional<QString> query) {
                              return awaited(fetch(page, std::move(query)));
                          }),
                          std::move(hooks), pageSize)
    {
    }

    ~PagedListLoader()
    {
        QObject::disconnect(m_connection);
        *m_alive = false;
    }

    PagedListLoader(const PagedListLoader&) = delete;
    PagedListLoader& operator=(const PagedListLoader&) = delete;

    // Loads the page unless a load is already running.
    void loadPage(int page)
    {
        if (m_loading || !m_paging)
            return;
        m_loading = true;
        run(page);
    }

    // A list's request: a refresh or the first page searches anew for the query, a later page
    // loads with the current one.
    void load(bool refresh, std::optional<QString> query, int page)
    {
        if (refresh || page == PagingControllerBase::firstPageKey)
            search(std::move(query));
        else
            loadPage(page);
    }

    // Drops the rows and loads page 1 for the query (none: no search).
    void search(std::optional<QString> query)
    {
        m_query = std::move(query);
        reload();
    }

    // Drops the rows and loads page 1 for the current query.
    void reload()
    {
        if (m_loading) {
            m_reloadPending = true;
            return;
        }
        if (!m_paging)
            return;
        m_paging->refresh();
        m_paging->requestNextPage();
    }

    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] const std::optional<QString>& query() const { return m_query; }

private:
    static QCoro::Task<PageOfItems<T>> awaited(GuardedTask<PageOfItems<T>> task) { co_return co_await std::move(task); }

    // Every failure of the fetch is caught here and handed to the paging controller.
    QCoro::Task<> runTask(int page)
    {
        const std::shared_ptr<bool> alive = m_alive;
        std::optional<PageOfItems<T>> result;
        std::optional<DataFailed> failure;
        try {
            result = co_await m_fetch(page, m_query);
        } catch (...) {
            failure = DataFailed::fromCurrentException();
        }
        if (!*alive)
            co_return;
        finish(page, std::move(result), std::move(failure));
    }

    void run(int page) { startDetached(runTask(page)); }

    void finish(int page, std::optional<PageOfItems<T>> result, std::optional<DataFailed> failure)
    {
        m_loading = false;
        if (!m_paging)
            return;
        if (m_reloadPending) {
            m_reloadPending = false;
            reload();
            return;
        }
        if (failure) {
            m_paging->setError(failure->error());
            if (m_hooks.failed)
                m_hooks.failed(*failure);
            return;
        }
        appendPage(page, *result);
        if (m_hooks.pageLoaded)
            m_hooks.pageLoaded(*result);
    }

    // A page loaded again (a repeated request for it) would show its rows twice.
    void appendPage(int page, const PageOfItems<T>& result)
    {
        if (m_paging->listGeneration() != m_appendedGeneration) {
            m_appendedPages.clear();
            m_appendedGeneration = m_paging->listGeneration();
        }
        if (!m_appendedPages.insert(page).second)
            return;
        const std::size_t count = result.items ? result.items->size() : static_cast<std::size_t>(m_pageSize);
        std::vector<T> items = result.items.value_or(std::vector<T>{});
        if (endsList(count, result.pagination))
            m_paging->appendLastPage(std::move(items));
        else
            m_paging->appendPage(std::move(items), page + 1);
    }

    // The shared last-page rule at this list's page size: a short page ends the list, a full
    // one only when its pagination says so.
    bool endsList(std::size_t count, const std::optional<Pagination>& pagination) const
    {
        const auto full = static_cast<std::size_t>(m_pageSize);
        return count < full || isLastPage(static_cast<std::size_t>(kPageSize), pagination);
    }

    QPointer<PagingController<T>> m_paging;
    Fetch m_fetch;
    Hooks m_hooks;
    int m_pageSize;
    QMetaObject::Connection m_connection;
    std::optional<QString> m_query;
    // The pages appended since the paging controller's list was last replaced.
    std::set<int> m_appendedPages;
    quint64 m_appendedGeneration = 0;
    bool m_loading = false;
    bool m_reloadPending = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace zendor
