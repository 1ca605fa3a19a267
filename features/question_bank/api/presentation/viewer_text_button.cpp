/*
 * Sizes and paints a button by hand on top of QAbstractButton, which supplies the press, focus and
 * click handling. The constructor ties the click to the given callback; after that the enabled
 * state drives the look, the cursor through changeEvent and the text colour through textColor.
 */
#include "features/question_bank/api/presentation/viewer_text_button.h"

#include "core/widget/focus_ring.h"
#include "core/widget/theme/app_theme_provider.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>

namespace zendor::question_bank {

namespace {
constexpr int kHorizontalPadding = 12;
constexpr int kMinHeight = 40;
constexpr int kRadius = 6;
} // namespace

ViewerTextButton::ViewerTextButton(const QString& text, std::function<void()> onPressed, QWidget* parent)
    : QAbstractButton(parent)
{
    setText(text);
    setAccessibleName(text);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    FocusRing::attach(*this, kRadius);
    // An empty callback is allowed: a click then does nothing. The button is the connection's
    // context, so the connection ends with it.
    connect(this, &QAbstractButton::clicked, this, [onPressed = std::move(onPressed)] {
        if (onPressed)
            onPressed();
    });
}

QColor ViewerTextButton::textColor() const
{
    return isEnabled() ? AppThemeProvider::instance().theme().colors().foreground : kDisabledGrey;
}

QSize ViewerTextButton::sizeHint() const
{
    const QFont font = AppThemeProvider::instance().theme().textStyles().px14.font();
    const QSize text = QFontMetrics(font).size(Qt::TextSingleLine, this->text());
    // A text 50 wide and 20 high gives 74 x 40; the height leaves 40 only once the text is taller
    // than 32.
    return {text.width() + 2 * kHorizontalPadding, std::max(kMinHeight, text.height() + 8)};
}

void ViewerTextButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ForbiddenCursor);
    // The base class needs the event too: it releases a button that is disabled while held down.
    QAbstractButton::changeEvent(event);
}

void ViewerTextButton::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = appThemeOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Painted before the text, which would otherwise lie under the shade.
    if (isDown()) {
        QColor shade = theme.colors().foreground;
        shade.setAlphaF(0.12);
        painter.setPen(Qt::NoPen);
        painter.setBrush(shade);
        painter.drawRoundedRect(rect(), kRadius, kRadius);
    }
    painter.setFont(theme.textStyles().px14.font());
    painter.setPen(textColor());
    painter.drawText(rect(), Qt::AlignCenter, text());
}

} // namespace zendor::question_bank

#include "moc_viewer_text_button.cpp"
