#include "core/widget/reading_order.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace zendor {
namespace {

bool isScrollViewport(const QWidget& widget)
{
    const auto* scroll = qobject_cast<const QScrollArea*>(widget.parentWidget());
    return scroll && scroll->viewport() == &widget;
}

// Whether some part of widget can come into view inside area: only a scroll area may cut it
// away wholly, since it scrolls there (a page view's neighbour pages lie outside it for good).
bool canBeShown(const QWidget& widget, const QWidget& area)
{
    QRect part = widget.rect();
    for (const QWidget* at = &widget; at != &area && at->parentWidget(); at = at->parentWidget()) {
        const QWidget& parent = *at->parentWidget();
        // Scrolling brings what a scroll area holds into its viewport.
        part = isScrollViewport(parent) ? parent.rect() : part.translated(at->pos()) & parent.rect();
        if (part.isEmpty())
            return false;
    }
    return true;
}

bool isTabStop(const QWidget& widget, const QWidget& area)
{
    return widget.isEnabled() && (widget.focusPolicy() & Qt::TabFocus) && !widget.focusProxy() &&
           !qobject_cast<const QScrollArea*>(&widget) && canBeShown(widget, area);
}

bool shareLine(const QRect& a, const QRect& b)
{
    const int shared = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) + 1;
    return shared * 2 >= std::min(a.height(), b.height());
}

// The shown children of parent (and the one that is or holds `kept`, shown or not), line by
// line from the top, each line from its start side.
std::vector<QWidget*> childrenInReadingOrder(const QWidget& parent, const QWidget& area, const QWidget* kept = nullptr)
{
    std::vector<QWidget*> children;
    for (QObject* object : parent.children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child && !child->isWindow() &&
            (child->isVisibleTo(&area) || (kept && (child == kept || child->isAncestorOf(kept)))))
            children.push_back(child);
    }
    std::stable_sort(children.begin(), children.end(),
                     [](const QWidget* a, const QWidget* b) { return a->y() < b->y(); });
    const bool rightToLeft = parent.layoutDirection() == Qt::RightToLeft;
    const auto startFirst = [rightToLeft](const QWidget* a, const QWidget* b) {
        return rightToLeft ? a->geometry().right() > b->geometry().right() : a->x() < b->x();
    };
    for (auto line = children.begin(); line != children.end();) {
        const QRect band = (*line)->geometry();
        const auto end = std::find_if(line, children.end(),
                                      [&band](const QWidget* child) { return !shareLine(band, child->geometry()); });
        std::stable_sort(line, end, startFirst);
        line = end;
    }
    return children;
}

// The stops in reading order; `kept` (a focused control being hidden) keeps its place among
// them, so the focus can move on from where it was.
void collectStops(const QWidget& parent, const QWidget& area, QList<QWidget*>& stops, const QWidget* kept)
{
    for (QWidget* child : childrenInReadingOrder(parent, area, kept)) {
        if (child == kept || isTabStop(*child, area))
            stops.append(child);
        collectStops(*child, area, stops, kept);
    }
}

QString firstText(const QWidget& parent, const QWidget& area)
{
    for (const QWidget* child : childrenInReadingOrder(parent, area)) {
        const auto* label = qobject_cast<const QLabel*>(child);
        if (label && !label->text().trimmed().isEmpty() && canBeShown(*label, area))
            return label->text().trimmed();
        if (QString text = firstText(*child, area); !text.isEmpty())
            return text;
    }
    return {};
}

} // namespace

QList<QWidget*> tabStopsInReadingOrder(const QWidget& area)
{
    QList<QWidget*> stops;
    collectStops(area, area, stops, nullptr);
    return stops;
}

bool focusFirstStop(const QWidget& area, Qt::FocusReason reason)
{
    const QList<QWidget*> stops = tabStopsInReadingOrder(area);
    if (stops.isEmpty())
        return false;
    stops.front()->setFocus(reason);
    scrollIntoView(*stops.front());
    return true;
}

bool focusNextStop(const QWidget& area, bool next)
{
    QWidget* focused = QApplication::focusWidget();
    const QWidget* kept = focused && area.isAncestorOf(focused) ? focused : nullptr;
    QList<QWidget*> stops;
    collectStops(area, area, stops, kept);
    const qsizetype at = stops.indexOf(focused);
    // A focused control that no longer takes Tab (being hidden, disabled) only marks the place.
    const bool onlyMarks = kept && at >= 0 && (!kept->isVisibleTo(&area) || !isTabStop(*kept, area));
    if (onlyMarks)
        stops.removeAt(at);
    if (stops.isEmpty())
        return false;
    const qsizetype count = stops.size();
    qsizetype target = next ? 0 : count - 1;
    if (onlyMarks)
        target = next ? at % count : (at + count - 1) % count;
    else if (at >= 0)
        target = (at + (next ? 1 : count - 1)) % count;
    // Moved on from a control that went, the focus came by no key of its own.
    stops[target]->setFocus(onlyMarks ? Qt::OtherFocusReason : next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    scrollIntoView(*stops[target]);
    return true;
}

QString firstTextInReadingOrder(const QWidget& area)
{
    return firstText(area, area);
}

void scrollIntoView(QWidget& widget)
{
    for (QWidget* at = widget.parentWidget(); at; at = at->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(at))
            scroll->ensureWidgetVisible(&widget, 0, 0);
}

} // namespace zendor
