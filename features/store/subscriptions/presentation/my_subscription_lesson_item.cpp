/*
 * Draws one row with a title, a test count and an optional arrow on a card that is painted by
 * hand. The caller decides both the arrow and the tap action.
 */
#include "features/store/subscriptions/presentation/my_subscription_lesson_item.h"

#include "core/widget/svg_icon.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"
#include "core/widget/theme/app_theme_provider.h"
#include "features/store/subscriptions/presentation/subscription_texts.h"

#include <QHBoxLayout>

namespace zendor::store {

MySubscriptionLessonItem::MySubscriptionLessonItem(const QString& title, const QString& countText,
                                                   std::function<void()> onTap, bool arrow, QWidget* parent)
    : TappableCard(std::move(onTap), parent), hasArrow_(arrow)
{
    setObjectName(QStringLiteral("mySubscriptionLessonItem"));
    setAccessibleName(title);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(Spacing::all(Spacing::px20));
    row->setSpacing(Spacing::px10);
    auto* titleLabel = new TextLabel(
        title, [](const AppTextStyles& s) { return s.px14; }, this);
    // Wrapping together with the stretch lets a long title use the free width and grow downwards,
    // leaving the count and the arrow their room.
    titleLabel->setWordWrap(true);
    row->addWidget(titleLabel, 1);
    // The suffix is added to whatever comes in, so an empty count leaves the suffix alone.
    count_ = new TextLabel(
        countText + subscription_texts::testSuffix, [](const AppTextStyles& s) { return boldTextStyle(s.px13); }, this);
    count_->setObjectName(QStringLiteral("lessonTestCount"));
    row->addWidget(count_);
    if (arrow) {
        auto* icon = new SvgIcon(
            QStringLiteral("assets/images/ic_arrow_forward.svg"), [](const AppColors& c) { return c.text; },
            QSize(15, 15), this);
        row->addWidget(icon, 0, Qt::AlignVCenter);
    }
}

// The colour is looked up at each paint and not stored, so a repaint after a theme change uses the
// new one.
void MySubscriptionLessonItem::paintEvent(QPaintEvent*)
{
    paintCard(appThemeOf(this).colors().surface);
}

} // namespace zendor::store

#include "moc_my_subscription_lesson_item.cpp"
