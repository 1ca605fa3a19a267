#pragma once

#include <QWidget>

#include <functional>

namespace zendor {

class RoundedPanel;

// A card with curved corners on the card colour that a click, Enter or Space taps. Its
// content goes into card().
class TappableCard : public QWidget {
    Q_OBJECT
public:
    TappableCard(const QString& accessibleName, std::function<void()> onTap, QWidget* parent = nullptr);

    [[nodiscard]] RoundedPanel* card() const { return card_; }
    void tap();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> onTap_;
    RoundedPanel* card_;
};

} // namespace zendor
