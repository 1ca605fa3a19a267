/*
 * Lays a coloured corner triangle with a slanted label over a child widget. The child fills the
 * layout, while a separate transparent widget outside the layout covers the same area and does the
 * painting. That widget stores no geometry of the ribbon: it asks ribbonBox() on each paint, so
 * offset and layout direction are applied there.
 */
#include "core/widget/offline_ribbon.h"

#include "core/widget/theme/app_spacing.h"
#include "core/widget/theme/app_theme_provider.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace zendor {

// Being nested, it can read the owner's private colour and label. It is a separate widget because
// a parent's own painting lies beneath its children.
class OfflineRibbon::Painter : public QWidget {
public:
    explicit Painter(OfflineRibbon* owner) : QWidget(owner), owner_(owner)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const QRectF box = owner_->ribbonBox();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setClipRect(rect());
        // Vertices: the box's top-right, top-left and bottom-left corners.
        QPainterPath triangle;
        triangle.moveTo(box.topRight());
        triangle.lineTo(box.topLeft());
        triangle.lineTo(box.bottomLeft());
        triangle.closeSubpath();
        painter.fillPath(triangle, owner_->colour_);

        QFont font = boldTextStyle(appThemeOf(this).textStyles().px12).font();
        painter.setFont(font);
        painter.setPen(Qt::white);
        // Moving the origin first makes the rotation turn about the label's centre and not the
        // widget's corner.
        painter.translate(box.topLeft() + QPointF(35, 20));
        painter.rotate(-45);
        const QFontMetricsF metrics(font);
        // Half the width to the left centres the text. Vertically, an ascent of 12 and a descent
        // of 4 put the baseline 4 below the centre, so the text spans -8 to 8.
        const double textWidth = metrics.horizontalAdvance(owner_->label_);
        // The label's box is centred on (35, 20) of the ribbon box before turning.
        painter.drawText(QPointF(-textWidth / 2, metrics.ascent() / 2 - metrics.descent() / 2), owner_->label_);
    }

private:
    OfflineRibbon* owner_;
};

OfflineRibbon::OfflineRibbon(QWidget* child, QColor colour, double size, QPointF offset, QString label, QWidget* parent)
    : QWidget(parent),
      child_(child),
      ribbon_(nullptr),
      colour_(colour),
      size_(size),
      offset_(offset),
      label_(std::move(label))
{
    setObjectName(QStringLiteral("offlineRibbon"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Spacing::noMargins);
    if (child_)
        layout->addWidget(child_);
    ribbon_ = new Painter(this);
    ribbon_->raise();
}

QRectF OfflineRibbon::ribbonBox() const
{
    // The end edge is the left one in right to left.
    const double x = layoutDirection() == Qt::RightToLeft ? offset_.x() : width() - offset_.x() - size_;
    return {x, offset_.y(), size_, size_};
}

void OfflineRibbon::setOffset(QPointF offset)
{
    offset_ = offset;
    // A repaint is enough, as the painting widget covers the whole area and does not move.
    ribbon_->update();
}

void OfflineRibbon::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The layout does not manage the ribbon, so it has to be resized by hand.
    ribbon_->setGeometry(rect());
    ribbon_->raise();
}

} // namespace zendor

#include "moc_offline_ribbon.cpp"
