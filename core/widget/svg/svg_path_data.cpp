/*
 * Turns SVG path data into a QPainterPath and reads plain number lists. parsePathData() takes a
 * command letter from the tokenizer, or repeats the last command when no letter follows, and lets
 * the builder pull the numbers it needs from the same tokenizer. The builder keeps the current
 * point, the subpath's start and the last control points, which later commands depend on. The
 * first error ends the loop, and what was drawn before it is returned with the reason.
 */
#include "core/widget/svg/svg_path_data.h"

#include <QPointF>
#include <QtMath>

#include <array>
#include <cmath>
#include <optional>

namespace zendor::svg {
namespace {

// Reads numbers and flags off path data, skipping the spaces and commas between them.
class PathTokens {
public:
    // Only a view is held, so the text must outlive the tokenizer.
    explicit PathTokens(QStringView text) : text_(text) {}

    // Moves past separators as well, so trailing spaces count as the end and position() afterwards
    // points at the next token.
    bool atEnd()
    {
        skipSeparators();
        return position_ >= text_.size();
    }

    // The next command letter, if one comes next.
    std::optional<QChar> command()
    {
        skipSeparators();
        // The letters e and E belong to numbers and are not taken as commands.
        if (position_ < text_.size() && text_[position_].isLetter() && !isExponent(text_[position_]))
            return text_[position_++];
        return std::nullopt;
    }

    bool numberFollows()
    {
        skipSeparators();
        if (position_ >= text_.size())
            return false;
        const QChar c = text_[position_];
        return c.isDigit() || c == u'-' || c == u'+' || c == u'.';
    }

    // Reads as far as one number goes, so "1.5.5-2" gives 1.5, 0.5 and -2 in three calls. On
    // failure the position returns to the start of the attempt.
    std::optional<qreal> number()
    {
        skipSeparators();
        const qsizetype start = position_;
        if (position_ < text_.size() && (text_[position_] == u'-' || text_[position_] == u'+'))
            ++position_;
        const qsizetype digitsStart = position_;
        skipDigits();
        if (position_ < text_.size() && text_[position_] == u'.') {
            ++position_;
            skipDigits();
        }
        // A number needs at least one digit; a sign or a point alone is refused.
        if (position_ == digitsStart || (position_ == digitsStart + 1 && text_[digitsStart] == u'.')) {
            position_ = start;
            return std::nullopt;
        }
        if (position_ < text_.size() && isExponent(text_[position_])) {
            qsizetype exponent = position_ + 1;
            if (exponent < text_.size() && (text_[exponent] == u'-' || text_[exponent] == u'+'))
                ++exponent;
            // An exponent is taken only if a digit follows, so "2em" gives 2 and leaves "em"
            // unread.
            if (exponent < text_.size() && text_[exponent].isDigit()) {
                position_ = exponent;
                skipDigits();
            }
        }
        bool ok = false;
        const qreal value = text_.mid(start, position_ - start).toDouble(&ok);
        // A well-formed number can still fail here when it is too large, such as 1e999.
        if (!ok) {
            position_ = start;
            return std::nullopt;
        }
        return value;
    }

    // An arc's flag is one digit, which may touch the next number ("a1 1 0 0110 10").
    std::optional<bool> flag()
    {
        skipSeparators();
        if (position_ < text_.size() && (text_[position_] == u'0' || text_[position_] == u'1'))
            return text_[position_++] == u'1';
        return std::nullopt;
    }

    qsizetype position() const { return position_; }

private:
    static bool isExponent(QChar c) { return c == u'e' || c == u'E'; }

    void skipSeparators()
    {
        while (position_ < text_.size() && (text_[position_].isSpace() || text_[position_] == u','))
            ++position_;
    }

    void skipDigits()
    {
        while (position_ < text_.size() && text_[position_].isDigit())
            ++position_;
    }

