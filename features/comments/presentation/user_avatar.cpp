/*
 * Shows a picture or the logo in a fixed square and masks it to a circle. The choice is made once
 * in the constructor, so a different picture needs a new avatar.
 */
#include "features/comments/presentation/user_avatar.h"

#include "core/widget/asset_picture.h"
#include "core/widget/image/app_image.h"
#include "core/widget/theme/app_spacing.h"

#include <QRegion>
#include <QVBoxLayout>

namespace zendor::comments {

UserAvatar::UserAvatar(ImageCacheService& imageCache, const std::optional<QString>& imageUrl, QWidget* parent)
    : QWidget(parent), showsLogo_(!imageUrl || imageUrl->isEmpty())
{
    constexpr int side = 2 * kRadius;
    setFixedSize(side, side);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Spacing::noMargins);
    // A missing address and an empty one both select the logo, so imageUrl holds a value in the
    // other branch.
    if (showsLogo_)
        layout->addWidget(new AssetPicture(QStringLiteral("assets/images/ic_logo.svg"), AssetPicture::Fit::contain,
                                           QSize(side, side), this));
    else
        layout->addWidget(new AppImage(imageCache, *imageUrl, side, side, BoxFit::cover, this));
}

void UserAvatar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The mask is computed from the current rect; an ellipse in the 60 by 60 square is a circle.
    setMask(QRegion(rect(), QRegion::Ellipse));
}

} // namespace zendor::comments

#include "moc_user_avatar.cpp"
