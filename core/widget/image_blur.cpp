/*
 * Blurs an image with two one-dimensional passes in place of a two-dimensional kernel, so the cost
 * per pixel grows with the radius and not with its square. The source is first converted to
 * premultiplied 32-bit pixels, the layout the passes read and write directly. One normalised
 * kernel then serves the row pass, whose output feeds the column pass.
 */
#include "core/widget/image_blur.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zendor {
namespace {

std::vector<float> kernelFor(double sigma)
{
    // Three sigmas to either side hold nearly the whole bell curve: sigma 2 gives radius 6 and 13
    // weights.
    const int radius = std::max(1, static_cast<int>(std::ceil(sigma * 3)));
    std::vector<float> kernel(2 * radius + 1);
    float sum = 0;
    for (int i = -radius; i <= radius; ++i) {
        const float weight = static_cast<float>(std::exp(-(i * i) / (2 * sigma * sigma)));
        kernel[i + radius] = weight;
        sum += weight;
    }
    // Cutting off the tails leaves a sum other than 1; dividing by it keeps flat areas at their
    // brightness.
    for (float& weight : kernel)
        weight /= sum;
    return kernel;
}

// One pass along rows (horizontal) or columns; premultiplied pixels blur without fringes.
QImage blurPass(const QImage& in, const std::vector<float>& kernel, bool horizontal)
{
    const int radius = static_cast<int>(kernel.size() / 2);
    const int w = in.width();
    const int h = in.height();
    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    const int lines = horizontal ? h : w;
    const int length = horizontal ? w : h;
    for (int line = 0; line < lines; ++line) {
        for (int pos = 0; pos < length; ++pos) {
            float acc[4] = {0, 0, 0, 0};
            for (int k = -radius; k <= radius; ++k) {
                // Clamping repeats the border pixel: at pos 0, k = -3 reads pixel 0. It also lets
                // a kernel wider than the image work.
                const int p = std::clamp(pos + k, 0, length - 1);
                const QRgb px = horizontal ? reinterpret_cast<const QRgb*>(in.constScanLine(line))[p]
                                           : reinterpret_cast<const QRgb*>(in.constScanLine(p))[line];
                const float weight = kernel[k + radius];
                acc[0] += weight * qAlpha(px);
                acc[1] += weight * qRed(px);
                acc[2] += weight * qGreen(px);
                acc[3] += weight * qBlue(px);
            }
            const QRgb value = qRgba(qRound(acc[1]), qRound(acc[2]), qRound(acc[3]), qRound(acc[0]));
            if (horizontal)
                reinterpret_cast<QRgb*>(out.scanLine(line))[pos] = value;
            else
                reinterpret_cast<QRgb*>(out.scanLine(pos))[line] = value;
        }
    }
    return out;
}

} // namespace

QImage gaussianBlur(const QImage& source, double sigma)
{
    // A sigma of 0 would divide by zero in the kernel, so the source comes back as it is, in its
    // own format.
    if (source.isNull() || sigma <= 0)
        return source;
    const QImage premultiplied = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const std::vector<float> kernel = kernelFor(sigma);
    QImage result = blurPass(blurPass(premultiplied, kernel, true), kernel, false);
    // The passes create images with ratio 1, so the source's ratio is put back to keep its logical
    // size.
    result.setDevicePixelRatio(source.devicePixelRatio());
    return result;
}

} // namespace zendor
