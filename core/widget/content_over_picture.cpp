/*
 * Stacks an empty content widget over a stretched AssetPicture in one QStackedLayout, where
 * StackAll keeps both visible at once. Both become children of host, which must not have a layout
 * yet.
 */
#include "core/widget/content_over_picture.h"

#include "core/widget/asset_picture.h"
#include "core/widget/theme/app_spacing.h"

#include <QStackedLayout>
#include <QWidget>

namespace zendor {

QWidget* contentOverPicture(QWidget* host, const QString& pictureAsset)
{
    auto* stack = new QStackedLayout(host);
    stack->setStackingMode(QStackedLayout::StackAll);
    stack->setContentsMargins(Spacing::noMargins);
    auto* content = new QWidget(host);
    stack->addWidget(content);
    stack->addWidget(new AssetPicture(pictureAsset, AssetPicture::Fit::fill, {}, host));
    stack->setCurrentWidget(content);
    content->raise();
    return content;
}

} // namespace zendor
