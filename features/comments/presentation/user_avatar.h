#pragma once

#include <QString>
#include <QWidget>

#include <optional>

namespace zendor {

class ImageCacheService;

namespace comments {

// A circle of radius 30: the author's picture through the shared image component, or the
// application logo without one.
class UserAvatar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRadius = 30;

    UserAvatar(ImageCacheService& imageCache, const std::optional<QString>& imageUrl, QWidget* parent = nullptr);

    [[nodiscard]] bool showsLogo() const { return showsLogo_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool showsLogo_ = true;
};

} // namespace comments
} // namespace zendor
