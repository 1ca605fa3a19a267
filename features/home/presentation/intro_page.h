#pragma once

#include <QWidget>

#include <vector>

class QStackedWidget;

namespace zendor {

class PageIndicator;
class PrimaryButton;

// "/introPage": four slides before sign-in, with page dots, the arrow (or "ورود به برنامه"
// on the last slide) and "رد کردن". Both ways out replace the page with "/loginPage".
class IntroPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBarHeight = 60;
    static constexpr int kFadeMs = 300;
    static constexpr int kPageAnimationMs = 400;

    explicit IntroPage(QString webSite = {}, QWidget* parent = nullptr);

    int currentIndex() const { return currentIndex_; }
    int pageCount() const { return static_cast<int>(dots_.size()); }
    // A swipe or a page change to index.
    void showPage(int index);
    void next();
    void enter();

    QWidget* nextButton() const { return next_; }
    QWidget* enterButton() const { return enter_; }
    QWidget* skipButton() const { return skip_; }
    const std::vector<PageIndicator*>& dots() const { return dots_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void updateControls();
    void fade(QWidget* widget, bool visible);

    QStackedWidget* pager_;
    std::vector<PageIndicator*> dots_;
    QWidget* next_;
    QWidget* enter_;
    QWidget* skip_;
    int currentIndex_ = 0;
    int pressX_ = -1;
};

} // namespace zendor
