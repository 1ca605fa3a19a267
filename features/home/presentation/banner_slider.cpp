/*
 * Shows the server's banners as pages that turn by themselves, with loading and retry views in the
 * same area. The controller's states arrive in onState, which fills the pager, swaps the views or
 * redraws the dots; page changes go to the controller as events. The auto-advance is a chain of
 * one-shot timers: a tick asks decideBannerTick what to do and arms the next one, unless there is
 * nothing to turn. Both paths share remembered_ and bannersAnswered_, and a null timer_ means that
 * the advance stands still.
 */
#include "features/home/presentation/banner_slider.h"

#include "core/base/detached_task.h"
#include "core/widget/app_util.h"
#include "core/widget/button_role.h"
#include "core/widget/clock_animation.h"
#include "core/widget/image/app_image.h"
#include "core/widget/image/image_cache_service.h"
#include "core/widget/loading_indicator.h"
#include "core/widget/page_indicator.h"
#include "core/widget/page_view.h"
#include "core/widget/retry_button.h"
#include "core/widget/screen_size.h"
#include "core/widget/theme/app_spacing.h"
#include "features/home/home_log.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainterPath>
#include <QStackedLayout>

#include <cmath>

namespace zendor::home {
namespace {

constexpr int kPageMargin = 4;
constexpr int kImageRadius = 16;
constexpr int kDotHeight = 3;
// A press that moves less than this is a tap, not a drag.
constexpr int kTapSlop = 8;

void openBannerLink(const std::optional<QString>& link)
{
    if (!link || link->isEmpty())
        return;
    // openUrl opens server links only over http and https; it logs what it refuses.
    startDetached(AppUtil::openUrl(*link),
                  [](const std::exception_ptr&) { qCWarning(lcHome) << "opening a banner link failed"; });
}

// One banner: its picture in a rounded box. Presses drive the pager, so a drag over the
// picture turns the pages; a press released in place (or Enter) opens the banner's link.
class BannerPage : public QWidget {
public:
    BannerPage(const BannerEntity& banner, ImageCacheService& cache, PageView& pager, WidgetClock& clock)
        : QWidget(&pager), pager_(pager), link_(banner.linkAddress)
    {
        setObjectName(QStringLiteral("bannerPage"));
        setAccessibleName(banner.title.value_or(QString()));
        setFocusPolicy(Qt::StrongFocus);
        reportAsButton(*this);
        if (link_)
            setCursor(Qt::PointingHandCursor);
        auto* box = new QVBoxLayout(this);
        box->setContentsMargins(kPageMargin, kPageMargin, kPageMargin, kPageMargin);
        image_ = new AppImage(cache, banner.image.value_or(QString()), std::nullopt, std::nullopt, BoxFit::cover, this,
                              clock);
        // Lets presses fall through the picture to this page, whose handlers tell drags from taps.
        image_->setAttribute(Qt::WA_TransparentForMouseEvents);
        box->addWidget(image_);
    }

    void tap() const { openBannerLink(link_); }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        QPainterPath rounded;
        rounded.addRoundedRect(QRectF(QPointF(0, 0), image_->size()), kImageRadius, kImageRadius);
        // The mask is cut for the picture's current size, so it has to be rebuilt at each resize.
        image_->setMask(QRegion(rounded.toFillPolygon().toPolygon()));
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        pressedAt_ = event->globalPosition();
        pager_.beginDrag(pagerX(event));
    }
    void mouseMoveEvent(QMouseEvent* event) override { pager_.dragTo(pagerX(event)); }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        pager_.endDrag(pagerX(event));
        // The Manhattan length adds both axes: 4 across and 3 down make 7, still a tap, while 5
        // and 3 make 8 and are a drag.
        if (pressedAt_ && (event->globalPosition() - *pressedAt_).manhattanLength() < kTapSlop)
            tap();
        pressedAt_.reset();
    }
    // Other keys go to the base class, which leaves them to the parent widgets; the dashboard's
    // refresh key depends on that.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)
            tap();
        else
            QWidget::keyPressEvent(event);
    }

private:
    // The pager is the fixed frame of a drag: an x local to this page would shift if the page
    // moved under the cursor.
    double pagerX(QMouseEvent* event) const { return pager_.mapFromGlobal(event->globalPosition()).x(); }

    PageView& pager_;
    std::optional<QString> link_;
    AppImage* image_ = nullptr;
    std::optional<QPointF> pressedAt_;
};

