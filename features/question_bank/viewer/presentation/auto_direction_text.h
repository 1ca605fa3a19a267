#pragma once

#include <QString>
#include <QWidget>

namespace zendor::question_bank {

// Whether text reads right to left: numbering such as "12. " in front is skipped, a text
// without words follows the surrounding layout, otherwise more than 40 % of the words with
// a strong direction must be right to left.
bool isRightToLeft(const QString& text, Qt::LayoutDirection surrounding);

// Lays its child out in the direction of text (see isRightToLeft), judged against the
// application's layout direction.
class AutoDirectionText : public QWidget {
    Q_OBJECT
public:
    AutoDirectionText(const QString& text, QWidget* child, QWidget* parent = nullptr);
};

} // namespace zendor::question_bank
