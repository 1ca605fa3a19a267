#pragma once

#include "tests/test_support/render_to_png.h"

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>

namespace zendor::test {

// The widget is on screen for a user: shown, not empty, and wholly inside window.
inline ::testing::AssertionResult isShownInside(const QWidget& window, const QWidget* widget)
{
    if (!widget)
        return ::testing::AssertionFailure() << "no such widget";
    const QString name = widget->objectName().isEmpty() ? widget->accessibleName() : widget->objectName();
    if (!widget->isVisible())
        return ::testing::AssertionFailure() << name.toStdString() << " is hidden";
    const QRect place(widget->mapTo(&window, QPoint(0, 0)), widget->size());
    if (place.isEmpty())
        return ::testing::AssertionFailure() << name.toStdString() << " has no size";
    if (!window.rect().contains(place))
        return ::testing::AssertionFailure() << name.toStdString() << " lies outside the window";
    return ::testing::AssertionSuccess();
}

// The texts of every visible label in window, as a user reads them.
inline QStringList visibleTexts(const QWidget& window)
{
    QStringList texts;
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (label->isVisibleTo(&window) && !label->text().isEmpty())
            texts << label->text();
    return texts;
}

// Whether some visible label of window shows exactly text, or contains it.
inline ::testing::AssertionResult showsText(const QWidget& window, const QString& text)
{
    const QStringList texts = visibleTexts(window);
    for (const QString& shown : texts)
        if (shown.contains(text))
            return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << text.toStdString() << "\" is not among the shown texts: \""
                                         << texts.join(QStringLiteral("\", \"")).toStdString() << "\"";
}

// Every visible button of window that the user could press, each shown inside it.
inline ::testing::AssertionResult buttonsAreShownInside(const QWidget& window, const QWidget& within)
{
    for (const QAbstractButton* button : within.findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(&window))
            continue;
        if (auto result = isShownInside(window, button); !result)
            return result;
    }
    return ::testing::AssertionSuccess();
}

// The share of pixels that differ between two screens of the same size (1 when sizes differ).
inline double differingShare(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.isNull())
        return 1.0;
    const QImage left = a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.convertToFormat(QImage::Format_RGB32);
    qint64 differing = 0;
    for (int y = 0; y < left.height(); ++y) {
        const auto* l = reinterpret_cast<const QRgb*>(left.constScanLine(y));
        const auto* r = reinterpret_cast<const QRgb*>(right.constScanLine(y));
        for (int x = 0; x < left.width(); ++x)
            differing += l[x] != r[x];
    }
    return double(differing) / (double(left.width()) * left.height());
}

// The colour most pixels of the image have: the background a user sees.
inline QColor dominantColour(const QImage& image)
{
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    std::map<QRgb, int> counts;
    for (int y = 0; y < pixels.height(); y += 4) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); x += 4)
            ++counts[line[x]];
    }
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    return most == counts.end() ? QColor() : QColor(most->first);
}

// The first and last columns of area, counted from its left edge, where image shows something
// other than background (first > last when nothing is drawn there).
inline std::pair<int, int> inkColumns(const QImage& image, const QRect& area, const QColor& background)
{
    int first = area.width();
    int last = -1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!nearlySameColour(image.pixelColor(x, y), background, 40)) {
                first = std::min(first, x - area.left());
                last = std::max(last, x - area.left());
            }
        }
    }
    return {first, last};
}

// How many pixels of area show the page background's logo (its stroke, #9A7BB5 at 40 %, over
// background) at full cover.
inline int logoPixelsIn(const QImage& image, const QRect& area, const QColor& background)
{
    QColor stroke(0x9A, 0x7B, 0xB5);
    stroke.setAlphaF(0.4f);
    const QColor shown = blended(stroke, background);
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += nearlySameColour(image.pixelColor(x, y), shown, 6);
    return count;
}

} // namespace zendor::test
