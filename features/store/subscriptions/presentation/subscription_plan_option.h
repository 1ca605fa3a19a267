#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QRadioButton;

namespace zendor {
class TextLabel;
} // namespace zendor

namespace zendor::store {

// "12,500" + "  تومان".
QString planPriceText(qint64 toman);

// One plan as a radio row: its title and price; a purchased plan on a highlight background.
class SubscriptionPlanOption : public QWidget {
    Q_OBJECT
public:
    SubscriptionPlanOption(std::optional<qint64> id, const QString& title, qint64 priceToman, bool purchased,
                           std::optional<qint64> groupValue, std::function<void(std::optional<qint64>)> onChoose,
                           QWidget* parent = nullptr);

    [[nodiscard]] QRadioButton* radio() const { return radio_; }
    [[nodiscard]] TextLabel* priceLabel() const { return price_; }
    [[nodiscard]] bool isPurchased() const { return purchased_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void choose();

    std::optional<qint64> id_;
    std::function<void(std::optional<qint64>)> onChoose_;
    bool purchased_;
    QRadioButton* radio_;
    TextLabel* price_;
};

} // namespace zendor::store