QWidget* centred(QWidget* child, QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(Spacing::noMargins);
    layout->addWidget(child, 0, Qt::AlignCenter);
    return holder;
}

} // namespace

// A known count of 0 cancels, and so does a failure, which is answered but leaves no count. No
// count and no answer yet means waiting, with the timer kept going.
BannerTick decideBannerTick(std::optional<int> remembered, double position, bool answered)
{
    if ((remembered && *remembered == 0) || (!remembered && answered))
        return banner_tick::cancel{};
    if (!remembered)
        return banner_tick::stay{};
    const int current = static_cast<int>(std::trunc(position));
    // With 3 banners, position 1.0 is below 2 and moves on to page 2, while position 2.0 wraps to
    // page 0. A lone banner is sent to page 0 again.
    if (current >= *remembered - 1)
        return banner_tick::animateTo{0};
    return banner_tick::animateTo{static_cast<int>(std::lround(position)) + 1};
}

BannerSlider::BannerSlider(std::shared_ptr<HomeController> controller, ServiceLocator& locator, WidgetClock& clock,
                           QWidget* parent)
    : QWidget(parent), controller_(std::move(controller)), locator_(locator), clock_(clock)
{
    setObjectName(QStringLiteral("bannerSlider"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Spacing::noMargins);
    column->setSpacing(Spacing::px8);

    auto* areaBox = new QWidget(this);
    // On a screen 432 wide this is 400 × 0.5624 = 224.96, rounded to 225.
    areaBox->setFixedHeight(static_cast<int>(std::lround((ScreenSize::width() - 32) * kHeightRatio)));
    area_ = new QStackedLayout(areaBox);
    loading_ = centred(new LoadingIndicator(30, 30), areaBox);
    retry_ = centred(new RetryButton([this] { controller_->add(home_event::getBanner{}); }), areaBox);
    retry_->setObjectName(QStringLiteral("bannerRetry"));
    pager_ = new PageView(clock_, areaBox);
    pager_->setObjectName(QStringLiteral("bannerPager"));
    auto* pagerBox = new QWidget(areaBox);
    auto* pagerRow = new QHBoxLayout(pagerBox);
    // The page takes 95 % of the width, centred.
    const int inset = static_cast<int>(std::lround(ScreenSize::width() * (1 - kViewportFraction) / 2));
    pagerRow->setContentsMargins(inset, Spacing::none, inset, Spacing::none);
    pagerRow->addWidget(pager_);
    area_->addWidget(pagerBox);
    area_->addWidget(loading_);
    area_->addWidget(retry_);
    column->addWidget(areaBox);

    dotsBox_ = new QWidget(this);
    dotsRow_ = new QHBoxLayout(dotsBox_);
    dotsRow_->setContentsMargins(Spacing::noMargins);
    dotsRow_->setSpacing(Spacing::none);
    column->addWidget(dotsBox_, 0, Qt::AlignHCenter);

    // The length travels with the index, so that showDots can work from the state alone. With no
    // banners remembered it is 0, which means an empty row.
    connect(pager_, &PageView::pageChanged, this, [this](int index) {
        controller_->add(home_event::pageChanged{index, remembered_ ? static_cast<int>(remembered_->size()) : 0});
    });
    // onState uses the views and the dots row, so the listener is added after they are built.
    controller_->listen(this, [this](const HomeState& state) { onState(state); });
}

BannerSlider::~BannerSlider() = default;

int BannerSlider::dotCount() const
{
    return static_cast<int>(dots_.size());
}

// Gives -1 when no dot is lit, as with an empty row.
int BannerSlider::activeDot() const
{
    for (std::size_t i = 0; i < dots_.size(); ++i) {
        if (dots_[i]->isActive())
            return static_cast<int>(i);
    }
    return -1;
}

void BannerSlider::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    shown_ = true;
    if (!shownOnce_) {
        shownOnce_ = true;
        // The timer starts before the answer is there: until then its ticks only arm the next one,
        // so the first turn may come at any later tick.
        startAdvancing();
        controller_->add(home_event::getBanner{});
        return;
    }
    if (!timer_ && hasBannersToAdvance())
        startAdvancing();
}

