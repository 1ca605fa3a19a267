#pragma once

#include "features/offline_exam/data/offline_exam_records.h"

#include <QWidget>

#include <functional>

namespace zendor {

class TextLabel;

// A card that is tapped as a button is (click, Space, Enter) and lays out labels of its own;
// labels inside a button class would take the button's text colour.
class TappableCard : public QWidget {
    Q_OBJECT
public:
    TappableCard(std::function<void()> onTap, QWidget* parent = nullptr);

    void click();

signals:
    void clicked();

protected:
    void paintCard(QColor fill);
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

// A saved result's card: its number in its major, the taker, the major, the lesson count, and
// the total score, date and time under their icons.
class OfflineExamResultListItem : public TappableCard {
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

} // namespace zendor
