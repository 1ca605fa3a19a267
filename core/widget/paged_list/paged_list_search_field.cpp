#include "core/widget/paged_list/paged_list_search_field.h"

#include <QAction>
#include <QToolButton>

namespace zendor {
namespace {

const QString kClearSearchName = QStringLiteral("پاک کردن");

} // namespace

PagedListSearchField::PagedListSearchField(QWidget* parent, WidgetClock& clock)
    : QLineEdit(parent), m_debouncer(Debouncer::searchDelay, clock)
{
    setClearButtonEnabled(true);
    nameClearButton();
    setPlaceholderText(QStringLiteral("جستجو"));
    connect(this, &QLineEdit::textChanged, this,
            [this] { m_debouncer.debounce([this] { emit queryChanged(query()); }); });
}

// The clear button is an icon without text: it needs a name for screen readers and a tooltip.
void PagedListSearchField::nameClearButton()
{
    for (QAction* action : actions())
        action->setToolTip(kClearSearchName);
    for (QToolButton* button : findChildren<QToolButton*>())
        button->setAccessibleName(kClearSearchName);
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
