/*
 * Turns SVG text into a flat list of ready-to-draw shapes and paints that list with QPainter.
 * fromData() runs a Reader over the bytes twice: first to collect gradients by id, then to walk
 * the element tree while a Context, copied for each group and shape, carries style, transform and
 * opacity down. A shape leaves the walk with its brush, pen and transform resolved, so render()
 * only maps the view box onto the target rectangle. Malformed XML found in the walk gives an
 * invalid picture, while broken path data is logged and keeps what was read before the break.
 */
#include "core/widget/svg/svg_picture.h"

#include "core/widget/svg/svg_path_data.h"
#include "core/widget/widget_log.h"

#include <QBrush>
#include <QFile>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRegularExpression>
#include <QSet>
#include <QTransform>
#include <QXmlStreamReader>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <optional>

namespace zendor {
namespace svg {

// One element to draw, in the view box's coordinates through its transform.
struct Shape {
    QPainterPath path;
    QTransform transform;
    // Fill and stroke already carry fill-opacity and stroke-opacity in the alpha of their colours;
    // `opacity` below is kept apart because render() hands it to the painter for the whole shape.
    QBrush fill;
    QPen stroke;
    // Product of the `opacity` attributes of the shape and its ancestors: 0.5 on a group and 0.5
    // on the shape give 0.25.
    qreal opacity = 1;
};

namespace {

// A paint as written: none, a colour, or a gradient by id.
struct Paint {
    enum class Kind { none, colour, gradient };
    // Kind::none is a real value, not "unset": fill="none" must replace a colour inherited from a
    // group.
    Kind kind = Kind::none;
    QColor colour;
    // Set only for Kind::gradient. The id is looked up when brushOf() makes the brush, not when
    // the attribute is parsed.
    QString gradientId;
};

// What an element inherits from its parents (SVG's defaults at the root).
struct Style {
    Paint fill{Paint::Kind::colour, Qt::black, {}};
    qreal fillOpacity = 1;
    Qt::FillRule fillRule = Qt::WindingFill;
    Paint stroke;
    qreal strokeOpacity = 1;
    qreal strokeWidth = 1;
    Qt::PenCapStyle cap = Qt::FlatCap;
    // Qt's SvgMiterJoin follows SVG's definition of the miter limit, which differs from that of
    // Qt::MiterJoin.
    Qt::PenJoinStyle join = Qt::SvgMiterJoin;
    qreal miterLimit = 4;
};

// Where an element stands: its style, and the transform and opacity of it and its groups.
struct Context {
    Style style;
    QTransform transform;
    qreal opacity = 1;
};

// Keep in step with applyPresentation(). A name here without a branch there is dropped with no
// word in the log; a branch there without a name here is applied to shapes and still reported as
// ignored. "id" is the one name listed only so that it is not reported.
const QSet<QString> kPresentationAttributes = {
    "fill",           "fill-opacity",    "fill-rule",         "stroke",  "stroke-opacity", "stroke-width",
    "stroke-linecap", "stroke-linejoin", "stroke-miterlimit", "opacity", "transform",      "id"};

// Also decides which elements readChildren() takes for shapes. A new element needs its own branch
// in geometryOf() as well, since whatever gets past the branches there is read as a list of
// points.
const QHash<QString, QSet<QString>> kShapeAttributes = {
    {"path", {"d"}},
    {"rect", {"x", "y", "width", "height", "rx", "ry"}},
    {"circle", {"cx", "cy", "r"}},
    {"ellipse", {"cx", "cy", "rx", "ry"}},
    {"line", {"x1", "y1", "x2", "y2"}},
    {"polyline", {"points"}},
    {"polygon", {"points"}},
};

// Elements that draw nothing themselves and hold nothing we draw.
const QSet<QString> kIgnoredElements = {"title", "desc", "metadata"};

// Exactly one number is wanted: "3 4" gives none, just as text that is no number does.
std::optional<qreal> numberOf(QStringView text)
{
    QList<qreal> numbers;
    if (!parseNumberList(text, numbers) || numbers.size() != 1)
        return std::nullopt;
    return numbers.front();
}

// A length in user units: a number, optionally in "px".
std::optional<qreal> lengthOf(QStringView text)
{
    // "12px" and "12" both give 12. Other units are left in the text, so "2em" or "100%" gives
    // none and the caller's fallback applies.
    text = text.trimmed();
    if (text.endsWith(u"px"))
        text.chop(2);
    return numberOf(text);
}

// The longest side a picture may ask for: what a widget or an image can hold.
constexpr qreal kLargestSide = 16384;
// Groups nest no deeper than this; the reader recurses once a level. Our assets use two or three.
constexpr int kDeepestGroup = 64;

// A side of the picture as the drawing can take it: none when it is no finite number.
std::optional<qreal> drawableSide(std::optional<qreal> length)
{
    // Must come before the clamp: NaN compares false with both bounds and would pass through
    // std::clamp unchanged.
    if (!length || !std::isfinite(*length))
        return std::nullopt;
    return std::clamp(*length, qreal(0), kLargestSide);
}

// A gradient's coordinate or a stop's offset: a number, or a percentage.
std::optional<qreal> fractionOf(QStringView text)
{
    text = text.trimmed();
    if (text.endsWith(u'%')) {
        // "25%" becomes 0.25, the same as writing 0.25.
        const auto percent = numberOf(text.chopped(1));
        return percent ? std::optional<qreal>(*percent / 100) : std::nullopt;
    }
    return numberOf(text);
}

// Multiplies the steps of a transform list into one matrix. QTransform maps row vectors, so the
// left factor acts first: for "translate(10,0) scale(2)" the point (1,0) is scaled to (2,0), then
// moved to (12,0). One unknown step or wrong argument count rejects the whole list, including the
// steps already read; blank text gives the identity.
std::optional<QTransform> transformOf(QStringView text)
{
    // Static, so the pattern is compiled once and not for each attribute.
    static const QRegularExpression kStep(QStringLiteral(R"(\s*,?\s*([a-zA-Z]+)\s*\(([^)]*)\))"));
    QTransform result;
    qsizetype at = 0;
    while (!text.mid(at).trimmed().isEmpty()) {
        // Anchoring makes each step begin where the last one ended. Without it the search would
        // jump over stray text between two steps instead of rejecting it.
        const QRegularExpressionMatch step =
            kStep.match(text, at, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        QList<qreal> n;
        if (!step.hasMatch() || !parseNumberList(step.capturedView(2), n))
            return std::nullopt;
        const QStringView name = step.capturedView(1);
        QTransform t;
        if (name == u"matrix" && n.size() == 6)
            t = QTransform(n[0], n[1], n[2], n[3], n[4], n[5]);
        else if (name == u"translate" && (n.size() == 1 || n.size() == 2))
            t.translate(n[0], n.size() == 2 ? n[1] : 0);
        else if (name == u"scale" && (n.size() == 1 || n.size() == 2))
            t.scale(n[0], n.size() == 2 ? n[1] : n[0]);
        else if (name == u"rotate" && (n.size() == 1 || n.size() == 3))
            t.translate(n.size() == 3 ? n[1] : 0, n.size() == 3 ? n[2] : 0)
                .rotate(n[0])
                .translate(n.size() == 3 ? -n[1] : 0, n.size() == 3 ? -n[2] : 0);
        else if (name == u"skewX" && n.size() == 1)
            t.shear(std::tan(qDegreesToRadians(n[0])), 0);
        else if (name == u"skewY" && n.size() == 1)
            t.shear(0, std::tan(qDegreesToRadians(n[0])));
        else
            return std::nullopt;
        // Each step applies inside the ones before it.
        result = t * result;
        // A match holds at least a name and its brackets, so `at` moves forward each time and the
        // loop ends.
        at = step.capturedEnd();
    }
    return result;
}

// An empty result means the text was not understood and the inherited paint should stay; a Paint
// of Kind::none means the author of the attribute asked for no paint. applyPresentation() relies
// on the difference.
std::optional<Paint> paintOf(QStringView text)
{
    text = text.trimmed();
    if (text == u"none")
        return Paint{};
    // Cuts the 5 characters of "url(#" and the closing bracket: "url(#ab)" has 8 characters, so 8
    // - 6 = 2 are kept from position 5, which is "ab".
    if (text.startsWith(u"url(#") && text.endsWith(u')'))
        return Paint{Paint::Kind::gradient, {}, text.sliced(5, text.size() - 6).toString()};
    const QColor colour = QColor::fromString(text);
    if (!colour.isValid())
        return std::nullopt;
    return Paint{Paint::Kind::colour, colour, {}};
}

// An attribute's length, 0 when it is missing.
qreal lengthIn(const QXmlStreamAttributes& attributes, const char* name)
{
    return lengthOf(attributes.value(QLatin1String(name))).value_or(0);
}

// Builds a plain or rounded rectangle. QRectF::isEmpty() holds for zero and for negative sides, so
// either one leaves nothing to draw.
std::optional<QPainterPath> rectangleOf(const QXmlStreamAttributes& attributes)
{
    const QRectF box(lengthIn(attributes, "x"), lengthIn(attributes, "y"), lengthIn(attributes, "width"),
                     lengthIn(attributes, "height"));
    if (box.isEmpty())
        return std::nullopt;
    // Kept as optionals, not read through lengthIn(), because a missing radius copies the other
    // one while a written 0 does not.
    const auto rx = lengthOf(attributes.value(QLatin1String("rx")));
    const auto ry = lengthOf(attributes.value(QLatin1String("ry")));
    // One radius given stands for both; neither is more than half the side.
    const qreal cornerX = std::min(rx.value_or(ry.value_or(0)), box.width() / 2);
    const qreal cornerY = std::min(ry.value_or(rx.value_or(0)), box.height() / 2);
    QPainterPath path;
    // A zero or negative radius in either direction means square corners.
    if (cornerX <= 0 || cornerY <= 0) {
        path.addRect(box);
        return path;
    }
    // QtSvg, which drew these pictures before, takes each radius as a whole percentage of the
    // half side, rounded down; so does this, and the corners keep their look.
    const auto percentOf = [](qreal radius, qreal side) { return std::floor(radius * 200 / side); };
    // percentOf() gets the full side, hence the factor 200. A radius of 3 on a side of 16 is 600 /
    // 16 = 37.5, taken as 37 percent of the half side 8, or 2.96 units. The limit of half a side
    // set above keeps the result at 100 or less.
    path.addRoundedRect(box, percentOf(cornerX, box.width()), percentOf(cornerY, box.height()), Qt::RelativeSize);
    return path;
}

std::optional<QPainterPath> ellipseOf(const QXmlStreamAttributes& attributes, bool circle)
{
    const qreal rx = lengthIn(attributes, circle ? "r" : "rx");
    const qreal ry = circle ? rx : lengthIn(attributes, "ry");
    // A missing or unreadable radius arrives here as 0, so such an element is left out too.
    if (rx <= 0 || ry <= 0)
        return std::nullopt;
    QPainterPath path;
    path.addEllipse(QPointF(lengthIn(attributes, "cx"), lengthIn(attributes, "cy")), rx, ry);
    return path;
}

QPainterPath lineOf(const QXmlStreamAttributes& attributes)
{
    QPainterPath path;
    path.moveTo(lengthIn(attributes, "x1"), lengthIn(attributes, "y1"));
    path.lineTo(lengthIn(attributes, "x2"), lengthIn(attributes, "y2"));
    return path;
}

// A polyline, or a polygon when `closed`.
std::optional<QPainterPath> pointsOf(const QXmlStreamAttributes& attributes, bool closed)
{
    QList<qreal> points;
    // Four numbers are two points, the least that makes a line.
    if (!parseNumberList(attributes.value(QLatin1String("points")), points) || points.size() < 4)
        return std::nullopt;
    QPainterPath path;
    path.moveTo(points[0], points[1]);
    // An odd number at the end has no partner and is dropped: "0,0 10,0 5" gives the line from
    // (0,0) to (10,0).
    for (qsizetype i = 2; i + 1 < points.size(); i += 2)
        path.lineTo(points[i], points[i + 1]);
    if (closed)
        path.closeSubpath();
    return path;
}

// Reads one file into shapes. Two passes: the gradients first, since a shape may name one that
// comes after it.
class Reader {
public:
    // Only a reference to `data` is kept and both passes read from it, so the bytes must outlive
    // the Reader.
    Reader(const QByteArray& data, QString name) : data_(data), name_(std::move(name)) {}

    // Fills size, viewBox and shapes, and is meant to run once per Reader. On false the caller
    // must not use them, as they may hold part of a picture.
    bool read()
    {
        readGradients();
        QXmlStreamReader xml(data_);
        if (!xml.readNextStartElement() || xml.name() != u"svg") {
            problem(xml.hasError() ? xml.errorString() : QStringLiteral("no <svg> element"));
            return false;
        }
        // The root's attributes have to be taken now, because readChildren() moves the reader past
        // them.
        readRoot(xml);
        Context root;
        applyPresentation(xml.attributes(), QStringLiteral("svg"), root);
        readChildren(xml, root);
        // The element loops stop in the same way at an end tag and at a parse error; only this
        // check tells a finished file from a broken one.
        if (xml.hasError()) {
            problem(QStringLiteral("%1 at line %2").arg(xml.errorString()).arg(xml.lineNumber()));
            return false;
        }
        reportIgnored();
        return true;
    }

    QSize size;
    QRectF viewBox;
    std::vector<Shape> shapes;

private:
    // Settles the view box and the default size, each standing in for the other when it is
    // missing. viewBox="0 0 24 24" alone gives a size of 24x24; width="32px" alone gives a view
    // box and a size of 32x100.
    void readRoot(QXmlStreamReader& xml)
    {
        const QXmlStreamAttributes attributes = xml.attributes();
        QList<qreal> box;
        if (attributes.hasAttribute(QLatin1String("viewBox")) &&
            parseNumberList(attributes.value(QLatin1String("viewBox")), box) && box.size() == 4 &&
            std::all_of(box.begin(), box.end(), [](qreal v) { return std::isfinite(v); }) && box[2] > 0 && box[3] > 0)
            viewBox = QRectF(box[0], box[1], box[2], box[3]);
        // A relative width such as "100%" is no length here, so the size then comes from the view
        // box.
        const auto width = drawableSide(lengthOf(attributes.value(QLatin1String("width"))));
        const auto height = drawableSide(lengthOf(attributes.value(QLatin1String("height"))));
        if (viewBox.isEmpty())
            viewBox = QRectF(0, 0, width.value_or(100), height.value_or(100));
        // value_or() evaluates its argument even when a width is given, so the inner dereference
        // always runs. It holds because the view box's sides are finite on both ways of setting
        // them.
        size = QSize(qRound(width.value_or(*drawableSide(viewBox.width()))),
                     qRound(height.value_or(*drawableSide(viewBox.height()))));
        for (const QXmlStreamAttribute& attribute : attributes) {
            const QString name = attribute.qualifiedName().toString();
            if (name != u"width" && name != u"height" && name != u"viewBox" && name != u"version" &&
                !kPresentationAttributes.contains(name))
                ignored_.insert(QStringLiteral("svg@") + name);
        }
    }

    // Expects the reader on a start tag and leaves it on the matching end tag, unless an error
    // stops it. Each branch has to consume its element whole, or the loop would take that
    // element's end for the parent's and miss the siblings that follow.
    void readChildren(QXmlStreamReader& xml, const Context& parent, int depth = 0)
    {
        while (xml.readNextStartElement()) {
            const QString element = xml.name().toString();
            // The root's children have depth 0, so 64 groups inside one another are read and the
            // 65th is skipped with all it holds.
            if (element == u"g" && depth >= kDeepestGroup) {
                ignored_.insert(QStringLiteral("<g> nested deeper than %1").arg(kDeepestGroup));
                xml.skipCurrentElement();
            } else if (element == u"g") {
                // Changes go into a copy, so a group's style reaches its children but not its
                // later siblings.
                Context group = parent;
                applyPresentation(xml.attributes(), element, group);
                readChildren(xml, group, depth + 1);
            } else if (kShapeAttributes.contains(element)) {
                readShape(xml, element, parent);
            } else {
                // <defs> and the gradients were read in the first pass.
                if (element != u"defs" && element != u"linearGradient" && !kIgnoredElements.contains(element))
                    ignored_.insert(QLatin1Char('<') + element + QLatin1Char('>'));
                xml.skipCurrentElement();
            }
        }
    }

    // Resolves one element into a Shape and appends it. Shapes stay in document order, which
    // render() relies on to paint later ones over earlier ones.
    void readShape(QXmlStreamReader& xml, const QString& element, const Context& parent)
    {
        // Taken by value before skipCurrentElement() moves the reader on, since geometryOf() still
        // needs them afterwards.
        const QXmlStreamAttributes attributes = xml.attributes();
        Context context = parent;
        applyPresentation(attributes, element, context);
        // value() returns a temporary set; binding it to this reference keeps it alive to the end
        // of the method.
        const QSet<QString>& geometry = kShapeAttributes.value(element);
        for (const QXmlStreamAttribute& attribute : attributes) {
            const QString name = attribute.qualifiedName().toString();
            if (!geometry.contains(name) && !kPresentationAttributes.contains(name))
                ignored_.insert(element + QLatin1Char('@') + name);
        }
        xml.skipCurrentElement();
        std::optional<QPainterPath> path = geometryOf(element, attributes);
        if (!path)
            return;
        path->setFillRule(context.style.fillRule);
        shapes.push_back({std::move(*path), context.transform, brushOf(context.style.fill, context.style.fillOpacity),
                          penOf(context.style), context.opacity});
    }

    // No path means nothing to draw, and readShape() then drops the element. Path data with an
    // error still yields the part before the error, so the shape is drawn that far.
    std::optional<QPainterPath> geometryOf(const QString& element, const QXmlStreamAttributes& attributes)
    {
        if (element == u"path") {
            ParsedPath parsed = parsePathData(attributes.value(QLatin1String("d")));
            if (!parsed.error.isEmpty())
                problem(QStringLiteral("path data: ") + parsed.error);
            return std::move(parsed.path);
        }
        if (element == u"rect")
            return rectangleOf(attributes);
        if (element == u"circle" || element == u"ellipse")
            return ellipseOf(attributes, element == u"circle");
        if (element == u"line")
            return lineOf(attributes);
        std::optional<QPainterPath> points = pointsOf(attributes, element == u"polygon");
        if (!points)
            problem(QStringLiteral("<%1> without its points").arg(element));
        return points;
    }

    // Overlays an element's own attributes on the inherited values already in `context`. Most
    // values replace what was inherited, but opacity and transform combine with it, so the method
    // must run once per element and on a copy of the parent's context.
    void applyPresentation(const QXmlStreamAttributes& attributes, const QString& element, Context& context)
    {
        Style& style = context.style;
        for (const QXmlStreamAttribute& attribute : attributes) {
            const QString name = attribute.qualifiedName().toString();
            const QStringView value = attribute.value();
            bool understood = true;
            if (name == u"fill" || name == u"stroke") {
                const auto paint = paintOf(value);
                understood = paint.has_value();
                if (paint)
                    (name == u"fill" ? style.fill : style.stroke) = *paint;
            } else if (name == u"fill-opacity" || name == u"stroke-opacity" || name == u"opacity") {
                const auto opacity = numberOf(value);
                understood = opacity.has_value();
                // Out of range values are pulled in, so "1.7" counts as 1; unreadable ones also
                // count as 1 and are reported below.
                const qreal clamped = std::clamp<qreal>(opacity.value_or(1), 0, 1);
                if (name == u"opacity")
                    context.opacity *= clamped;
                else
                    (name == u"fill-opacity" ? style.fillOpacity : style.strokeOpacity) = clamped;
            } else if (name == u"fill-rule") {
                understood = value == u"nonzero" || value == u"evenodd";
                style.fillRule = value == u"evenodd" ? Qt::OddEvenFill : Qt::WindingFill;
            } else if (name == u"stroke-width" || name == u"stroke-miterlimit") {
                const auto number = lengthOf(value);
                // A negative number is refused and the inherited width or limit stays in force.
                understood = number && *number >= 0;
                if (understood)
                    (name == u"stroke-width" ? style.strokeWidth : style.miterLimit) = *number;
            } else if (name == u"stroke-linecap") {
                understood = value == u"butt" || value == u"round" || value == u"square";
                style.cap = value == u"round" ? Qt::RoundCap : value == u"square" ? Qt::SquareCap : Qt::FlatCap;
            } else if (name == u"stroke-linejoin") {
                understood = value == u"miter" || value == u"round" || value == u"bevel";
                style.join = value == u"round" ? Qt::RoundJoin : value == u"bevel" ? Qt::BevelJoin : Qt::SvgMiterJoin;
            } else if (name == u"transform") {
                const auto transform = transformOf(value);
                understood = transform.has_value();
                // The element's own matrix stands on the left and acts first, then its parents'
                // from the inside out.
                if (transform)
                    context.transform = *transform * context.transform;
            }
            if (!understood)
                ignored_.insert(QStringLiteral("%1@%2=\"%3\"").arg(element, name, value));
        }
    }

    // Makes the brush for a fill or, through penOf(), for a stroke. `opacity` multiplies the alpha
    // that is already there: a colour at 0.5 with fill-opacity 0.5 ends at about 0.25.
    QBrush brushOf(const Paint& paint, qreal opacity) const
    {
        switch (paint.kind) {
        case Paint::Kind::none:
            return Qt::NoBrush;
        case Paint::Kind::colour: {
            QColor colour = paint.colour;
            colour.setAlphaF(colour.alphaF() * opacity);
            return colour;
        }
        case Paint::Kind::gradient:
            break;
        }
        // A gradient id that no <linearGradient> carries paints nothing.
        const auto found = gradients_.constFind(paint.gradientId);
        if (found == gradients_.constEnd())
            return Qt::NoBrush;
        // Works on a copy, because several shapes may share one gradient with different opacities.
        QLinearGradient gradient = *found;
        QGradientStops stops = gradient.stops();
        for (QGradientStop& stop : stops)
            stop.second.setAlphaF(stop.second.alphaF() * opacity);
        // stops() returned a list of its own, so the changed alphas count only once they are set
        // back.
        gradient.setStops(stops);
        return gradient;
    }

    QPen penOf(const Style& style) const
    {
        const QBrush brush = brushOf(style.stroke, style.strokeOpacity);
        // The width check matters: Qt draws a pen of width 0 as a cosmetic line one pixel wide,
        // whereas a stroke of width 0 should not show.
        if (brush.style() == Qt::NoBrush || style.strokeWidth <= 0)
            return Qt::NoPen;
        QPen pen(brush, style.strokeWidth, Qt::SolidLine, style.cap, style.join);
        pen.setMiterLimit(style.miterLimit);
        return pen;
    }

    // Finds gradients at any depth, inside <defs> or not. atEnd() is also true after a parse
    // error, so malformed data ends the loop. When two gradients share an id, the later one
    // replaces the earlier.
    void readGradients()
    {
        QXmlStreamReader xml(data_);
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"linearGradient")
                continue;
            const QXmlStreamAttributes attributes = xml.attributes();
            const QString id = attributes.value(QLatin1String("id")).toString();
            const auto coordinate = [&attributes](QLatin1String name, qreal fallback) {
                return fractionOf(attributes.value(name)).value_or(fallback);
            };
            // Without coordinates the gradient runs from left to right; in ObjectMode, 0 to 1
            // spans the bounding box of the shape it paints.
            QLinearGradient gradient(coordinate(QLatin1String("x1"), 0), coordinate(QLatin1String("y1"), 0),
                                     coordinate(QLatin1String("x2"), 1), coordinate(QLatin1String("y2"), 0));
            const QStringView units = attributes.value(QLatin1String("gradientUnits"));
            gradient.setCoordinateMode(units == u"userSpaceOnUse" ? QGradient::LogicalMode : QGradient::ObjectMode);
            for (const QXmlStreamAttribute& attribute : attributes) {
                const QString name = attribute.qualifiedName().toString();
                if (!QSet<QString>{"id", "x1", "y1", "x2", "y2", "gradientUnits"}.contains(name))
                    ignored_.insert(QStringLiteral("linearGradient@") + name);
            }
            // Has to run even for a gradient without an id, which is then not stored, so that what
            // its contents hold is still reported.
            readStops(xml, gradient);
            if (!id.isEmpty())
                gradients_.insert(id, gradient);
        }
    }

