#pragma once

#include <QString>

namespace zendor {

// Keeps copies of picked pictures in a folder the application owns, so a question keeps its
// picture when the user moves or deletes the file they picked.
class PickedImageStore {
public:
    // The application data location's "question_images" folder.
    PickedImageStore();
    explicit PickedImageStore(QString folder) : folder_(std::move(folder)) {}

    // The path of a new copy under a unique name. Throws std::runtime_error when the file is
    // not a readable picture or cannot be copied; nothing is left behind then.
    QString keepCopy(const QString& source) const;

    const QString& folder() const { return folder_; }

private:
    QString folder_;
};

} // namespace zendor
