/*
 * Paints the download bar from one piece of state, the progress text. setProgressText stores it
 * and asks for a repaint; paintEvent then gets the filled share from it through fractionOf and
 * draws the same text on top.
 */
#include "features/question_bank/downloads/presentation/download_progress_bar.h"

#include "core/widget/theme/app_theme_provider.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace zendor::question_bank {

DownloadProgressBar::DownloadProgressBar(int cornerRadius, QWidget* parent)
    : QWidget(parent), cornerRadius_(cornerRadius)
{
    setObjectName(QStringLiteral("downloadProgressBar"));
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

double DownloadProgressBar::fractionOf(const std::optional<QString>& progressText)
{
    if (!progressText)
        return 1.0;
    const QString trimmed = progressText->trimmed();
    // Takes what stands before the first percent sign, or the whole text when there is none: " 37%
    // " is cut to "37" and gives 0.37, while "150%" gives 1.5 and is clamped to 1.0.
    const qsizetype percent = trimmed.indexOf(QLatin1Char('%'));
    bool isNumber = false;
    const double value = (percent < 0 ? trimmed : trimmed.left(percent)).toDouble(&isNumber);
    if (!isNumber)
        return 1.0;
    return std::clamp(value / 100.0, 0.0, 1.0);
}

void DownloadProgressBar::setProgressText(const std::optional<QString>& progressText)
{
    if (progressText_ == progressText)
        return;
    progressText_ = progressText;
    update();
}

QSize DownloadProgressBar::sizeHint() const
{
    return {200, kHeight};
}

void DownloadProgressBar::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appThemeOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const QRectF area(rect());
    const qreal r = cornerRadius_;
    // Square corners above, round ones below. Qt counts positive sweeps counter-clockwise, so the
    // two of -90 carry on the clockwise outline: right side to bottom, then bottom to left side.
    QPainterPath shape;
    shape.moveTo(area.topLeft());
    shape.lineTo(area.topRight());
    shape.lineTo(area.right(), area.bottom() - r);
    shape.arcTo(QRectF(area.right() - 2 * r, area.bottom() - 2 * r, 2 * r, 2 * r), 0, -90);
    shape.lineTo(area.left() + r, area.bottom());
    shape.arcTo(QRectF(area.left(), area.bottom() - 2 * r, 2 * r, 2 * r), 270, -90);
    shape.closeSubpath();
    painter.setClipPath(shape);

    QColor track = theme.colors().primary;
    track.setAlphaF(0.2);
    painter.fillRect(area, track);
    // At "37%" a bar 200 wide has 74 filled: from 0 to 74, or from 126 to 200 in a right-to-left
    // layout.
    const qreal filled = area.width() * fraction();
    const QRectF bar = layoutDirection() == Qt::RightToLeft
                           ? QRectF(area.right() - filled, area.top(), filled, area.height())
                           : QRectF(area.left(), area.top(), filled, area.height());
    painter.fillRect(bar, theme.colors().primary);

    if (!progressText_)
        return;
    TextStyle style = theme.textStyles().px15;
    painter.setFont(style.font());
    painter.setPen(theme.colors().foreground);
    painter.drawText(area, Qt::AlignCenter, *progressText_);
}

} // namespace zendor::question_bank

#include "moc_download_progress_bar.cpp"
