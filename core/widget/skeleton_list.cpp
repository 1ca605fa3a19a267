/*
 * Builds a column of placeholder rows and covers it with an overlay that paints the shimmer in
 * their place. The rows are real widgets, so the layout decides where the bones go and the overlay
 * reads their geometry at paint time. A looping animation feeds the phase through
 * setShimmerPhase(), which repaints the overlay, and resizeEvent() keeps the overlay as large as
 * the list.
 */
#include "core/widget/skeleton_list.h"

#include "core/widget/animation_while_shown.h"
#include "core/widget/theme/app_spacing.h"
#include "core/widget/theme/app_theme_provider.h"

#include <QBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QVariantAnimation>

namespace zendor {

// Paints bones over the rows' leaf widgets; the rows themselves stay hidden behind it.
class SkeletonList::Shimmer : public QWidget {
public:
    explicit Shimmer(SkeletonList* list) : QWidget(list), list_(list)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    double phase = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AppColors& colors = appThemeOf(this).colors();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The opaque fill is what hides the rows beneath.
        painter.fillRect(rect(), colors.background);
        const QColor bone = colors.surface;
        const QColor light = colors.card;
        // The band is 0.6 of the width and centred on the phase: at width 400 and phase 0.5 it
        // runs from 80 to 320 and is brightest at 200. One gradient serves all bones, so the light
        // crosses them as a single sweep.
        QLinearGradient sweep(width() * (phase - 0.3), 0, width() * (phase + 0.3), 0);
        sweep.setColorAt(0, bone);
        sweep.setColorAt(0.5, light.lighter(104));
        sweep.setColorAt(1, bone);
        painter.setPen(Qt::NoPen);
        painter.setBrush(sweep);
        for (QWidget* item : list_->items()) {
            const auto leaves = leafWidgets(item);
            for (QWidget* leaf : leaves) {
                // The overlay's top left corner is the list's, so list coordinates can be painted
                // with directly.
                const QRect r(leaf->mapTo(list_, QPoint(0, 0)), leaf->size());
                painter.drawRoundedRect(r, 4, 4);
            }
        }
    }

private:
    static QList<QWidget*> leafWidgets(QWidget* root)
    {
        const auto children = root->findChildren<QWidget*>();
        QList<QWidget*> leaves;
        // Visibility is asked relative to the row, so a leaf hidden within it gets no bone even
        // though the list itself may not be shown yet.
        for (QWidget* child : children)
            if (child->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty() && child->isVisibleTo(root))
                leaves << child;
        // A row with no visible leaf becomes one bone itself.
        if (leaves.isEmpty())
            leaves << root;
        return leaves;
    }

    SkeletonList* list_;
};

SkeletonList::SkeletonList(ItemFactory item, QWidget* parent)
    : QWidget(parent), shimmer_(nullptr), sweep_(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("skeletonList"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Spacing::all(Spacing::px10));
    column->setSpacing(Spacing::none);
    for (int i = 0; i < kCopies; ++i) {
        auto* padded = new QWidget(this);
        auto* inner = new QVBoxLayout(padded);
        inner->setContentsMargins(Spacing::none, Spacing::px2, Spacing::none, Spacing::px2);
        // The factory must give a new widget on each call, because the row is reparented here and
        // one returned twice would leave its earlier place.
        QWidget* row = item();
        row->setParent(padded);
        inner->addWidget(row);
        column->addWidget(padded);
        items_ << row;
    }
    column->addStretch();
    // Made after the rows and left out of the column, so it lies over them instead of taking a
    // place among them.
    shimmer_ = new Shimmer(this);
    shimmer_->raise();
    sweep_->setStartValue(0.0);
    sweep_->setEndValue(1.0);
    sweep_->setDuration(1500);
    sweep_->setLoopCount(-1);
    connect(sweep_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { setShimmerPhase(v.toDouble()); });
    runWhileShown(this, sweep_);
}

double SkeletonList::shimmerPhase() const
{
    return shimmer_->phase;
}

void SkeletonList::setShimmerPhase(double phase)
{
    shimmer_->phase = phase;
    shimmer_->update();
}

void SkeletonList::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    shimmer_->setGeometry(rect());
}

} // namespace zendor

#include "moc_skeleton_list.cpp"
