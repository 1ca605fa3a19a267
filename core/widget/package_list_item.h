#pragma once

#include "core/widget/svg_icon.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace zendor {

class RoundedPanel;

struct PackageListItemOptions {
    QString title;
    // Whole toman; 0 shows "رایگان".
    std::optional<qint64> price;
    std::optional<double> starAverage;
    std::optional<qint64> commentCount;
    std::optional<qint64> testCount;
    bool purchased = false;
    std::function<void()> onTap;
    bool arrow = false;
    // A skeleton row: boxes in place of the icons.
    bool placeholder = false;
};

// "4.96" → "4.9": two decimals with the last one cut, never rounded up to the next tenth.
QString formatStarAverage(double average);
// "12,500 تومان", or "رایگان" for 0.
QString packagePriceText(qint64 toman);

// The shared tappable row of a package (also of a category, a course or an exam): the title,
// and below it the price, star average and comment count at the start, the test count at
// the end. Enter or Space taps it.
class PackageListItem : public QWidget {
    Q_OBJECT
public:
    explicit PackageListItem(PackageListItemOptions options, QWidget* parent = nullptr);

    // The row of other lists: the title alone, with the forward arrow.
    static PackageListItem* titleOnly(const QString& title, std::function<void()> onTap, QWidget* parent = nullptr);
    // The card colour of a purchased (or downloaded) row, for legends that name it.
    static PaletteColor markedColour();

    [[nodiscard]] bool isPurchased() const { return purchased_; }
    void setPurchased(bool purchased);
    void tap();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* buildDetailsLine(const PackageListItemOptions& options);

    std::function<void()> onTap_;
    RoundedPanel* card_ = nullptr;
    bool purchased_ = false;
};

} // namespace zendor
