#pragma once

#include <QColor>
#include <QWidget>

#include <functional>

namespace zendor {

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
    // The rounded card in fill, with the focus ring while it has the focus.
    void paintCard(QColor fill);
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

} // namespace zendor
