#pragma once

#include "core/base/model/enum.h"

#include <QImage>

#include <functional>

namespace zendor {

enum class SnapShaderType { split };
ZENDOR_ENUM(SnapShaderType, split)

// The inputs of one frame of the effect: float uniforms 0..2 and image sampler 0.
struct SnapUniforms {
    float width = 0;
    float height = 0;
    float progress = 0;
};

// A program that paints one frame of the dissolve from the rendered child.
using SnapProgram = std::function<QImage(const SnapUniforms& uniforms, const QImage& sampler)>;

// The split dissolve on the CPU: the image breaks into small fragments that drift up and to
// the side and fade out, each starting a little later than the one before it, as the
// progress goes from 0 to 1.
QImage splitSnapProgram(const SnapUniforms& uniforms, const QImage& sampler);

} // namespace zendor
