#pragma once

#include "core/base/widget_clock.h"
#include "core/widget/opacity_fade.h"

#include <QWidget>

#include <chrono>
#include <memory>
#include <vector>

namespace zendor {
class PageIndicator;
class PageView;
} // namespace zendor

namespace zendor::home {

// "/introPage": four slides before sign-in, with page dots, the arrow (or "ورود به برنامه"
// on the last slide) and "رد کردن". Both ways out replace the page with "/loginPage".
class IntroPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBarHeight = 60;
    static constexpr std::chrono::milliseconds kFadeDuration{300};
    static constexpr std::chrono::milliseconds kPageAnimation{400};

    explicit IntroPage(QString webSite = {}, WidgetClock& clock = WidgetClock::system(), QWidget* parent = nullptr);
    ~IntroPage() override;

    int currentIndex() const { return currentIndex_; }
    int pageCount() const { return static_cast<int>(dots_.size()); }
    // Slides the pager over to index (400 ms, ease-in-out); the index changes at once.
    void showPage(int index);
    void next();
    void enter();

    QWidget* nextButton() const { return next_; }
    QWidget* enterButton() const { return enter_; }
    QWidget* skipButton() const { return skip_; }
    const std::vector<PageIndicator*>& dots() const { return dots_; }
    PageView* pager() const { return pager_; }

protected:
    // Presses on the empty parts of the controls layer reach the page: they drag the pager.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void onPageChanged(int index);
    void updateControls();

    PageView* pager_;
    std::vector<PageIndicator*> dots_;
    QWidget* next_;
    QWidget* enter_;
    QWidget* skip_;
    std::unique_ptr<OpacityFade> nextFade_;
    std::unique_ptr<OpacityFade> enterFade_;
    int currentIndex_ = 0;
};

} // namespace zendor::home
