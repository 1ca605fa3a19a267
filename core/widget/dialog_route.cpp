/*
 * Sizes and centres a rounded card as the content of an overlay route. The card starts empty and
 * takes its size from the layout its user puts in it.
 */
#include "core/widget/dialog_route.h"

#include "core/widget/layout_height.h"
#include "core/widget/rounded_panel.h"

#include <QLayout>

namespace zendor {

DialogRoute::DialogRoute(Options options, int cornerRadius)
    : OverlayRoute(std::move(options)),
      card_(new RoundedPanel([](const AppColors& c) { return c.background; }, RoundedPanel::Corners::all(cornerRadius),
                             this))
{
}

QRect DialogRoute::contentGeometry() const
{
    return card_->geometry();
}

void DialogRoute::layoutContent()
{
    const QRect area = rect().marginsRemoved(kInsets);
    // Both bounds are cut to the free width, so an area narrower than kMinWidth gives the card
    // exactly that width.
    const int width =
        std::clamp(card_->sizeHint().width(), std::min(kMinWidth, area.width()), std::min(kMaxWidth, area.width()));
    // The height is worked out for the chosen width, since wrapped text grows taller as it
    // narrows.
    const int height =
        std::min(card_->layout() ? layoutHeightFor(card_->layout(), width) : card_->sizeHint().height(), area.height());
    QRect geometry(0, 0, width, height);
    geometry.moveCenter(area.center());
    card_->setGeometry(geometry);
}

} // namespace zendor

#include "moc_dialog_route.cpp"
