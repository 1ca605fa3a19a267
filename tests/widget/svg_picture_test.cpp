/*
 * Checks an SVG reader by drawing the same data with it and with QtSvg and comparing the pixels.
 * Data goes through both renderers at several sizes, and the largest channel difference has to
 * stay within a fixed tolerance. Other tests need no reference drawing: they check the size a
 * picture reports, the messages logged for content it cannot take, and that the parts before a
 * flaw are still drawn. Path data is also parsed alone, to pin down the error texts and positions.
 */
#include "core/widget/svg/svg_path_data.h"
#include "core/widget/svg/svg_picture.h"
#include "tests/test_support/log_capture.h"

#include <QDirIterator>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace zendor::test {
namespace {

// The most one channel of one pixel may differ from QtSvg's drawing, of 255: the antialiasing
// of an edge moved by a tenth of a pixel, as arcs cut into curves a little differently are.
constexpr int kTolerance = 40;

// Both images must have the same size and 32-bit pixels, as drawn() makes them: the loops follow
// a's size and read b at the same places. The result is the worst single channel, not a sum: red
// 255 against 215 gives 40, which still passes, however many pixels differ that much. With
// premultiplied colours, fully transparent pixels are equal whatever colour was meant for them.
int largestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            largest =
                std::max({largest, std::abs(qRed(rowA[x]) - qRed(rowB[x])), std::abs(qGreen(rowA[x]) - qGreen(rowB[x])),
                          std::abs(qBlue(rowA[x]) - qBlue(rowB[x])), std::abs(qAlpha(rowA[x]) - qAlpha(rowB[x]))});
        }
    }
    return largest;
}

// A template because the two renderers share no base class here, only a render() that takes a
// painter and a target rectangle.
template <class Renderer>
QImage drawn(Renderer& renderer, QSize pixels)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels; without the fill, undrawn areas would differ at
    // random between the two images.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(), QSizeF(pixels)));
    return image;
}

// Ours against QtSvg's at the natural size, twice and one and a half times it (the device
// pixel ratios of Windows' scaling), and stretched to twice the width; the largest difference.
int differenceFromQtSvg(const QByteArray& data, const QString& name)
{
    SvgPicture ours = SvgPicture::fromData(data, name);
    QSvgRenderer theirs(data);
    EXPECT_TRUE(ours.isValid()) << name.toStdString();
    EXPECT_TRUE(theirs.isValid()) << name.toStdString();
    // The sizes compared below come from QtSvg's picture alone, so a different default size is
    // reported here and not as a pixel difference.
    EXPECT_EQ(ours.defaultSize(), theirs.defaultSize()) << name.toStdString();
    const QSize natural = theirs.defaultSize();
    int largest = 0;
    // For a 40x30 picture these are 40x30, 80x60, 60x45 and 80x30. The last changes the
    // proportions, so it shows whether both stretch the picture to the target in the same way.
    for (const QSize pixels : {natural, natural * 2, natural * 1.5, QSize(natural.width() * 2, natural.height())})
        largest = std::max(largest, largestDifference(drawn(ours, pixels), drawn(theirs, pixels)));
    return largest;
}

TEST(SvgPictureTest, EveryAssetIsDrawnAsQtSvgDrawsIt)
{
    int assets = 0;
    QDirIterator files(QStringLiteral(":/assets"), {QStringLiteral("*.svg")}, QDir::Files,
                       QDirIterator::Subdirectories);
    // One capture spans the whole walk, so a message about any asset reaches the check after the
    // loop.
    const LogCapture log;
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_LE(differenceFromQtSvg(file.readAll(), path), kTolerance) << path.toStdString();
        ++assets;
    }
    // Without a least count, an empty or moved resource folder would leave the loop unrun and the
    // test would pass.
    EXPECT_GE(assets, 100) << "the assets are not where the test looks";
    EXPECT_FALSE(log.contains(QStringLiteral("SVG picture"))) << "an asset uses what is not drawn:\n"
                                                              << log.joined().toStdString();
}

