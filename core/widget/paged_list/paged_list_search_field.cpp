#include "core/widget/paged_list/paged_list_search_field.h"

#include <QAction>
#include <QToolButton>

#include <algorithm>

namespace zendor {
namespace {

const QString kClearSearchName = QStringLiteral("پاک کردن");
// Air after the hint, beyond the line edit's own rounding of its text room.
constexpr int kPlaceholderSlack = 8;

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

QSize PagedListSearchField::sizeHint() const
{
    // A line edit's hint leaves room for 17 'x'; the placeholder may need more.
    QSize hint = QLineEdit::sizeHint();
    const int room = fontMetrics().horizontalAdvance(QLatin1Char('x')) * 17;
    const int needed = fontMetrics().horizontalAdvance(placeholderText()) + kPlaceholderSlack;
    hint.rwidth() += std::max(0, needed - room);
    return hint;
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
