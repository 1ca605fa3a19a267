/*
 * Builds the introduction: a swipeable pager with a layer of controls above it. Buttons, arrow
 * keys and drags all act on the pager, and its pageChanged signal is what updates the index, the
 * dots and the fading buttons. Leaving, by either text button, replaces this page with the login
 * route.
 */
#include "features/home/presentation/intro_page.h"

#include "core/app/navigation/app_navigator.h"
#include "core/base/app_settings.h"
#include "core/widget/icon_button.h"
#include "core/widget/page_indicator.h"
#include "core/widget/page_view.h"
#include "core/widget/tap_area.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"
#include "core/widget/theme/app_theme_provider.h"
#include "features/home/api/routes.h"
#include "features/home/presentation/intro_slide.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace zendor::home {
namespace {

// Turns the logic_error that reading the settings may throw into an empty string, so the page can
// still be built.
QString installedWebSite()
{
    try {
        return AppSettings::installed().webSite;
    } catch (const std::logic_error&) {
        return QString();
    }
}

// A white text button of the intro bar.
TapArea* whiteTextButton(const QString& text, std::function<void()> onTap, QWidget* parent)
{
    auto* button = new TapArea(std::move(onTap), parent);
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(Spacing::px12, Spacing::px8, Spacing::px12, Spacing::px8);
    auto* label = new TextLabel(
        text, [](const AppTextStyles& s) { return s.px14; }, button);
    label->setColor([](const AppColors&) { return QColor(Qt::white); });
    row->addWidget(label);
    return button;
}

} // namespace

IntroPage::IntroPage(QString webSite, WidgetClock& clock, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("introPage"));
    setFocusPolicy(Qt::StrongFocus);
    // An address given by the caller wins; the installed settings are only the fallback.
    if (webSite.isEmpty())
        webSite = installedWebSite();

    auto* layers = new QStackedLayout(this);
    // StackAll keeps both layers visible at once; the default mode would show only the current
    // one.
    layers->setStackingMode(QStackedLayout::StackAll);
    layers->setContentsMargins(Spacing::noMargins);

    auto* controls = new QWidget(this);
    controls->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    auto* column = new QVBoxLayout(controls);
    column->setContentsMargins(Spacing::noMargins);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(Spacing::px8, Spacing::px8, Spacing::px8, Spacing::none);
    top->addStretch(1);
    skip_ = whiteTextButton(
        QStringLiteral("رد کردن"), [this] { enter(); }, controls);
    skip_->setObjectName(QStringLiteral("introSkip"));
    top->addWidget(skip_);
    column->addLayout(top);
    column->addStretch(1);

    auto* bar = new QWidget(controls);
    bar->setFixedHeight(kBarHeight);
    auto* barGrid = new QGridLayout(bar);
    barGrid->setContentsMargins(Spacing::px12, Spacing::none, Spacing::px12, Spacing::none);
    auto* dotsBox = new QWidget(bar);
    auto* dotsRow = new QHBoxLayout(dotsBox);
    dotsRow->setContentsMargins(Spacing::noMargins);
    dotsRow->setSpacing(Spacing::none);

    pager_ = new PageView(clock, this);
    // The theme's colours are read once here, when the slides are made.
    const std::vector<IntroSlide> slides = introSlides(appThemeOf(this).colors(), webSite);
    for (const IntroSlide& slide : slides) {
        pager_->addPage(new IntroSlideView(slide, pager_));
        // dots_ is still empty for the first slide only, so exactly that dot starts active. Pages
        // and dots grow in the same loop, which keeps dot i matched to page i.
        auto* dot = new PageIndicator(dots_.empty(), 8, dotsBox);
        dots_.push_back(dot);
        dotsRow->addWidget(dot);
    }
    barGrid->addWidget(dotsBox, 0, 0, Qt::AlignCenter);

    auto* arrow = new IconButton(
        QStringLiteral("assets/images/ic_arrow_forward.svg"), [](const AppColors&) { return QColor(Qt::white); },
        QSize(24, 24), bar);
    arrow->setObjectName(QStringLiteral("introNext"));
    arrow->setToolTip(QStringLiteral("بعدی"));
    connect(arrow, &QAbstractButton::clicked, this, [this] { next(); });
    next_ = arrow;
    enter_ = whiteTextButton(
        QStringLiteral("ورود به برنامه"), [this] { enter(); }, bar);
    enter_->setObjectName(QStringLiteral("introEnter"));
    // The dots, the arrow and the enter button share one grid cell. The dots stay centred whatever
    // the widths of the other two, which overlap at the trailing edge and take turns through their
    // fades.
    barGrid->addWidget(next_, 0, 0, Qt::AlignTrailing | Qt::AlignVCenter);
    barGrid->addWidget(enter_, 0, 0, Qt::AlignTrailing | Qt::AlignVCenter);
    column->addWidget(bar);

    layers->addWidget(controls);
    layers->addWidget(pager_);
    controls->raise();
    // The controls layer passes presses on its empty space to the page (swipes).
    controls->setAttribute(Qt::WA_NoSystemBackground);
    // The starting values suit the first of several pages: arrow shown, enter button hidden. From
    // then on updateControls() switches them.
    nextFade_ = std::make_unique<OpacityFade>(*next_, true, kFadeDuration, clock);
    enterFade_ = std::make_unique<OpacityFade>(*enter_, false, kFadeDuration, clock);
    connect(pager_, &PageView::pageChanged, this, &IntroPage::onPageChanged);
}

