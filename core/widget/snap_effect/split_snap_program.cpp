/*
 * Paints one frame of the dissolve by cutting the image into square tiles and drawing them with
 * their own offset and opacity. Delay, angle and distance come from a hash of the tile's position,
 * so no state is kept between frames and a tile keeps its course from one frame to the next.
 */
#include "core/widget/snap_effect/split_snap_program.h"

#include <QPainter>

#include <cmath>

namespace zendor {
namespace {

constexpr int kFragment = 3;

// A stable pseudo-random number in [0, 1) for a fragment.
float hash(int x, int y, int salt)
{
    const double v = std::sin(x * 12.9898 + y * 78.233 + salt * 37.719) * 43758.5453;
    return static_cast<float>(v - std::floor(v));
}

} // namespace

QImage splitSnapProgram(const SnapUniforms& uniforms, const QImage& sampler)
{
    const int w = static_cast<int>(uniforms.width);
    const int h = static_cast<int>(uniforms.height);
    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    if (w <= 0 || h <= 0 || sampler.isNull())
        return out;
    const QImage source = sampler.convertToFormat(QImage::Format_ARGB32_Premultiplied).scaled(w, h);
    const float p = std::clamp(uniforms.progress, 0.0f, 1.0f);
    QPainter painter(&out);
    for (int fy = 0; fy < h; fy += kFragment) {
        for (int fx = 0; fx < w; fx += kFragment) {
            // Fragments on the far side go first, the rest follow in a sweep.
            const float delay = 0.6f * (1.0f - static_cast<float>(fx) / w) * 0.7f + 0.3f * hash(fx, fy, 1) * 0.6f;
            // The delay stays below 0.42 + 0.18 = 0.6, so the divisor is above 0.4 and every tile
            // is done at progress 1. With delay 0.42, progress 0.71 gives 0.29 / 0.58 = 0.5.
            // Before its delay a tile stays in place, fully opaque.
            const float local = std::clamp((p - delay) / (1.0f - delay), 0.0f, 1.0f);
            if (local >= 1.0f)
                continue;
            // Angles run from -1.2 to -2.1 radians, which is upwards because y grows downwards.
            const float angle = -1.2f - 0.9f * hash(fx, fy, 2);
            const float distance = local * (40.0f + 60.0f * hash(fx, fy, 3));
            painter.setOpacity(1.0 - local);
            painter.drawImage(QPointF(fx + std::cos(angle) * distance, fy + std::sin(angle) * distance), source,
                              QRect(fx, fy, kFragment, kFragment));
        }
    }
    return out;
}

} // namespace zendor