    void readStops(QXmlStreamReader& xml, QLinearGradient& gradient)
    {
        // Largest offset so far. Stops written as 0.2, 0.1 and 0.9 are placed at 0.2, 0.2 and 0.9.
        qreal lastOffset = 0;
        while (xml.readNextStartElement()) {
            if (xml.name() != u"stop") {
                ignored_.insert(QStringLiteral("<linearGradient><%1>").arg(xml.name()));
                xml.skipCurrentElement();
                continue;
            }
            const QXmlStreamAttributes attributes = xml.attributes();
            // Offsets never go back.
            const qreal offset = std::max(
                lastOffset, std::clamp<qreal>(fractionOf(attributes.value(QLatin1String("offset"))).value_or(0), 0, 1));
            QColor colour = attributes.hasAttribute(QLatin1String("stop-color"))
                                ? QColor::fromString(attributes.value(QLatin1String("stop-color")).trimmed())
                                : QColor(Qt::black);
            if (!colour.isValid())
                ignored_.insert(
                    QStringLiteral("stop@stop-color=\"%1\"").arg(attributes.value(QLatin1String("stop-color"))));
            const auto opacity = numberOf(attributes.value(QLatin1String("stop-opacity")));
            colour.setAlphaF(std::clamp<qreal>(opacity.value_or(1), 0, 1));
            gradient.setColorAt(offset, colour);
            lastOffset = offset;
            // Moves to the end of this stop. Otherwise the next readNextStartElement() would meet
            // that end tag, return false and end the loop after the first stop.
            xml.skipCurrentElement();
        }
    }

