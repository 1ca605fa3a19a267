#pragma once

// What a user sees of a shown sheet or dialog: buttons whole and on screen, labels whose text
// fits the rectangle they were given.
#include "core/widget/primary_button.h"
#include "core/widget/theme/app_theme_provider.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>

#include <optional>
#include <string>
#include <vector>

namespace zendor::test {

inline std::string describe(const QWidget& widget, const QString& text = {})
{
    QString name = QString::fromLatin1(widget.metaObject()->className());
    if (!widget.objectName().isEmpty())
        name += QLatin1Char('#') + widget.objectName();
    if (!text.isEmpty())
        name += QStringLiteral(" \"") + text + QLatin1Char('"');
    return name.toStdString();
}

// Whether the user sees where the keyboard's focus is: a text editor by its caret, any other
// control by its ring.
inline bool showsKeyboardFocus(const QWidget& control)
{
    if (qobject_cast<const QLineEdit*>(&control) || qobject_cast<const QAbstractScrollArea*>(&control))
        return true;
    const auto* ring = control.findChild<QWidget*>(QStringLiteral("focusRing"), Qt::FindDirectChildrenOnly);
    return ring && ring->isVisible();
}

// Scrolls every scroll area around the widget until it is in view, as a user would.
inline void scrollIntoView(QWidget& widget, const QWidget& top)
{
    for (QWidget* parent = widget.parentWidget(); parent && parent != &top; parent = parent->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(parent))
            scroll->ensureWidgetVisible(&widget, 0, 0);
}

// The widget's rectangle in top's coordinates, cut by every parent on the way up.
inline QRect shownPart(const QWidget& widget, const QWidget& top)
{
    QRect shown = widget.rect();
    QPoint offset;
    const QWidget* current = &widget;
    while (current != &top && current->parentWidget()) {
        offset += current->pos();
        current = current->parentWidget();
        shown &= QRect(-offset, current->size());
    }
    return shown.translated(offset);
}

inline QRect inTop(const QWidget& widget, const QWidget& top)
{
    return QRect(widget.mapTo(&top, QPoint(0, 0)), widget.size());
}

// Why the label's text does not fit its rectangle, or nothing.
inline std::optional<std::string> labelMisfit(const QLabel& label)
{
    const QString text = label.text();
    if (text.isEmpty())
        return std::nullopt;
    const int margin = label.margin();
    const QRect contents = label.contentsRect().adjusted(margin, margin, -margin, -margin);
    const QFontMetrics metrics(label.font());
    QSize needed;
    if (label.wordWrap()) {
        needed =
            metrics.boundingRect(QRect(0, 0, contents.width(), 100000), int(label.alignment()) | Qt::TextWordWrap, text)
                .size();
        if (label.heightForWidth(label.width()) > label.height())
            return describe(label, text) + " is given " + std::to_string(label.height()) + " of the " +
                   std::to_string(label.heightForWidth(label.width())) + " pixels its lines need";
    } else {
        needed = metrics.size(0, text);
    }
    if (needed.width() <= contents.width() && needed.height() <= contents.height())
        return std::nullopt;
    return describe(label, text) + " needs " + std::to_string(needed.width()) + "x" + std::to_string(needed.height()) +
           " in " + std::to_string(contents.width()) + "x" + std::to_string(contents.height());
}

// A primary button's title against the room inside its padding.
inline std::optional<std::string> titleMisfit(const PrimaryButton& button)
{
    if (!button.showsTitle() || button.text().isEmpty())
        return std::nullopt;
    const QFontMetrics metrics(AppThemeProvider::instance().theme().textStyles().px14.font());
    const QMargins padding = button.contentPadding();
    const int room = button.width() - padding.left() - padding.right();
    if (metrics.horizontalAdvance(button.text()) <= room)
        return std::nullopt;
    return describe(button, button.text()) + " title needs " +
           std::to_string(metrics.horizontalAdvance(button.text())) + " in " + std::to_string(room);
}

// Every problem of the route's shown buttons and labels.
inline std::vector<std::string> fitProblems(QWidget& route, const QRect& content)
{
    std::vector<std::string> problems;
    const QRect visible = content & route.rect();
    for (QAbstractButton* button : route.findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(&route))
            continue;
        scrollIntoView(*button, route);
        const QRect whole = inTop(*button, route);
        if (button->width() <= 0 || button->height() <= 0)
            problems.push_back(describe(*button, button->text()) + " has no size");
        else if (shownPart(*button, route) != whole || !visible.contains(whole))
            problems.push_back(describe(*button, button->text()) + " is not wholly on screen");
        if (const auto* primary = qobject_cast<PrimaryButton*>(button))
            if (auto misfit = titleMisfit(*primary))
                problems.push_back(*misfit);
    }
    for (QLabel* label : route.findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&route) || label->text().isEmpty())
            continue;
        scrollIntoView(*label, route);
        if (auto misfit = labelMisfit(*label))
            problems.push_back(*misfit);
        else if (shownPart(*label, route) != inTop(*label, route))
            problems.push_back(describe(*label, label->text()) + " is cut by its parents");
    }
    return problems;
}

} // namespace zendor::test
