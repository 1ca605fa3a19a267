#pragma once

#include "features/offline_exam/data/offline_exam_records.h"

#include <QAbstractButton>

#include <functional>

namespace zendor {

class TextLabel;

// A saved result's card: its number in its major, the taker, the major, the lesson count, and
// the total score, date and time under their icons.
class OfflineExamResultListItem : public QAbstractButton {
    Q_OBJECT
public:
    OfflineExamResultListItem(int index, const OfflineExamResultPtr& result, std::function<void()> onTap,
                              QWidget* parent = nullptr);

    TextLabel* numberLabel() const { return number_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TextLabel* number_;
};

// The title-only package card of the groups list: the title and a trailing arrow. Stands in for
// the catalogue's title-only package row, which it is to be replaced with.
class TitleOnlyPackageCard : public QAbstractButton {
    Q_OBJECT
public:
    TitleOnlyPackageCard(const QString& title, std::function<void()> onTap, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace zendor
