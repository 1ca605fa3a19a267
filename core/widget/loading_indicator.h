#pragma once

#include <QWidget>

#include <optional>

class QVariantAnimation;

namespace zendor {

// The shared circular progress indicator: stroke 3 in the palette's indicator colour, in a box
// of the given size (the parent's when none). It spins only while shown.
class LoadingIndicator : public QWidget {
    Q_OBJECT
public:
    static constexpr double kStrokeWidth = 3;

    explicit LoadingIndicator(std::optional<double> width = std::nullopt, std::optional<double> height = std::nullopt,
                              QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<double> width_;
    std::optional<double> height_;
    QVariantAnimation* spin_;
};

} // namespace zendor
