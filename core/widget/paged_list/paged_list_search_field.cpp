#include "core/widget/paged_list/paged_list_search_field.h"

namespace zendor {

PagedListSearchField::PagedListSearchField(QWidget* parent, WidgetClock& clock)
    : QLineEdit(parent), m_debouncer(Debouncer::searchDelay, clock)
{
    setClearButtonEnabled(true);
    setPlaceholderText(QStringLiteral("جستجو"));
    connect(this, &QLineEdit::textChanged, this,
            [this] { m_debouncer.debounce([this] { emit queryChanged(query()); }); });
}

std::optional<QString> PagedListSearchField::query() const
{
    const QString trimmed = text().trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

} // namespace zendor

#include "moc_paged_list_search_field.cpp"
