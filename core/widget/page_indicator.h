#pragma once

#include <QColor>
#include <QWidget>

class QVariantAnimation;

namespace zendor {

// One page dot: a bar of radius 5 with a 5-pixel gap after it, 30 wide in E5B1D2 when active,
// 8 wide in 80BE3C8F when not, changing between the two in 300 ms.
class PageIndicator : public QWidget {
    Q_OBJECT
public:
    static constexpr int kActiveWidth = 30;
    static constexpr int kInactiveWidth = 8;
    static constexpr int kGap = 5;
    static constexpr int kRadius = 5;
    static constexpr int kDurationMs = 300;
    static inline const QColor kActiveColor = QColor::fromRgba(0xFFE5B1D2);
    static inline const QColor kInactiveColor = QColor::fromRgba(0x80BE3C8F);

    explicit PageIndicator(bool active, double height = 8, QWidget* parent = nullptr);

    bool isActive() const { return active_; }
    void setActive(bool active);
    // 0 inactive .. 1 active, as the animation stands.
    double progress() const { return progress_; }
    double barWidth() const;
    QColor barColor() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool active_;
    double height_;
    double progress_;
    QVariantAnimation* change_;
};

} // namespace zendor
