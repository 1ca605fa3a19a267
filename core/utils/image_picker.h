#pragma once

#include <QString>

#include <QCoro/QCoroTask>
#include <memory>
#include <optional>

namespace zendor {

class PlatformMessenger;

inline const QString kFileSelectorChannel = QStringLiteral("zendor/file_selector");
// The file dialog's title when the camera was asked for: a desktop has none to take a photo with.
inline const QString kNoCameraTitle = QStringLiteral("دوربین در دسترس نیست؛ عکس را از میان فایل ها انتخاب کنید");

enum class ImageSource { camera, gallery };

struct ImagePickRequest {
    ImageSource source = ImageSource::gallery;
    bool preferRearCamera = true;
    bool requestFullMetadata = true;
};

// The platform's image picker.
class ImagePicker {
public:
    virtual ~ImagePicker() = default;
    // The picked file's path, or none when the user cancels.
    virtual QCoro::Task<std::optional<QString>> pick(ImagePickRequest request) = 0;
};

// The user's Pictures folder, or the home folder where there is none: where picking starts.
QString picturesFolder();

// The file-selection plugin's open dialog, limited to the picture formats this installation
// reads and opening in the Pictures folder. A desktop has no camera: both sources offer a
// picture file, the camera's dialog titled so (kNoCameraTitle), and the camera and metadata
// wishes have no effect.
class ChannelImagePicker final : public ImagePicker {
public:
    explicit ChannelImagePicker(PlatformMessenger& messenger) : messenger_(messenger) {}
    QCoro::Task<std::optional<QString>> pick(ImagePickRequest request) override;

private:
    PlatformMessenger& messenger_;
};

// The process's image picker, installed by the host; none until then.
void installImagePicker(std::shared_ptr<ImagePicker> picker);
std::shared_ptr<ImagePicker> installedImagePicker();

// One image at full size and quality from the installed picker; picker errors (and a
// missing picker) reach the caller.
QCoro::Task<std::optional<QString>> pickImage(ImageSource source);

} // namespace zendor
