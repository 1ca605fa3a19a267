#pragma once

#include "core/widget/paged_list/paged_list_placeholders.h"
#include "core/widget/paged_list/paging_controller.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

namespace zendor {

// The infinite-scroll list over a paging controller: rows as they arrive, a
// first-page progress, error and empty view, and a footer row for the next
// page's progress or error. It asks for the next page when the end of the
// list comes within a screen of view.
class PagedListView : public QWidget {
    Q_OBJECT

public:
    using ItemBuilder = std::function<QWidget*(qsizetype index, QWidget* parent)>;

    PagedListView(PagingControllerBase& paging, ItemBuilder buildItem, QWidget* parent = nullptr,
                  PagedListPlaceholders placeholders = PagedListPlaceholders::standard());

    void setRowSpacing(int spacing);
    [[nodiscard]] QScrollArea* scrollArea() const { return m_scroll; }
    [[nodiscard]] qsizetype builtRowCount() const { return m_rows.size(); }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void sync();
    void syncRows();
    void syncFooter(PagingStatus status);
    void showWhole(PagingStatus status);
    void replaceFooter(QWidget* footer);
    void scheduleNearEndCheck();
    void requestIfNearEnd();
    void retry();

    QPointer<PagingControllerBase> m_paging;
    ItemBuilder m_buildItem;
    PagedListPlaceholders m_placeholders;
    QStackedLayout* m_stack = nullptr;
    QScrollArea* m_scroll = nullptr;
    QVBoxLayout* m_rowsLayout = nullptr;
    QList<QPointer<QWidget>> m_rows;
    QPointer<QWidget> m_footer;
    QPointer<QWidget> m_whole;
    std::optional<PagingStatus> m_footerStatus;
    std::optional<PagingStatus> m_wholeStatus;
    quint64 m_builtGeneration = 0;
    bool m_checkScheduled = false;
};

} // namespace zendor
