/*
 * Builds a sheet anchored to the window's bottom edge, over a blurred picture of what was there
 * before. showAppBottomSheet creates the route, has it take that picture and then pushes it to the
 * overlay host. The constructor stacks handle, header and child in the panel, layoutContent sizes
 * the panel from its layout, and an event filter on panel and handle turns a downward drag into
 * close().
 */
#include "core/widget/app_bottom_sheet.h"

#include "core/widget/icon_button.h"
#include "core/widget/image_blur.h"
#include "core/widget/layout_height.h"
#include "core/widget/overlay_host.h"
#include "core/widget/rounded_panel.h"
#include "core/widget/screen_size.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QInputMethod>
#include <QMouseEvent>
#include <QPainter>

namespace zendor {
namespace {

// The light grey of the toolkit's grey swatch, shade 300.
const QColor kHandleGrey(0xE0, 0xE0, 0xE0);
constexpr int kDragCloseDistance = 60;

class DragHandle : public QWidget {
public:
    explicit DragHandle(QWidget* parent) : QWidget(parent)
    {
        // A fifth of the screen's width, so 80 on a screen of 400, and at least 1.
        const int width = std::max(1, qRound(ScreenSize::width() / 5));
        setFixedSize(width, BottomSheetRoute::kHandleHeight);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kHandleGrey);
        // The radius is cut to half the handle's height, which gives round ends.
        painter.drawRoundedRect(rect(), 20, 20, Qt::AbsoluteSize);
    }
};

QWidget* headerRow(const QString& title, BottomSheetRoute* route, QWidget* parent)
{
    auto* header = new QWidget(parent);
    auto* stack = new QGridLayout(header);
    stack->setContentsMargins(Spacing::noMargins);
    auto* titleLabel = new TextLabel(
        title, [](const AppTextStyles& s) { return boldTextStyle(s.px15); }, header);
    titleLabel->setObjectName(QStringLiteral("sheetTitle"));
    titleLabel->setAlignment(Qt::AlignCenter);
    // Title and close button share one grid cell, so the title is centred on the whole row and not
    // on the space beside the button.
    stack->addWidget(titleLabel, 0, 0, Qt::AlignCenter);
    auto* close = new IconButton(
        QStringLiteral("assets/images/ic_close.svg"), [](const AppColors& c) { return c.text; }, QSize(24, 24), header);
    close->setObjectName(QStringLiteral("sheetClose"));
    close->setToolTip(QStringLiteral("بستن"));
    QObject::connect(close, &IconButton::clicked, route, [route] { route->close(); });
    // AlignLeading: the right-hand side in right-to-left layout.
    stack->addWidget(close, 0, 0, Qt::AlignLeading | Qt::AlignVCenter);
    return header;
}

} // namespace

BottomSheetRoute::BottomSheetRoute(const AppBottomSheet& sheet)
    : OverlayRoute({.barrierColor = QColor(0, 0, 0, 0x52)}),
      panel_(new RoundedPanel([](const AppColors& c) { return c.background; }, RoundedPanel::Corners::top(kTopRadius),
                              this)),
      handle_(new DragHandle(panel_))
{
    setObjectName(QStringLiteral("bottomSheet"));
    auto* column = new QVBoxLayout(panel_);
    column->setContentsMargins(Spacing::none, Spacing::px8, Spacing::none, Spacing::none);
    column->setSpacing(Spacing::none);
    column->addWidget(handle_, 0, Qt::AlignHCenter);
    column->addWidget(headerRow(sheet.title, this, panel_));
    // The layout makes the child a child of the panel, which then owns it. It takes the height
    // left over by handle and header.
    if (sheet.child)
        column->addWidget(sheet.child, 1);
    handle_->installEventFilter(this);
    panel_->installEventFilter(this);
    if (sheet.onClosed) {
        // The callback is copied into the lambda because the description is a reference that may
        // be gone when the sheet closes.
        connect(this, &OverlayRoute::closed, this,
                [onClosed = sheet.onClosed](const QVariant& result) { onClosed(result); });
    }
}

QRect BottomSheetRoute::contentGeometry() const
{
    return panel_->geometry();
}

int BottomSheetRoute::maxHeight() const
{
    // Multiplied first, as 9 / 16 alone would be zero in integers: a height of 800 gives 450.
    return height() * 9 / 16;
}

void BottomSheetRoute::layoutContent()
{
    // Content rises above the on-screen keyboard.
    const int keyboardInset = qRound(QGuiApplication::inputMethod()->keyboardRectangle().height());
    panel_->layout()->setContentsMargins(Spacing::none, Spacing::px8, Spacing::none, keyboardInset);
    const int wanted = layoutHeightFor(panel_->layout(), width());
    const int sheetHeight = std::min(wanted, maxHeight());
    // In a window 800 high, a wanted height of 300 puts the top at 500; a wanted 600 is cut to 450
    // and the top is at 350.
    panel_->setGeometry(0, height() - sheetHeight, width(), sheetHeight);
}

void BottomSheetRoute::captureBackdrop(QWidget* window)
{
    // What lies behind, taken before the sheet joins the window.
    const QImage behind = window->grab().toImage();
    // The grabbed image is in device pixels, so the sigma grows with the ratio: at ratio 2 it is
    // 8, which looks like 4 on screen.
    blurredBackdrop_ = gaussianBlur(behind, kBlurSigma * behind.devicePixelRatio());
}

void BottomSheetRoute::paintBarrier(QPainter& painter)
{
    // The blur goes down first, and the translucent barrier colour darkens it.
    if (!blurredBackdrop_.isNull())
        painter.drawImage(rect(), blurredBackdrop_);
    OverlayRoute::paintBarrier(painter);
}

bool BottomSheetRoute::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != handle_ && watched != panel_)
        return OverlayRoute::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // Global coordinates, so that press and release compare even when one lands on the handle
        // and the other on the panel.
        dragStartY_ = qRound(static_cast<QMouseEvent*>(event)->globalPosition().y());
        // Consumed here, so the press does not travel on to the panel's parent.
        return true;
    case QEvent::MouseButtonRelease:
        // Needs a recorded press and more than 60 pixels downwards: from 500, a release at 561
        // closes the sheet and one at 560 does not.
        if (dragStartY_ >= 0 &&
            qRound(static_cast<QMouseEvent*>(event)->globalPosition().y()) - dragStartY_ > kDragCloseDistance)
            close();
        dragStartY_ = -1;
        return true;
    default:
        return OverlayRoute::eventFilter(watched, event);
    }
}

BottomSheetRoute* showAppBottomSheet(const AppBottomSheet& sheet)
{
    if (!sheet.context) {
        qWarning("bottom sheet not shown: its page is gone");
        // Nothing else takes the child on this path. Deleting null does nothing, so a sheet
        // without a child may come here too.
        delete sheet.child.data();
        if (sheet.onClosed)
            sheet.onClosed({});
        return nullptr;
    }
    auto* route = new BottomSheetRoute(sheet);
    route->captureBackdrop(sheet.context->window());
    OverlayHost::of(sheet.context).push(route);
    return route;
}

} // namespace zendor

#include "moc_app_bottom_sheet.cpp"