// What no asset uses yet, drawn as QtSvg draws it.
TEST(SvgPictureTest, WhatTheReaderTakesIsDrawnAsQtSvgDrawsIt)
{
    // The view box equals the width and height, so one unit is one pixel at the natural size. The
    // raw strings carry the delimiter svg because values such as rotate(30)" contain the
    // characters that would end a plain raw string.
    const auto picture = [](const char* content) {
        return QByteArray(
                   R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30" viewBox="0 0 40 30">)svg") +
               content + "</svg>";
    };
    struct Case {
        const char* name;
        const char* content;
    };
    // Several paths rest on fine points of the path grammar. In "M5.5.5L30-1e1 35 25.5.5 25z" a
    // second dot or a minus sign starts a new number, giving a move to 5.5,0.5 and lines to
    // 30,-10, then 35,25.5, then 0.5,25. In "0110 10" the arc's two flags are the single digits 0
    // and 1, followed by the end point 10,10. After z the current point is the subpath's start, so
    // "m20 0" after a start at 5,5 begins at 25,5.
    const Case cases[] = {
        {"relative commands and repeated pairs", R"svg(<path d="m5 5 10 0 0 10-10 0z m20 0h8v8h-8z"/>)svg"},
        {"numbers packed together", R"svg(<path d="M5.5.5L30-1e1 35 25.5.5 25z"/>)svg"},
        {"smooth curves",
         R"svg(<path d="M2 15C2 5 12 5 12 15S22 25 22 15Q27 5 32 15T38 15" fill="none" stroke="#00f" stroke-width="2"/>)svg"},
        {"arcs turned, large and small", R"svg(<path d="M5 15a12 6 30 1 0 20 0M25 20A5 5 0 0 1 35 20z"/>)svg"},
        {"arc flags packed and radii too small", R"svg(<path d="M5 10a1 1 0 0110 10 2 2 0 1 0 15-5"/>)svg"},
        {"even-odd fill", R"svg(<path fill-rule="evenodd" d="M2 2h30v26H2zM8 8h10v10H8z"/>)svg"},
        {"lines, polylines and polygons",
         R"svg(<line x1="2" y1="2" x2="38" y2="28" stroke="red" stroke-width="3"/>)svg"
         R"svg(<polyline points="2,28 10,5 18,28" fill="none" stroke="#0a0" stroke-width="2"/>)svg"
         R"svg(<polygon points="22,28 30,5 38,28" fill="#808"/>)svg"},
        {"joins and caps",
         R"svg(<path d="M4 26L12 4 20 26" fill="none" stroke="#000" stroke-width="4" stroke-linejoin="bevel"/>)svg"
         R"svg(<path d="M22 26L26 4 30 26" fill="none" stroke="#000" stroke-width="4" stroke-miterlimit="1.5"/>)svg"
         R"svg(<path d="M34 4v20" stroke="#000" stroke-width="4" stroke-linecap="square"/>)svg"},
        {"transforms of groups and shapes",
         R"svg(<g transform="translate(20 15) rotate(30)"><rect x="-8" y="-4" width="16" height="8" fill="#c00"/>)svg"
         R"svg(<circle cx="10" cy="0" r="3" transform="scale(1.5 .5)"/></g>)svg"
         R"svg(<ellipse cx="6" cy="6" rx="4" ry="2" transform="matrix(1 .3 0 1 0 0) skewX(10)"/>)svg"},
        {"opacities", R"svg(<g opacity=".5"><rect width="20" height="20" fill="#f00" fill-opacity=".5"/>)svg"
                      R"svg(<rect x="10" y="5" width="20" height="20" fill="none" stroke="#00f" stroke-width="4")svg"
                      R"svg( stroke-opacity=".4" opacity=".8"/></g>)svg"},
        {"inherited paint", R"svg(<g fill="#08f" stroke="#000"><rect x="2" y="2" width="10" height="10"/>)svg"
                            R"svg(<rect x="14" y="2" width="10" height="10" fill="none" rx="3" ry="5"/></g>)svg"},
        {"gradients over the shape and over the picture",
         R"svg(<defs><linearGradient id="box" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#f00"/>)svg"
         R"svg(<stop offset="60%" stop-color="#00f" stop-opacity=".5"/></linearGradient>)svg"
         R"svg(<linearGradient id="user" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="40" y2="0">)svg"
         R"svg(<stop offset="0" stop-color="#0f0"/><stop offset="1" stop-color="#000"/></linearGradient></defs>)svg"
         R"svg(<rect x="2" y="2" width="16" height="26" fill="url(#box)"/>)svg"
         R"svg(<circle cx="30" cy="15" r="9" fill="none" stroke="url(#user)" stroke-width="4"/>)svg"},
    };
    for (const Case& c : cases)
        EXPECT_LE(differenceFromQtSvg(picture(c.content), QString::fromLatin1(c.name)), kTolerance) << c.name;
}

TEST(SvgPictureTest, ItsSizeIsTheWidthAndHeightElseTheViewBox)
{
    struct Case {
        const char* root;
        QSize size;
    };
    // Width and height win over the view box: 24x12 is reported although the box is 48x24. With no
    // width and height the box's own size counts, 90x70, and its origin 5,5 plays no part.
    for (const Case& c :
         {Case{R"svg(width="24" height="12" viewBox="0 0 48 24")svg", {24, 12}},
          Case{R"svg(width="30px" height="20px")svg", {30, 20}}, Case{R"svg(viewBox="5 5 90 70")svg", {90, 70}}}) {
        const QByteArray data = QByteArray(R"svg(<svg xmlns="http://www.w3.org/2000/svg" )svg") + c.root + "/>";
        const SvgPicture picture = SvgPicture::fromData(data, QStringLiteral("sized"));
        EXPECT_TRUE(picture.isValid()) << c.root;
        EXPECT_EQ(picture.defaultSize(), c.size) << c.root;
    }
}

TEST(SvgPictureTest, WhatCannotBeReadIsLoggedAndTheRestIsDrawn)
{
    struct Case {
        const char* content;
        const char* logged;
        bool valid;
    };
    // In each case a black 10x10 square comes before the flaw or carries it. An unread style or
    // fill leaves the square in the default black, and in the fourth case the square is the part
    // of the path before the broken L. Only the last is invalid: its rect is never closed, so the
    // XML itself is broken.
    const Case cases[] = {
        {R"svg(<rect width="10" height="10"/><text x="1" y="1">x</text>)svg", "without <text>", true},
        {R"svg(<rect width="10" height="10" style="fill:red"/>)svg", "without rect@style", true},
        {R"svg(<rect width="10" height="10" fill="rgb(1,2,3)"/>)svg", R"svg(rect@fill="rgb(1,2,3)")svg", true},
        {R"svg(<path d="M0 0H10V10H0zL5"/>)svg", "path data: command L lacks its numbers", true},
        {R"svg(<rect width="10" height="10"/><path d="L0 0H10"/>)svg", "path data: the data does not begin with a move",
         true},
        {R"svg(<rect width="10" height="10">)svg", "cannot be read whole", false},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so a message from an earlier one cannot satisfy the
        // checks.
        const LogCapture log;
        const QByteArray data = QByteArray(R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20">)svg") +
                                c.content + "</svg>";
        SvgPicture picture = SvgPicture::fromData(data, QStringLiteral("flawed.svg"));
        EXPECT_EQ(picture.isValid(), c.valid) << c.content;
        EXPECT_TRUE(log.contains(QStringLiteral("flawed.svg"))) << log.joined().toStdString();
        EXPECT_TRUE(log.contains(QString::fromUtf8(c.logged))) << c.content << "\n" << log.joined().toStdString();
        if (!c.valid)
            continue;
        // The square before the flaw is drawn.
        const QImage image = drawn(picture, QSize(20, 20));
        // Pixel 5,5 lies well inside the square, away from any antialiased edge.
        EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::black)) << c.content;
    }
    // A path that cannot be opened gives an invalid picture and a message, not a failure of the
    // constructor.
    const LogCapture log;
    EXPECT_FALSE(SvgPicture(QStringLiteral(":/assets/images/no_such_picture.svg")).isValid());
    EXPECT_TRUE(log.contains(QStringLiteral("no_such_picture.svg cannot be opened"))) << log.joined().toStdString();
}

// The reader is handed only our assets, yet no file may make it misbehave (the sanitized build
// fails a test that does): a size past what can be drawn is clamped, nesting is bounded, and
// numbers past what a real holds draw nothing of their own.
TEST(SvgPictureTest, SizesPastTheDrawableAndDeepNestingAreBounded)
{
    struct Case {
        const char* root;
        QSize size;
    };
    // Each side is clamped by itself to 0 to 16384: a height of 1e30 becomes 16384 while the width
    // stays 24, and -3 becomes 0. The picture remains valid even with an empty side.
    for (const Case& c :
         {Case{R"svg(width="24" height="1e30")svg", {24, 16384}}, Case{R"svg(width="-3" height="12")svg", {0, 12}},
          Case{R"svg(viewBox="0 0 1e300 1e300")svg", {16384, 16384}}}) {
        const QByteArray data = QByteArray(R"svg(<svg xmlns="http://www.w3.org/2000/svg" )svg") + c.root + "/>";
        const SvgPicture picture = SvgPicture::fromData(data, QStringLiteral("huge.svg"));
        EXPECT_TRUE(picture.isValid()) << c.root;
        EXPECT_EQ(picture.defaultSize(), c.size) << c.root;
    }

    // Far past the limit of 64, and enough to exhaust the stack of a reader that recursed once for
    // each level.
    constexpr int kLevels = 100'000;
    QByteArray nested = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20">)svg";
    // The square sits three groups deep, within the limit and ahead of the deep part, so it must
    // survive. Opening and closing tags balance, which keeps the XML whole and the picture valid.
    nested += QByteArray("<g>").repeated(3) + R"svg(<rect width="10" height="10"/>)svg";
    nested += QByteArray("<g>").repeated(kLevels) + QByteArray("</g>").repeated(kLevels);
    // The path follows the deep groups, so the reader has to carry on after them. Squaring a
    // radius of 1e308 overflows a double to infinity, which must not spoil the square.
    nested += R"svg(<path d="M0 0A1e308 1e308 0 0 1 10 1e308"/>)svg" + QByteArray("</g>").repeated(3) + "</svg>";
    const LogCapture log;
    SvgPicture picture = SvgPicture::fromData(nested, QStringLiteral("nested.svg"));
    ASSERT_TRUE(picture.isValid());
    EXPECT_TRUE(log.contains(QStringLiteral("nested deeper than 64"))) << log.joined().toStdString();
    EXPECT_EQ(drawn(picture, QSize(20, 20)).pixelColor(5, 5), QColor(Qt::black)) << "what came before is drawn";
}

TEST(SvgPathDataTest, StopsAtTheFirstFlawAndKeepsWhatCameBefore)
{
    struct Case {
        const char* data;
        int elements; // of the path, once read
        const char* error;
    };
    // Positions in the errors count from zero: in "M0 0L10" the L is character 4, and in "M0 0L10
    // 0X5 5" the X is character 9. A move and a line are one element each. "M0 0L5 5Z" gives
    // three, because closing adds a line back to the start. A command lacking numbers adds
    // nothing, so "M0 0L10" keeps only its move.
    for (const Case& c :
         {Case{"M0 0L10 0", 2, ""}, Case{"M0 0L10", 1, "command L lacks its numbers at 4"},
          Case{"M0 0L10 0X5 5", 2, "unknown command X at 9"}, Case{"M0 0L5 5Z5", 3, "unexpected text at 9"},
          Case{"5 5", 0, "the data does not begin with a move"}}) {
        const svg::ParsedPath parsed = svg::parsePathData(QString::fromLatin1(c.data));
        EXPECT_EQ(parsed.path.elementCount(), c.elements) << c.data;
        EXPECT_EQ(parsed.error, QString::fromLatin1(c.error)) << c.data;
    }
}

} // namespace
} // namespace zendor::test