// Hidden with its tab or its minimised window: no timer wakes the event loop for it meanwhile.
void BannerSlider::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // While this is false, banners that arrive for a hidden slider fill the pager but don't start
    // the timer; showEvent does that later.
    shown_ = false;
    timer_.reset();
}

std::optional<int> BannerSlider::bannerCount() const
{
    return remembered_ ? std::optional<int>(static_cast<int>(remembered_->size())) : std::nullopt;
}

// Uses the tick's own rule, so that a restart on show and a stop at a tick can't disagree: true
// while waiting for the first answer, false after a failure or an empty list.
bool BannerSlider::hasBannersToAdvance() const
{
    return !std::holds_alternative<banner_tick::cancel>(
        decideBannerTick(bannerCount(), pager_->position(), bannersAnswered_));
}

void BannerSlider::onState(const HomeState& state)
{
    // Comes before the section check, so a page change redraws the dots whichever section its
    // state counts to.
    if (const auto* page = state.as<home_state::pageChangedState>()) {
        showDots(page->index, page->length);
        return;
    }
    if (sectionOf(state) != HomeStateStatus::banner)
        return;
    bannersAnswered_ = !state.is<home_state::loading>();
    // A reload keeps remembered_, so ticks go on with the old count while the loading view covers
    // the pager.
    if (state.is<home_state::loading>()) {
        area_->setCurrentWidget(loading_);
        return;
    }
    if (state.is<home_state::onError>()) {
        // Without a count, and with the answered flag set above, the next tick cancels and the
        // timer isn't armed again.
        remembered_.reset();
        area_->setCurrentWidget(retry_);
        return;
    }
    if (const BannerListEntity* banners = bannersOf(state))
        showBanners(*banners);
}

void BannerSlider::showBanners(const BannerListEntity& banners)
{
    // A missing list is remembered as an empty one, not as no answer, so the tick finds a count of
    // 0 and stops.
    remembered_ = banners.data ? std::vector<BannerEntity>(banners.data->begin(), banners.data->end())
                               : std::vector<BannerEntity>();
    // The builder gets its own copy, so the indexes it is called with fit the list they were
    // counted from, even after remembered_ has been reset or replaced.
    const std::vector<BannerEntity> shown = *remembered_;
    pager_->setPageBuilder(static_cast<int>(shown.size()), [this, shown](int index) {
        return buildBannerPage(shown[static_cast<std::size_t>(index)]);
    });
    pager_->jumpToPage(0);
    // Index 0 is the pager's box, the first widget added to the stacked layout.
    area_->setCurrentIndex(0);
    // A timer that stopped for want of banners starts again once banners arrive.
    if (shown_ && !timer_ && !remembered_->empty())
        startAdvancing();
}

QWidget* BannerSlider::buildBannerPage(const BannerEntity& banner)
{
    return new BannerPage(banner, *locator_.get<ImageCacheService>(), *pager_, clock_);
}

void BannerSlider::showDots(int index, int length)
{
    // Deleted at once, not later, so that old and new dots don't share the row; a deleted widget
    // also leaves its layout by itself.
    for (PageIndicator* dot : dots_)
        delete dot;
    dots_.clear();
    for (int i = 0; i < length; ++i) {
        auto* dot = new PageIndicator(i == index, kDotHeight, dotsBox_);
        dots_.push_back(dot);
        dotsRow_->addWidget(dot);
    }
}

void BannerSlider::startAdvancing()
{
    timer_ = clock_.startOneShot(kAdvanceInterval, [this] { advance(); });
}

void BannerSlider::advance()
{
    // Emptying timer_ first lets startAdvancing fill it without destroying the timer whose
    // callback is running. The timer of the tick before this one is destroyed here instead. On a
    // cancel timer_ stays null, and isAdvancing turns false.
    firing_ = std::move(timer_);
    const BannerTick tick = decideBannerTick(bannerCount(), pager_->position(), bannersAnswered_);
    if (std::holds_alternative<banner_tick::cancel>(tick))
        return;
    if (const auto* move = std::get_if<banner_tick::animateTo>(&tick))
        pager_->animateToPage(move->page, kAdvanceDuration, ClockAnimation::easeInOut());
    // The next 5000 ms count from the start of the movement, so a page stands still for about 4600
    // ms after its 400 ms turn.
    startAdvancing();
}

} // namespace zendor::home

#include "moc_banner_slider.cpp"
