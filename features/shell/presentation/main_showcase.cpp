/*
 * Describes the first-run tour as data and turns it into overlay steps. mainShowcaseSteps pairs
 * texts and icons with the controls it is given, and startMainShowcase converts each entry into a
 * target, a placement and a function that builds its card. The overlay controls the sequence: the
 * buttons on a card only call its previous, next and dismiss slots. Cards use fixed white and
 * black colours instead of the theme's palette.
 */
#include "features/shell/presentation/main_showcase.h"

#include "core/widget/asset_picture.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"

#include <QBoxLayout>
#include <QPushButton>

namespace zendor::shell {
namespace {

constexpr int kIconSize = 80;
constexpr int kPartSpacing = 20;

const QString kSkip = QStringLiteral("بیخیال");
const QString kNext = QStringLiteral("بعدی");
const QString kUnderstood = QStringLiteral("متوجه شدم");
const QString kPrevious = QStringLiteral("قبلی");

// The outlined look marks the secondary actions, skip and previous, and the filled look marks the
// one that moves forward. Both styles change on focus, since a style sheet that sets its own
// border and background leaves keyboard users no other clear sign.
QPushButton* cardButton(const QString& text, bool outlined, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setAccessibleName(text);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(outlined ? QStringLiteral("QPushButton { color: white; background: transparent;"
                                                    " border: 1px solid white; border-radius: 8px; padding: 6px 16px; }"
                                                    "QPushButton:focus { border-width: 2px; }")
                                   : QStringLiteral("QPushButton { color: black; background: white;"
                                                    " border: none; border-radius: 8px; padding: 6px 16px; }"
                                                    "QPushButton:focus { background: #E0F7F7; }"));
    return button;
}

// Fixes the colour to white whatever the palette passed to the picker, and wraps the text, because
// the step descriptions are far longer than one line.
TextLabel* whiteText(const QString& text, TextLabel::StylePicker style, QWidget* parent)
{
    auto* label = new TextLabel(text, std::move(style), parent);
    label->setColor([](const AppColors&) { return QColor(Qt::white); });
    label->setWordWrap(true);
    return label;
}

// Lays out one card from top to bottom: icon and skip button, title, description, then the forward
// and back buttons. The overlay is the receiver of all the connections, so the card holds no state
// about the tour's progress.
QWidget* buildCard(const ShowcaseStep& step, ShowcaseOverlay& overlay)
{
    // Created without a parent, so the caller that receives the card must take ownership;
    // everything placed inside it is owned by the card.
    auto* card = new QWidget;
    // The step key makes the name distinct, for example "showcaseCard_menu".
    card->setObjectName(QStringLiteral("showcaseCard_") + step.key);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(Spacing::noMargins);
    column->setSpacing(kPartSpacing);

    auto* top = new QHBoxLayout;
    top->addWidget(new AssetPicture(step.icon, AssetPicture::Fit::contain, QSize(kIconSize, kIconSize), card));
    // The stretch pushes the skip button to the far end of the row, away from the icon.
    top->addStretch();
    QPushButton* skip = cardButton(kSkip, true, card);
    top->addWidget(skip, 0, Qt::AlignTop);
    column->addLayout(top);

    column->addWidget(whiteText(
        step.title, [](const AppTextStyles& s) { return boldTextStyle(s.px16); }, card));
    TextLabel* description = whiteText(
        step.description, [](const AppTextStyles& s) { return s.px14; }, card);
    // Qt's justified plain text overruns the label in right to left; lines keep their start.
    description->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    column->addWidget(description);

    auto* bottom = new QHBoxLayout;
    // On the last step only the label differs. The click still calls next, which ends the tour
    // when no step follows.
    QPushButton* next = cardButton(step.isLast ? kUnderstood : kNext, false, card);
    next->setObjectName(QStringLiteral("showcaseNext"));
    next->setDefault(true);
    bottom->addWidget(next);
    // The first step leaves showPrevious false, as there is nothing to go back to, and so gets no
    // such button.
    if (step.showPrevious) {
        QPushButton* previous = cardButton(kPrevious, true, card);
        previous->setObjectName(QStringLiteral("showcasePrevious"));
        QObject::connect(previous, &QPushButton::clicked, &overlay, &ShowcaseOverlay::previous);
        bottom->addWidget(previous);
    }
    bottom->addStretch();
    column->addLayout(bottom);

    skip->setObjectName(QStringLiteral("showcaseSkip"));
    QObject::connect(skip, &QPushButton::clicked, &overlay, &ShowcaseOverlay::dismiss);
    QObject::connect(next, &QPushButton::clicked, &overlay, &ShowcaseOverlay::next);
    // Focus given to the card lands on the forward button, so the tour can be followed from the
    // keyboard.
    card->setFocusProxy(next);
    return card;
}

} // namespace

// The order of the list is the playing order. Targets are stored as plain pointers and not owned,
// so the controls must outlive the steps. The tabIcons positions follow the bottom bar: 0 home, 1
// review, 2 exam, 3 result.
std::vector<ShowcaseStep> mainShowcaseSteps(const MainShowcaseTargets& targets, int screenWidth)
{
    // Integer division drops the remainder: a width of 400 gives a shift of 26, and a width below
    // 15 gives none.
    const int shift = screenWidth / 15;
    // The four tab icons sit in the bar at the bottom of the page, so their cards go above them.
    // The menu step sets no placement and leaves the choice to the overlay.
    const auto above = ShowcaseOverlay::CardPlacement::above;
    return {
        {.key = QStringLiteral("menu"),
         .icon = QStringLiteral("assets/images/ic_menushowcase.svg"),
         .title = QStringLiteral("نمایش منوی ساید بار"),
         .description = QStringLiteral(
             "از این بخش می توانید به صورت آنلاین، به جستجوی رشته و درس مورد نظر خود پرداخته و آن را خریداری کنید و "
             "همچنین به اطلاعات موجودی حساب خود دسترسی داشته باشید. تنظیمات فونت و نمایش تصاویر از دیگر امکانات این "
             "بخش می باشد"),
         .child = targets.menuButton},
        {.key = QStringLiteral("home"),
         .icon = QStringLiteral("assets/images/ic_home_on.svg"),
         .title = QStringLiteral("خانه"),
         .description =
             QStringLiteral("در اینجا شما می توانید آزمون آنلاین، اشتراک و بسته ها را مشاهده، جستجو و خریداری نمایید"),
         .child = targets.tabIcons[0],
         .showPrevious = true,
         .tooltipPosition = above},
        {.key = QStringLiteral("review"),
         .icon = QStringLiteral("assets/images/ic_review_on.svg"),
         .title = QStringLiteral("مرور تست"),
         .description =
             QStringLiteral("مرور تست به شما امکان انتخاب رشته، درس و بسته تستی مورد نظر را برای مرور ترتیبی، "
                            "تصادفی یا تست های برگزیده، فراهم می نماید"),
         .child = targets.tabIcons[1],
         .showPrevious = true,
         .tooltipPosition = above},
        {.key = QStringLiteral("exam"),
         .icon = QStringLiteral("assets/images/ic_exam_on.svg"),
         .title = QStringLiteral("آزمون"),
         .description =
             QStringLiteral("جهت ایجاد آزمون بصورت آفلاین با امکان تعیین زمان، نمره منفی و ضریب دروس از رشته "
                            "ها و درس های خود، وارد این بخش شوید"),
         .child = targets.tabIcons[2],
         .showPrevious = true,
         .tooltipPosition = above,
         .cardOffset = shift},
        {.key = QStringLiteral("result"),
         .icon = QStringLiteral("assets/images/ic_result_on.svg"),
         .title = QStringLiteral("نتایج آزمون"),
         .description =
             QStringLiteral("برای مشاهده نتایج ذخیره شده آزمون های آفلاین که شرکت کرده اید، و مشاهده پاسخ نامه "
                            "خود وارد این بخش شوید"),
         .child = targets.tabIcons[3],
         .isLast = true,
         .showPrevious = true,
         .tooltipPosition = above,
         .cardOffset = shift},
    };
}

// Translates the steps in order, filling unset options with the overlay's automatic placement and
// an offset of 0, and returns the overlay so that the caller can watch for its closing.
ShowcaseOverlay* startMainShowcase(QWidget* context, const std::vector<ShowcaseStep>& steps)
{
    std::vector<ShowcaseOverlay::Step> overlaySteps;
    for (const ShowcaseStep& step : steps) {
        // The function captures a copy of the step, because it may run after this call returns.
        // MainPage passes a temporary vector that is destroyed at the end of its statement, so a
        // reference would then dangle.
        overlaySteps.push_back({.target = step.child,
                                .card = [step](ShowcaseOverlay& overlay) { return buildCard(step, overlay); },
                                .placement = step.tooltipPosition.value_or(ShowcaseOverlay::CardPlacement::automatic),
                                .cardOffset = step.cardOffset.value_or(0)});
    }
    return ShowcaseOverlay::start(context, std::move(overlaySteps));
}

} // namespace zendor::shell
