#pragma once

#include <QImage>

namespace zendor {

// A Gaussian blur of sigma in both directions; pixels beyond the edges repeat the edge (clamp).
QImage gaussianBlur(const QImage& source, double sigma);

} // namespace zendor
