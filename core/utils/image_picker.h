#pragma once

#include <QString>

#include <QCoro/QCoroTask>
#include <optional>

namespace zendor {

enum class ImageSource { camera, gallery };

struct ImagePickRequest {
    ImageSource source = ImageSource::gallery;
    bool preferRearCamera = true;
    bool requestFullMetadata = true;
};

// The platform's image picker, reached through the file-selection channel. A
// desktop has no camera source; its picker offers a gallery file instead.
class ImagePicker {
public:
    virtual ~ImagePicker() = default;
    // The picked file's path, or none when the user cancels.
    virtual QCoro::Task<std::optional<QString>> pick(ImagePickRequest request) = 0;
};

// One image at full size and quality; picker errors reach the caller.
inline QCoro::Task<std::optional<QString>> pickImage(ImagePicker& picker, ImageSource source)
{
    return picker.pick(ImagePickRequest{.source = source});
}

} // namespace zendor
