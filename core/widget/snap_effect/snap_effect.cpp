/*
 * Puts a child widget in a layout and sends its painting through a graphics effect driven by an
 * animation. Controller ticks and a new program merely ask for a repaint; the effect reads the
 * value from its owner when it draws. It then lets the child through or hands its picture and size
 * to the program.
 */
#include "core/widget/snap_effect/snap_effect.h"

#include "core/widget/theme/app_spacing.h"

#include <QBoxLayout>
#include <QGraphicsEffect>
#include <QPainter>

namespace zendor {

class SnapEffect::Effect : public QGraphicsEffect {
public:
    explicit Effect(SnapEffect* owner) : QGraphicsEffect(owner), program_(splitSnapProgram), owner_(owner) {}
    SnapProgram program_;

protected:
    void draw(QPainter* painter) override
    {
        const double value = owner_->value();
        if (value == 0.0) {
            drawSource(painter);
            return;
        }
        QPoint offset;
        // NoPad asks for the child's own bounds without an added border, and offset receives where
        // that picture's corner lies.
        const QPixmap rendered = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
        const QSize size = owner_->child()->size();
        const SnapUniforms uniforms{static_cast<float>(size.width()), static_cast<float>(size.height()),
                                    static_cast<float>(value)};
        painter->drawImage(QRect(offset, size), program_(uniforms, rendered.toImage()));
    }

private:
    SnapEffect* owner_;
};

SnapEffect::SnapEffect(QVariantAnimation* controller, QWidget* child, SnapShaderType, QWidget* parent)
    : QWidget(parent), controller_(controller), child_(child), effect_(new Effect(this))
{
    setObjectName(QStringLiteral("snapEffect"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Spacing::noMargins);
    layout->addWidget(child_);
    // An effect the child already had is deleted by this call.
    child_->setGraphicsEffect(effect_);
    if (controller_) {
        connect(controller_, &QVariantAnimation::valueChanged, this, [this] { effect_->update(); });
    }
}

void SnapEffect::setProgram(SnapProgram program)
{
    effect_->program_ = std::move(program);
    effect_->update();
}

double SnapEffect::value() const
{
    // With no controller, or once it has been destroyed, the value is 0 and the child paints
    // itself.
    if (!controller_)
        return 0.0;
    const QVariant current = controller_->currentValue();
    // A controller that has no current value yet counts as being at its start value.
    return current.isValid() ? current.toDouble() : controller_->startValue().toDouble();
}

} // namespace zendor

#include "moc_snap_effect.cpp"