    // Logs at once and stops nothing; the caller decides whether to go on, as geometryOf() does
    // after bad path data.
    void problem(const QString& what) const
    {
        qCWarning(lcWidget).noquote() << "SVG picture" << name_ << "cannot be read whole:" << what;
    }

    void reportIgnored() const
    {
        if (ignored_.isEmpty())
            return;
        // A set's order is not fixed, so the names are sorted to give the same file the same log
        // line. The set also folds repeats: an attribute found on a hundred paths is named once.
        QStringList names(ignored_.begin(), ignored_.end());
        names.sort();
        qCWarning(lcWidget).noquote() << "SVG picture" << name_ << "is drawn without"
                                      << names.join(QStringLiteral(", "));
    }

    const QByteArray& data_;
    QString name_;
    QHash<QString, QLinearGradient> gradients_;
    // Filled by both passes and reported only when the second one succeeds.
    QSet<QString> ignored_;
};

} // namespace
} // namespace svg

SvgPicture::SvgPicture() = default;
SvgPicture::~SvgPicture() = default;
// Copying shares the list of shapes through its pointer; no path is duplicated, and the list goes
// away with its last owner.
SvgPicture::SvgPicture(const SvgPicture&) = default;
SvgPicture& SvgPicture::operator=(const SvgPicture&) = default;
SvgPicture::SvgPicture(SvgPicture&&) noexcept = default;
SvgPicture& SvgPicture::operator=(SvgPicture&&) noexcept = default;

