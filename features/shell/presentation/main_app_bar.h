#pragma once

#include <QWidget>

namespace zendor {
class IconButton;
} // namespace zendor

namespace zendor::shell {
}

namespace zendor::shell {

// The shell's app bar: the menu button at the start side and the product name in the middle.
class MainAppBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 56;

    explicit MainAppBar(QWidget* parent = nullptr);

    IconButton* menuButton() const { return menuButton_; }

signals:
    void menuRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    IconButton* menuButton_;
};

} // namespace zendor::shell