    QStringView text_;
    qsizetype position_ = 0;
};

// The point at angle `t` of the ellipse about `center` with radii `rx`, `ry`, turned by `phi`,
// and the derivative there.
struct EllipsePoint {
    QPointF at;
    QPointF tangent;
};

// The tangent is the derivative by t and not a unit vector; arcTo() relies on its length for the
// curve handles.
EllipsePoint onEllipse(QPointF center, qreal rx, qreal ry, qreal cosPhi, qreal sinPhi, qreal t)
{
    const qreal cosT = std::cos(t);
    const qreal sinT = std::sin(t);
    return {center + QPointF(rx * cosT * cosPhi - ry * sinT * sinPhi, rx * cosT * sinPhi + ry * sinT * cosPhi),
            QPointF(-rx * sinT * cosPhi - ry * cosT * sinPhi, -rx * sinT * sinPhi + ry * cosT * cosPhi)};
}

// The signed angle from u to v, from -pi to pi, taken from their cross and dot products; the
// vectors need not have length 1. From (1, 0) to (0, 1) it is pi / 2.
qreal angleBetween(QPointF u, QPointF v)
{
    return std::atan2(u.x() * v.y() - u.y() * v.x(), u.x() * v.x() + u.y() * v.y());
}

// An elliptical arc from the path's current point `from` to `to`, converted from SVG's endpoint
// form to its centre and drawn as cubic curves of at most a quarter turn each.
void arcTo(QPainterPath& path, QPointF from, qreal rx, qreal ry, qreal rotationDegrees, bool largeArc, bool sweep,
           QPointF to)
{
    if (from == to)
        return;
    rx = std::abs(rx);
    ry = std::abs(ry);
    // A flat ellipse is drawn as a straight line, which also keeps the divisions below from
    // dividing by zero.
    if (rx == 0 || ry == 0) {
        path.lineTo(to);
        return;
    }
    const qreal phi = qDegreesToRadians(rotationDegrees);
    const qreal cosPhi = std::cos(phi);
    const qreal sinPhi = std::sin(phi);
    const QPointF half = (from - to) / 2;
    // Half the chord, turned into the ellipse's own axes. With the chord's middle as origin, the
    // ends lie at plus and minus this point.
    const QPointF turned(cosPhi * half.x() + sinPhi * half.y(), -sinPhi * half.x() + cosPhi * half.y());
    // Radii too small to join the ends grow until they just do.
    const qreal reach = (turned.x() * turned.x()) / (rx * rx) + (turned.y() * turned.y()) / (ry * ry);
    // From (0, 0) to (20, 0) with radii 5, reach is 100 / 25 = 4, so both radii double to 10.
    if (reach > 1) {
        rx *= std::sqrt(reach);
        ry *= std::sqrt(reach);
    }
    const qreal rx2 = rx * rx;
    const qreal ry2 = ry * ry;
    const qreal numerator = rx2 * ry2 - rx2 * turned.y() * turned.y() - ry2 * turned.x() * turned.x();
    const qreal denominator = rx2 * turned.y() * turned.y() + ry2 * turned.x() * turned.x();
    // Two centres fit the ends, and the sign picks one by the flags. Rounding after the radii have
    // grown can make the numerator slightly negative, hence the 0. From (0, 0) to (10, 10) with
    // radii 10, a small arc with sweep set has coefficient 1 and centre (0, 10).
    const qreal coefficient = (largeArc == sweep ? -1 : 1) * std::sqrt(std::max<qreal>(0, numerator / denominator));
    const QPointF centerTurned(coefficient * rx * turned.y() / ry, -coefficient * ry * turned.x() / rx);
    const QPointF center(cosPhi * centerTurned.x() - sinPhi * centerTurned.y() + (from.x() + to.x()) / 2,
                         sinPhi * centerTurned.x() + cosPhi * centerTurned.y() + (from.y() + to.y()) / 2);
    const QPointF startVector((turned.x() - centerTurned.x()) / rx, (turned.y() - centerTurned.y()) / ry);
    const QPointF endVector((-turned.x() - centerTurned.x()) / rx, (-turned.y() - centerTurned.y()) / ry);
    const qreal start = angleBetween(QPointF(1, 0), startVector);
    qreal extent = angleBetween(startVector, endVector);
    // The angle found is the shorter way round; a full turn is added or taken off when the sweep
    // flag asks for the other direction, so -90 degrees becomes 270.
    if (!sweep && extent > 0)
        extent -= 2 * M_PI;
    else if (sweep && extent < 0)
        extent += 2 * M_PI;

    // Numbers past what a real can hold leave no arc to draw.
    if (!std::isfinite(start) || !std::isfinite(extent)) {
        path.lineTo(to);
        return;
    }
    // The small amount taken off keeps a quarter turn that rounding made slightly larger from
    // being split in two.
    const int segments = std::max(1, static_cast<int>(std::ceil(std::abs(extent) / (M_PI / 2) - 1e-9)));
    const qreal step = extent / segments;
    // The usual handle length for a cubic that follows an arc, about 0.552 for a quarter turn. It
    // is negative when the step is, which keeps the handles pointing along the drawing direction.
    const qreal handle = 4.0 / 3.0 * std::tan(step / 4);
    EllipsePoint begin = onEllipse(center, rx, ry, cosPhi, sinPhi, start);
    for (int i = 1; i <= segments; ++i) {
        const EllipsePoint end = onEllipse(center, rx, ry, cosPhi, sinPhi, start + step * i);
        // The last piece ends on the given point itself, so rounding cannot part the path from the
        // builder's current point.
        path.cubicTo(begin.at + handle * begin.tangent, end.at - handle * end.tangent, i == segments ? to : end.at);
        begin = end;
    }
}

// Builds the path command by command, keeping what the next command is relative to.
class PathBuilder {
public:
    // Runs one command with its numbers; false when they are not all there.
    bool run(QChar command, PathTokens& tokens, bool repeated)
    {
        const bool relative = command.isLower();
        // Relative numbers count from the current point, absolute ones from (0, 0). It is read
        // once, so all the points of one curve count from where that curve begins.
        const QPointF origin = relative ? current_ : QPointF();
        switch (command.toUpper().unicode()) {
        case u'M': {
            const auto p = point(tokens, origin);
            if (!p)
                return false;
            // Pairs after the first of a move are lines.
            if (repeated)
                lineTo(*p);
            else
                moveTo(*p);
            return true;
        }
        case u'L': {
            const auto p = point(tokens, origin);
            if (p)
                lineTo(*p);
            return p.has_value();
        }
        case u'H': {
            const auto x = tokens.number();
            if (x)
                lineTo(QPointF(*x + origin.x(), current_.y()));
            // Only x is offset by the origin; y stays at the current point in both forms.
            return x.has_value();
        }
        case u'V': {
            const auto y = tokens.number();
            if (y)
                lineTo(QPointF(current_.x(), *y + origin.y()));
            return y.has_value();
        }
        case u'C': {
            const auto c1 = point(tokens, origin);
            const auto c2 = c1 ? point(tokens, origin) : std::nullopt;
            const auto p = c2 ? point(tokens, origin) : std::nullopt;
            // Drawn only once all three points are read, so an incomplete command adds nothing to
            // the path.
            if (p)
                cubicTo(*c1, *c2, *p);
            return p.has_value();
        }
        case u'S': {
            const auto c2 = point(tokens, origin);
            const auto p = c2 ? point(tokens, origin) : std::nullopt;
            if (p)
                cubicTo(reflected(lastCubicControl_), *c2, *p);
            return p.has_value();
        }
        case u'Q': {
            const auto c = point(tokens, origin);
            const auto p = c ? point(tokens, origin) : std::nullopt;
            if (p)
                quadTo(*c, *p);
            return p.has_value();
        }
        case u'T': {
            const auto p = point(tokens, origin);
            // The mirrored point is stored as the new control, so a run of T commands keeps
            // mirroring the one before.
            if (p)
                quadTo(reflected(lastQuadControl_), *p);
            return p.has_value();
        }
        case u'A':
            return arc(tokens, origin);
        case u'Z':
            close();
            return true;
        default:
            return false;
        }
    }

