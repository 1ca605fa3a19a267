#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace zendor {

class IconButton;

struct CustomAppBarOptions {
    QWidget* title = nullptr;
    // A picture shown before the title.
    QString leadingIcon;
    QWidget* action = nullptr;
    // Replaces the whole title row, centred.
    QWidget* customTitle = nullptr;
    std::function<void()> onBack;
    double elevation = 0;
    std::optional<QColor> backgroundColor;
    bool showBack = true;
    std::optional<double> toolbarHeight;
    std::optional<double> titleSpacing;
};

// The shared app bar: preferred height toolbarHeight or 56, background the given colour or
// the palette's background, a back arrow (mirrored in right to left) running onBack or
// closing the current route. A given onBack is also its page's back action (Escape), unless
// the page sets one of its own.
class CustomAppBar : public QWidget {
    Q_OBJECT
public:
    static constexpr double kDefaultHeight = 56;

    explicit CustomAppBar(CustomAppBarOptions options, QWidget* parent = nullptr);

    double preferredHeight() const;
    IconButton* backButton() const { return backButton_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void goBack();

    CustomAppBarOptions options_;
    IconButton* backButton_ = nullptr;
};

} // namespace zendor
