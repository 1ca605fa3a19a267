#include "core/utils/image_picker.h"

#include "core/base/platform_channel.h"
#include "core/utils/installed_service.h"

#include <QDir>
#include <QImageReader>
#include <QStandardPaths>

namespace zendor {
namespace {

// The picture formats the application shows, as far as this installation's Qt can read them
// (a format whose plugin is not shipped is not offered).
Json pictureTypeGroups()
{
    const QList<QByteArray> readable = QImageReader::supportedImageFormats();
    Json extensions = Json::array();
    for (const char* format : {"jpg", "jpeg", "png", "gif", "webp", "bmp"}) {
        if (readable.contains(format))
            extensions.push_back(format);
    }
    return Json::array({{{"label", "تصویر"}, {"extensions", extensions}}});
}

} // namespace

QString picturesFolder()
{
    QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && QDir(pictures).exists())
        return pictures;
    return QDir::homePath();
}

QCoro::Task<std::optional<QString>> ChannelImagePicker::pick(ImagePickRequest request)
{
    const PlatformChannel channel(messenger_, kFileSelectorChannel);
    const QString method = QStringLiteral("openFile");
    Json args = {{"acceptedTypeGroups", pictureTypeGroups()}, {"initialDirectory", picturesFolder().toStdString()}};
    if (request.source == ImageSource::camera)
        args["title"] = kNoCameraTitle.toStdString();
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