SvgPicture::SvgPicture(const QString& fileName)
{
    QFile file(fileName);
    // On failure the members keep their defaults, so the picture is invalid and render() returns
    // at once.
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcWidget).noquote() << "SVG picture" << fileName << "cannot be opened:" << file.errorString();
        return;
    }
    *this = fromData(file.readAll(), fileName);
}

SvgPicture SvgPicture::fromData(const QByteArray& data, const QString& name)
{
    svg::Reader reader(data, name);
    SvgPicture picture;
    // Shapes read before a parse error go away with the reader; the caller gets an invalid
    // picture, never half of one.
    if (!reader.read())
        return picture;
    picture.valid_ = true;
    picture.size_ = reader.size;
    picture.viewBox_ = reader.viewBox;
    picture.shapes_ = std::make_shared<const std::vector<svg::Shape>>(std::move(reader.shapes));
    return picture;
}

// Adds its mapping to the transform and opacity the painter already has, and restores the
// painter's state at the end.
void SvgPicture::render(QPainter* painter, const QRectF& bounds) const
{
    if (!valid_ || bounds.isEmpty())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Painter calls act on points in reverse order: the view box's origin is taken off, then the
    // scale applies, then the move to `bounds`. With view box (4,4,16,16) and bounds
    // (10,10,32,32), the point (12,12) becomes 8, then 16, then 26 on each axis.
    painter->translate(bounds.topLeft());
    painter->scale(bounds.width() / viewBox_.width(), bounds.height() / viewBox_.height());
    painter->translate(-viewBox_.topLeft());
    // Both are read once before the loop and combined afresh for each shape, so one shape's
    // transform or opacity does not pile up on the next.
    const QTransform base = painter->worldTransform();
    const qreal opacity = painter->opacity();
    for (const svg::Shape& shape : *shapes_) {
        painter->setWorldTransform(shape.transform * base);
        painter->setOpacity(opacity * shape.opacity);
        painter->setBrush(shape.fill);
        painter->setPen(shape.stroke);
        painter->drawPath(shape.path);
    }
    painter->restore();
}

} // namespace zendor
