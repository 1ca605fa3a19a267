#pragma once

#include <QString>

#include <functional>

namespace zendor {

// Keeps copies of picked pictures in a folder the application owns, so a question keeps its
// picture when the user moves or deletes the file they picked.
class PickedImageStore {
public:
    // Asked at each copy: the signed-in account's folder; empty while none can be had.
    using Folder = std::function<QString()>;

    explicit PickedImageStore(QString folder) : folder_([folder] { return folder; }) {}
    explicit PickedImageStore(Folder folder) : folder_(std::move(folder)) {}

    // The path of a new copy under a unique name. Throws std::runtime_error when the file is
    // not a readable picture or cannot be copied; nothing is left behind then.
    QString keepCopy(const QString& source) const;

    QString folder() const { return folder_(); }

private:
    Folder folder_;
};

} // namespace zendor
