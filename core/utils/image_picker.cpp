#include "core/utils/image_picker.h"

#include "core/base/platform_channel.h"
#include "core/utils/installed_service.h"

#include <QDir>
#include <QStandardPaths>

namespace zendor {
namespace {

// The picture formats the application can show.
Json pictureTypeGroups()
{
    return Json::array({{{"label", "تصویر"}, {"extensions", {"jpg", "jpeg", "png", "gif", "webp", "bmp"}}}});
}

} // namespace

QString picturesFolder()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && QDir(pictures).exists())
        return pictures;
    return QDir::homePath();
}

QCoro::Task<std::optional<QString>> ChannelImagePicker::pick(ImagePickRequest)
{
    const PlatformChannel channel(messenger_, kFileSelectorChannel);
    const QString method = QStringLiteral("openFile");
    const Json args = {{"acceptedTypeGroups", pictureTypeGroups()},
                       {"initialDirectory", picturesFolder().toStdString()}};
    auto call = channel.invoke(method, args);
    const Json path = co_await std::move(call);
    if (path.is_null())
        co_return std::nullopt;
    if (!path.is_string() || path.get<std::string>().empty())
        throw PlatformChannelException(QStringLiteral("malformedReply"),
                                       QStringLiteral("The file selector answered without a path."));
    co_return QString::fromStdString(path.get<std::string>());
}

void installImagePicker(std::shared_ptr<ImagePicker> picker)
{
    installedServiceSlot<ImagePicker>() = std::move(picker);
}

std::shared_ptr<ImagePicker> installedImagePicker()
{
    return installedServiceSlot<ImagePicker>();
}

QCoro::Task<std::optional<QString>> pickImage(ImageSource source)
{
    const std::shared_ptr<ImagePicker> picker = installedImagePicker();
    if (!picker)
        throw PlatformChannelException(QStringLiteral("channelMissing"),
                                       QStringLiteral("No image picker is installed."));
    auto picking = picker->pick(ImagePickRequest{.source = source});
    co_return co_await std::move(picking);
}

} // namespace zendor
