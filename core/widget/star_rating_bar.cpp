/*
 * Draws a rating as a row of stars and, when interactive, turns clicks and arrow keys into new
 * ratings. Both kinds of input work out a candidate and pass it to choose(), which clamps it,
 * drops it if nothing changes, stores it through setRating() and then emits the signal. Stars are
 * numbered in reading order, and painting and mouse handling mirror x themselves in right-to-left
 * layouts.
 */
#include "core/widget/star_rating_bar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace zendor {
namespace {

const QColor kFilled(0xFF, 0xC1, 0x07);
constexpr double kUnratedOpacity = 0.35;
constexpr double kMinimumChoice = 1;
constexpr double kStep = 0.5;

// Ten corners 36 degrees apart alternate between the outer and inner radius, starting at -90
// degrees, which points straight up. A 26 pixel box gives radii of 13 and 5.85.
QPainterPath starPath(const QRectF& box)
{
    const QPointF centre = box.center();
    const double outer = box.width() / 2;
    const double inner = outer * 0.45;
    QPainterPath path;
    for (int point = 0; point < 10; ++point) {
        const double radius = point % 2 == 0 ? outer : inner;
        const double angle = qDegreesToRadians(-90.0 + point * 36.0);
        const QPointF corner(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
        if (point == 0)
            path.moveTo(corner);
        else
            path.lineTo(corner);
    }
    path.closeSubpath();
    return path;
}

double clampRating(double rating)
{
    return std::clamp(rating, 0.0, double(StarRatingBar::kStarCount));
}

} // namespace

StarRatingBar::StarRatingBar(double rating, QWidget* parent) : QWidget(parent), rating_(clampRating(rating))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral("امتیاز"));
    updateAccessibleText();
}

// Emits nothing, so an owner can call it from a ratingChanged handler without starting a loop.
void StarRatingBar::setRating(double rating)
{
    rating_ = clampRating(rating);
    updateAccessibleText();
    update();
}

void StarRatingBar::setInteractive(bool interactive)
{
    interactive_ = interactive;
    setFocusPolicy(interactive ? Qt::StrongFocus : Qt::NoFocus);
    setCursor(interactive ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void StarRatingBar::setStarSize(double size)
{
    starSize_ = size;
    // The size policy is fixed, so the layout has to be told to read the new size hint.
    updateGeometry();
    update();
}

QSize StarRatingBar::sizeHint() const
{
    // Rounded up so that a fractional size is not cut off: 20.5 asks for 105 by 21.
    const int side = qCeil(starSize_);
    return {side * kStarCount, side};
}

double StarRatingBar::ratingForTap(int star, double fraction) const
{
    // The first star has no half step, as the lowest choice is 1. On the third star (index 2) a
    // fraction of 0.5 gives 2.5 and 0.7 gives 3.
    if (star == 0)
        return rating_ == kMinimumChoice ? 0 : kMinimumChoice;
    return star + (fraction <= 0.5 ? kStep : 1.0);
}

void StarRatingBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    for (int star = 0; star < kStarCount; ++star) {
        // From right to left the first star takes the last slot, 4.
        const int slot = rightToLeft ? kStarCount - 1 - star : star;
        const QRectF box(slot * starSize_, 0, starSize_, starSize_);
        const QPainterPath path = starPath(box.adjusted(1, 1, -1, -1));
        // The whole star is painted faded first; the filled part then goes over it.
        painter.setOpacity(kUnratedOpacity);
        painter.fillPath(path, Qt::gray);
        // A rating of 3.5 gives 1 for the first three stars, 0.5 for the fourth and 0 for the
        // last.
        const double filled = std::clamp(rating_ - star, 0.0, 1.0);
        if (filled <= 0)
            continue;
        // Saved and restored so that this star's clip does not cut the next one.
        painter.save();
        const double width = box.width() * filled;
        painter.setClipRect(rightToLeft ? QRectF(box.right() - width, box.top(), width, box.height())
                                        : QRectF(box.left(), box.top(), width, box.height()));
        painter.setOpacity(1);
        painter.fillPath(path, kFilled);
        painter.restore();
    }
}

void StarRatingBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (!interactive_ || event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const double x = event->position().x();
    const double fromReadingStart = layoutDirection() == Qt::RightToLeft ? width() - x : x;
    // The clamp gives a release outside the bar to the nearest end star. Left to right with stars
    // of 28, x = 100 is star 3 at fraction 16 / 28 = 0.57, which chooses 4.
    const int star = std::clamp(int(fromReadingStart / starSize_), 0, kStarCount - 1);
    const double fraction = (fromReadingStart - star * starSize_) / starSize_;
    choose(ratingForTap(star, fraction));
}

void StarRatingBar::keyPressEvent(QKeyEvent* event)
{
    if (!interactive_) {
        QWidget::keyPressEvent(event);
        return;
    }
    // The key towards the reading end raises the rating.
    const Qt::Key raise = layoutDirection() == Qt::RightToLeft ? Qt::Key_Left : Qt::Key_Right;
    const Qt::Key lower = layoutDirection() == Qt::RightToLeft ? Qt::Key_Right : Qt::Key_Left;
    // Raising from 0 goes straight to 1, and lowering from 1 goes straight to 0, so 0.5 is skipped
    // both ways. Raising from 5 asks for 5.5, which choose() clamps back to 5 and then ignores.
    if (event->key() == raise || event->key() == Qt::Key_Up)
        choose(std::max(kMinimumChoice, rating_ + kStep));
    else if (event->key() == lower || event->key() == Qt::Key_Down)
        choose(rating_ - kStep < kMinimumChoice ? 0 : rating_ - kStep);
    else
        QWidget::keyPressEvent(event);
}

void StarRatingBar::choose(double rating)
{
    const double chosen = clampRating(rating);
    if (chosen == rating_)
        return;
    // Stored before the signal, so a handler that reads rating() gets the new value.
    setRating(chosen);
    emit ratingChanged(chosen);
}

void StarRatingBar::updateAccessibleText()
{
    setAccessibleDescription(QString::number(rating_) + QStringLiteral(" / ") + QString::number(kStarCount));
}

} // namespace zendor

#include "moc_star_rating_bar.cpp"
