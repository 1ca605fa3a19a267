#pragma once

#include "core/base/model/enum.h"

#include <QString>

#include <functional>
#include <variant>

namespace zendor::profile {

// Why a picked picture is not taken: the picture itself, or the device could not keep its copy.
enum class PhotoProblem { tooLarge, notAnImage, noSpace, notWritten };
ZENDOR_ENUM(PhotoProblem, tooLarge, notAnImage, noSpace, notWritten)

// Keeps picked profile photos in the application's own folder: the file is read once, checked
// (size, JPEG or PNG by content) and its bytes written there, so the preview and the upload
// use exactly what was checked.
class ProfilePhotoStore {
public:
    static constexpr qint64 kMaxBytes = 5 * 1024 * 1024;

    // Asked at each use: the signed-in account's folder; empty while none can be had.
    using Folder = std::function<QString()>;

    // folder: created owner-only when missing.
    explicit ProfilePhotoStore(QString folder);
    explicit ProfilePhotoStore(Folder folder);

    [[nodiscard]] QString folder() const { return folder_(); }

    // The kept copy's path, or why the picture was refused (a file that cannot be read is not
    // an image).
    [[nodiscard]] std::variant<QString, PhotoProblem> keep(const QString& pickedPath) const;

private:
    void removeAllBut(const QString& folder, const QString& kept) const;

    Folder folder_;
};

} // namespace zendor::profile
