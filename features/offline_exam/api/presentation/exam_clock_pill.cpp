/*
 * Shows the exam time as text on a pill, in a colour that depends on the seconds given with it.
 * setTime stores both and requests a repaint; paintEvent then works out the colour from them and
 * the current theme. The widget runs no timer, so its owner must call setTime for each change.
 */
#include "features/offline_exam/api/presentation/exam_clock_pill.h"

#include "core/widget/theme/app_theme_provider.h"

#include <QPainter>
#include <QPainterPath>

namespace zendor::offline_exam {
namespace {

constexpr qint64 kRedFrom = 180;
constexpr qint64 kYellowFrom = 300;
const QColor kClockRed = QColor::fromRgba(0xFFF44336);
const QColor kClockYellow = QColor::fromRgba(0xFFFFFF00);
constexpr int kHeight = 40;
constexpr int kFontPixels = 22;

} // namespace

QColor examClockColor(std::optional<qint64> seconds, bool timed, const AppColors& colors)
{
    if (!seconds || !timed)
        return colors.text;
    // Tested before yellow because a small value passes both tests: 180 is red, 181 to 300 yellow,
    // 301 the primary colour.
    if (*seconds <= kRedFrom)
        return kClockRed;
    if (*seconds <= kYellowFrom)
        return kClockYellow;
    return colors.primary;
}

ExamClockPill::ExamClockPill(bool timed, QWidget* parent) : QWidget(parent), timed_(timed)
{
    setObjectName(QStringLiteral("examClock"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral("زمان آزمون"));
}

void ExamClockPill::setTime(const std::optional<QString>& time, std::optional<qint64> seconds)
{
    time_ = time.value_or(QString());
    seconds_ = seconds;
    // The time is painted as a path and not held in a label, so assistive tools get it from here.
    setAccessibleDescription(time_);
    update();
}

QColor ExamClockPill::clockColor()
{
    return examClockColor(seconds_, timed_, appThemeOf(this).colors());
}

QSize ExamClockPill::sizeHint() const
{
    return {160, kHeight};
}

void ExamClockPill::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appThemeOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.colors().card);
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);

    QFont font = this->font();
    font.setPixelSize(kFontPixels);
    font.setBold(true);
    const QFontMetricsF metrics(font);
    // The y is the text's baseline: with height 40, ascent 20 and descent 5 it is 27.5, so the
    // text spans 7.5 to 32.5 and sits centred.
    const QPointF origin((width() - metrics.horizontalAdvance(time_)) / 2,
                         (height() + metrics.ascent() - metrics.descent()) / 2);
    QPainterPath text;
    text.addText(origin, font, time_);
    // The outline lies under the filled copy, so the time reads on any background.
    const bool dark = theme.mode() == ThemeMode::dark;
    QColor outline = dark ? QColor(Qt::white) : QColor(Qt::black);
    if (!dark)
        outline.setAlphaF(0.26);
    // The stroke is centred on the glyph edge and the fill covers its inner half, which leaves
    // about 0.65 visible outside.
    painter.strokePath(text, QPen(outline, kOutlineWidth));
    painter.fillPath(text, clockColor());
}

} // namespace zendor::offline_exam

#include "moc_exam_clock_pill.cpp"
