#pragma once

#include <QWidget>

#include <functional>

class QVariantAnimation;

namespace zendor {

// 20 copies of a placeholder row (2 pixels above and below each, 10 around the list) under
// a shimmering skeleton: every leaf of a row is drawn as a rounded bone while the list loads.
// It shimmers only while shown.
class SkeletonList : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCopies = 20;
    using ItemFactory = std::function<QWidget*()>;

    explicit SkeletonList(ItemFactory item, QWidget* parent = nullptr);

    QList<QWidget*> items() const { return items_; }
    // The shimmer's position, 0..1 across the width.
    double shimmerPhase() const;
    void setShimmerPhase(double phase);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Shimmer;
    QList<QWidget*> items_;
    Shimmer* shimmer_;
    QVariantAnimation* sweep_;
};

} // namespace zendor