    QPainterPath take() { return std::move(path_); }

private:
    static std::optional<QPointF> point(PathTokens& tokens, QPointF origin)
    {
        const auto x = tokens.number();
        const auto y = x ? tokens.number() : std::nullopt;
        if (!y)
            return std::nullopt;
        return QPointF(*x, *y) + origin;
    }

    bool arc(PathTokens& tokens, QPointF origin)
    {
        const auto rx = tokens.number();
        const auto ry = rx ? tokens.number() : std::nullopt;
        const auto rotation = ry ? tokens.number() : std::nullopt;
        const auto largeArc = rotation ? tokens.flag() : std::nullopt;
        const auto sweep = largeArc ? tokens.flag() : std::nullopt;
        const auto to = sweep ? point(tokens, origin) : std::nullopt;
        if (!to)
            return false;
        // arcTo() writes to the path directly, so a closed subpath has to be reopened here first.
        startIfClosed();
        arcTo(path_, current_, *rx, *ry, *rotation, *largeArc, *sweep, *to);
        moved(*to);
        return true;
    }

    // The control point of the last curve of the same kind mirrored about the current point;
    // the current point itself after any other command.
    QPointF reflected(const std::optional<QPointF>& control) const
    {
        // With the current point at (10, 10) and the control at (8, 6), this gives (12, 14).
        return control ? 2 * current_ - *control : current_;
    }

