#pragma once

#include "core/widget/snap_effect/split_snap_program.h"

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

namespace zendor {

// Plays the dissolve over child as the controller runs from 0 to 1: at exactly 0 the child
// paints itself; otherwise every frame renders the child into an image and paints the program's
// output over the child's rectangle. It never starts the controller itself.
class SnapEffect : public QWidget {
    Q_OBJECT
public:
    SnapEffect(QVariantAnimation* controller, QWidget* child, SnapShaderType type = SnapShaderType::split,
               QWidget* parent = nullptr);

    // Replaces the program (tests watch its inputs through this).
    void setProgram(SnapProgram program);
    QWidget* child() const { return child_; }
    double value() const;

private:
    class Effect;
    QPointer<QVariantAnimation> controller_;
    QWidget* child_;
    Effect* effect_;
};

} // namespace zendor