// The fades go before the controls they fade.
IntroPage::~IntroPage() = default;

void IntroPage::showPage(int index)
{
    // Only starts the animation. currentIndex_ is left alone until the pager reports the change to
    // onPageChanged(), so buttons, keys and swipes share one path.
    pager_->animateToPage(index, kPageAnimation, ClockAnimation::easeInOut());
}

void IntroPage::onPageChanged(int index)
{
    currentIndex_ = index;
    // Visits every dot, so the previous one is switched off without having to be remembered.
    for (int i = 0; i < pageCount(); ++i)
        dots_[static_cast<std::size_t>(i)]->setActive(i == index);
    updateControls();
}

void IntroPage::next()
{
    // Counts from the last page the pager reported, not from the target of an animation under way.
    showPage(currentIndex_ + 1);
}

void IntroPage::enter()
{
    // Without a navigator around the page the tap has no effect.
    if (AppNavigator* navigator = AppNavigator::of(this))
        navigator->pushReplacementNamed(routes::login);
}

void IntroPage::updateControls()
{
    // With three pages, index 2 is the last: the arrow fades out and the enter button in. Going
    // back to index 1 reverses both.
    const bool last = currentIndex_ == pageCount() - 1;
    nextFade_->setShown(!last);
    enterFade_->setShown(last);
}

void IntroPage::mousePressEvent(QMouseEvent* event)
{
    // The three mouse handlers pass on a drag as begin, move and end. The x positions are the
    // page's own, which match the pager's because the layout fills the page without margins.
    pager_->beginDrag(event->position().x());
}

void IntroPage::mouseMoveEvent(QMouseEvent* event)
{
    pager_->dragTo(event->position().x());
}

void IntroPage::mouseReleaseEvent(QMouseEvent* event)
{
    pager_->endDrag(event->position().x());
}

void IntroPage::keyPressEvent(QKeyEvent* event)
{
    // Arrows follow the reading direction. From index 1, Left asks for page 2 in a right-to-left
    // layout and for page 0 otherwise.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    if (event->key() == Qt::Key_Left)
        showPage(currentIndex_ + (rtl ? 1 : -1));
    else if (event->key() == Qt::Key_Right)
        showPage(currentIndex_ + (rtl ? -1 : 1));
    else
        QWidget::keyPressEvent(event);
}

} // namespace zendor::home

#include "moc_intro_page.cpp"