    void moveTo(QPointF p)
    {
        path_.moveTo(p);
        start_ = p;
        closed_ = false;
        moved(p);
    }

    void lineTo(QPointF p)
    {
        startIfClosed();
        path_.lineTo(p);
        moved(p);
    }

    void cubicTo(QPointF c1, QPointF c2, QPointF p)
    {
        startIfClosed();
        path_.cubicTo(c1, c2, p);
        moved(p);
        // Set after moved(), which clears both control points.
        lastCubicControl_ = c2;
    }

    void quadTo(QPointF c, QPointF p)
    {
        startIfClosed();
        path_.quadTo(c, p);
        moved(p);
        lastQuadControl_ = c;
    }

    void close()
    {
        path_.closeSubpath();
        closed_ = true;
        // After closing, relative commands count from the subpath's start.
        moved(start_);
    }

    // A drawing command after Z starts a new subpath at the closed one's start.
    void startIfClosed()
    {
        if (!closed_)
            return;
        // Qt begins the part after a closed subpath at (0, 0), so the start has to be set again.
        // Waiting for a drawing command avoids a needless move when M follows Z.
        path_.moveTo(start_);
        closed_ = false;
    }

    void moved(QPointF p)
    {
        current_ = p;
        lastCubicControl_.reset();
        lastQuadControl_.reset();
    }

    QPainterPath path_;
    QPointF current_;
    QPointF start_;
    bool closed_ = false;
    std::optional<QPointF> lastCubicControl_;
    std::optional<QPointF> lastQuadControl_;
};

bool isPathCommand(QChar c)
{
    return QStringView(u"MmLlHhVvCcSsQqTtAaZz").contains(c);
}

} // namespace

// Empty or blank data gives an empty path and no error.
ParsedPath parsePathData(QStringView data)
{
    PathTokens tokens(data);
    PathBuilder builder;
    std::optional<QChar> command;
    bool repeated = false;
    const auto stopped = [&builder](QString why) { return ParsedPath{builder.take(), std::move(why)}; };
    while (!tokens.atEnd()) {
        const qsizetype at = tokens.position();
        if (const auto next = tokens.command()) {
            if (!isPathCommand(*next))
                return stopped(QStringLiteral("unknown command %1 at %2").arg(*next).arg(at));
            // A leading relative move is accepted too and counts from (0, 0), where the builder
            // starts.
            if (!command && next->toUpper() != u'M')
                return stopped(QStringLiteral("the data does not begin with a move"));
            command = next;
            repeated = false;
        } else if (!command) {
            return stopped(QStringLiteral("the data does not begin with a move"));
        } else if (command->toUpper() == u'Z') {
            // Z reads no numbers, so repeating it would not advance the tokenizer and the loop
            // would not end.
            return stopped(QStringLiteral("unexpected text at %1").arg(at));
        }
        if (!builder.run(*command, tokens, repeated))
            return stopped(QStringLiteral("command %1 lacks its numbers at %2").arg(*command).arg(at));
        // Set after the command has run once; the builder uses it to turn the further pairs of a
        // move into lines.
        repeated = true;
    }
    return {builder.take(), {}};
}

// Appends to the list without clearing it. On false, the numbers read before the bad one stay in
// it: "1 2 x" leaves 1 and 2.
bool parseNumberList(QStringView text, QList<qreal>& numbers)
{
    PathTokens tokens(text);
    while (!tokens.atEnd()) {
        const auto number = tokens.number();
        if (!number)
            return false;
        numbers.append(*number);
    }
    return true;
}

} // namespace zendor::svg
