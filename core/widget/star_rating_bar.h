#pragma once

#include <QWidget>

namespace zendor {

// Five stars showing a rating from 0 to 5: filled stars in yellow, the rest faded, a fraction
// partly filled, in reading order (from the right in right to left).
//
// Read-only by default. Made interactive, a tap or the arrow keys choose 1 to 5 in half
// steps: the first star gives 1 and a tap on it at 1 clears the bar to 0 ("not chosen").
class StarRatingBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kStarCount = 5;
    static constexpr double kDefaultStarSize = 28;

    explicit StarRatingBar(double rating = 0, QWidget* parent = nullptr);

    [[nodiscard]] double rating() const { return rating_; }
    // Clamped to 0–5; any value may be shown, also one a user could not choose.
    void setRating(double rating);

    [[nodiscard]] bool isInteractive() const { return interactive_; }
    void setInteractive(bool interactive);

    [[nodiscard]] double starSize() const { return starSize_; }
    void setStarSize(double size);

    // What a tap on the star (0 = first in reading order) at fraction of its width from its
    // reading start gives, from the current rating.
    [[nodiscard]] double ratingForTap(int star, double fraction) const;

    QSize sizeHint() const override;

signals:
    // Only for a change the user made.
    void ratingChanged(double rating);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void choose(double rating);
    void updateAccessibleText();

    double rating_ = 0;
    double starSize_ = kDefaultStarSize;
    bool interactive_ = false;
};

} // namespace zendor
