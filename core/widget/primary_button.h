#pragma once

#include <QAbstractButton>
#include <QMargins>
#include <QString>

#include <functional>
#include <optional>

namespace zendor {

struct PrimaryButtonOptions {
    std::optional<QString> title;
    // A picture shown (tinted with the text colour) when there is no title.
    QString iconAsset;
    // None leaves the button disabled.
    std::function<void()> onPressed;
    // A fixed size; a zero side is left to the layout.
    std::optional<QSize> size;
    double elevation = 0;
    double radius = 10;
    std::optional<QMargins> padding;
    // Its press sends a request that creates, pays or deletes (markSendsRequest).
    bool sendsRequest = false;
};

// Fixes the sides of `size` that are not zero; a zero side is left to the layout.
void applyFixedSides(QWidget& widget, const std::optional<QSize>& size);

// The shared button: card background, rounded corners without border line, the title in px14
// (foreground) or the tinted picture.
class PrimaryButton : public QAbstractButton {
    Q_OBJECT
public:
    // The toolkit's own text-button padding.
    static constexpr QMargins kDefaultPadding{12, 8, 12, 8};

    explicit PrimaryButton(PrimaryButtonOptions options, QWidget* parent = nullptr);

    QMargins contentPadding() const;
    bool showsTitle() const;
    const PrimaryButtonOptions& options() const { return options_; }
    void setTitle(const QString& title);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont titleFont() const;

    PrimaryButtonOptions options_;
};

} // namespace zendor
