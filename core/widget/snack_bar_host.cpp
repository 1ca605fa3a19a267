/*
 * Shows messages one after another near the bottom of a window, from a host object that is found
 * again by its name among the window's children. show() queues the message and starts the chain if
 * no bar is up. showNext() builds the bar, floats it, places it, announces it and starts a timer
 * whose callback removes the bar and calls showNext() again. The chain ends on an empty queue
 * until the next show().
 */
#include "core/widget/snack_bar_host.h"

#include "core/widget/layout_height.h"
#include "core/widget/message_announcement.h"
#include "core/widget/overlay_host.h"
#include "core/widget/rounded_panel.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"

#include <QBoxLayout>
#include <QEvent>
#include <QWidget>

namespace zendor {
namespace {

const char* const kHostName = "zendor_snack_bar_host";
// A floating snack bar keeps these margins from the window's edges.
constexpr QMargins kFloatingMargins{15, 5, 15, 10};
constexpr int kRadius = 4;

QWidget* makeSnackBar(const QString& message, QWidget* window)
{
    auto* bar =
        new RoundedPanel([](const AppColors& c) { return c.primary; }, RoundedPanel::Corners::all(kRadius), window);
    bar->setObjectName(QStringLiteral("snackBar"));
    auto* label = new TextLabel(
        message, [](const AppTextStyles& s) { return withDanaFont(s.px15); }, bar);
    label->setObjectName(QStringLiteral("snackBarText"));
    label->setColor([](const AppColors& c) { return c.foreground; });
    label->setWordWrap(true);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(Spacing::px16, Spacing::px14, Spacing::px16, Spacing::px14);
    layout->addWidget(label);
    return bar;
}

} // namespace

// The clock counts only when the host is made; a later call for the same window gets the existing
// host with its first clock. The window is the host's parent and so deletes it.
SnackBarHost& SnackBarHost::of(QWidget* context, WidgetClock& clock)
{
    QWidget* window = context->window();
    if (auto* existing = window->findChild<SnackBarHost*>(QLatin1String(kHostName), Qt::FindDirectChildrenOnly))
        return *existing;
    return *new SnackBarHost(window, clock);
}

SnackBarHost::SnackBarHost(QWidget* window, WidgetClock& clock) : QObject(window), window_(window), clock_(clock)
{
    setObjectName(QLatin1String(kHostName));
    window_->installEventFilter(this);
}

void SnackBarHost::show(const QString& message)
{
    queue_.enqueue(message);
    // The pointer is a QPointer, so a bar destroyed from elsewhere counts as gone and the next
    // message starts at once.
    if (!current_)
        showNext();
}

QString SnackBarHost::currentMessage() const
{
    const auto* label = current_ ? current_->findChild<TextLabel*>(QStringLiteral("snackBarText")) : nullptr;
    return label ? label->text() : QString();
}

void SnackBarHost::showNext()
{
    if (queue_.isEmpty())
        return;
    const QString message = queue_.dequeue();
    current_ = makeSnackBar(message, window_);
    OverlayHost::of(window_).addFloating(current_);
    place();
    announceMessage(*current_, message);
    emit shown(message);
    timer_ = clock_.startOneShot(kDuration, [this] {
        if (current_)
            current_->deleteLater();
        // deleteLater() keeps the bar alive until the event loop runs, so the pointer is cleared
        // here for the next bar to take its place.
        current_ = nullptr;
        showNext();
    });
}

void SnackBarHost::place()
{
    if (!current_)
        return;
    // In a window of 400 by 600 the bar is 370 wide; if its text then needs a height of 40, its
    // top is at 600 - 10 - 40 = 550. The width comes first because wrapped text sets the height.
    const int width = window_->width() - kFloatingMargins.left() - kFloatingMargins.right();
    const int height = layoutHeightFor(current_->layout(), width);
    current_->setGeometry(kFloatingMargins.left(), window_->height() - kFloatingMargins.bottom() - height, width,
                          height);
}

bool SnackBarHost::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && event->type() == QEvent::Resize)
        place();
    // The event is only watched, so the window still handles its own resize.
    return QObject::eventFilter(watched, event);
}

} // namespace zendor

#include "moc_snack_bar_host.cpp"
