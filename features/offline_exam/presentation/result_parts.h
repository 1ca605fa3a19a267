#pragma once

#include <QSize>
#include <QString>

class QWidget;

namespace zendor {
class TextLabel;
} // namespace zendor

namespace zendor::offline_exam {

// An icon of iconSize above its text, centred: a column of a result's summary.
QWidget* iconOverText(const QString& asset, QWidget* text, QSize iconSize, QWidget* parent);

// A small label laid out left to right (times, dates, scores) inside right-to-left text.
TextLabel* leftToRightLabel(const QString& text, QWidget* parent);

} // namespace zendor::offline_exam
