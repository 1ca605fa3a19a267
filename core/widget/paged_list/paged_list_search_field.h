#pragma once

#include "core/utils/debouncer.h"

#include <QLineEdit>

#include <optional>

namespace zendor {

// The search field of a searchable paged list (it sits in the app bar). It
// reports the trimmed query, none when empty, once typing has paused for a
// second.
class PagedListSearchField : public QLineEdit {
    Q_OBJECT

public:
    explicit PagedListSearchField(QWidget* parent = nullptr, WidgetClock& clock = WidgetClock::system());

    // The trimmed text, none when empty.
    [[nodiscard]] std::optional<QString> query() const;
    // Wide enough for the whole hint, which a line edit would cut short otherwise.
    QSize sizeHint() const override;

signals:
    void queryChanged(const std::optional<QString>& query);

private:
    void nameClearButton();

    Debouncer m_debouncer;
};

} // namespace zendor
