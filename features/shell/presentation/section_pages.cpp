/*
 * Supplies three ready-made two-tab sections by passing fixed layouts to SectionTabsPage. Each
 * constructor calls its layout function once, and the base class builds the tabs, bodies and
 * background from the result. The subclasses add just an object name, so a change to tabs, widths
 * or pictures belongs in the layout functions.
 */
#include "features/shell/presentation/section_pages.h"

#include "features/offline_exam/api/routes.h"
#include "features/online_exam/api/routes.h"
#include "features/question_bank/api/routes.h"
#include "features/store/api/subscriptions_routes.h"

namespace zendor::shell {
namespace {

SectionLayout reviewLayout()
{
    // The order of the tabs is also their index: the first entry is tab 0. An alignment of 1.0
    // puts the picture's lower edge on the page's.
    return {.tabs = {SectionTab{QStringLiteral("مرور تست"), routes::reviewSetupBody},
                     SectionTab{QStringLiteral("اشتراک های من"), routes::mySubscriptionsBody}},
            .tabBarWidth = 200,
            .backgroundPicture = QStringLiteral("assets/images/ic_background_review.png"),
            .backgroundAlignment = 1.0};
}

SectionLayout examLayout()
{
    // An alignment of 0.85 leaves (0.85 + 1) / 2 = 92.5% of the spare height above the picture.
    return {.tabs = {SectionTab{QStringLiteral("آزمون آفلاین"), routes::offlineExamBody},
                     SectionTab{QStringLiteral("آزمون آنلاین"), routes::myOnlineExamListBody}},
            .tabBarWidth = 200,
            .backgroundPicture = QStringLiteral("assets/images/ic_background_exam.png"),
            .backgroundAlignment = 0.85};
}

SectionLayout resultsLayout()
{
    // These labels are longer than those of the other sections, and the bar is 230 wide instead of
    // 200.
    return {.tabs = {SectionTab{QStringLiteral("آزمون های آفلاین"), routes::offlineExamResultListBody},
                     SectionTab{QStringLiteral("آزمون های آنلاین"), routes::onlineExamResultListBody}},
            .tabBarWidth = 230,
            .backgroundPicture = QStringLiteral("assets/images/ic_background_result.png"),
            .backgroundAlignment = 0.85};
}

} // namespace

ReviewPage::ReviewPage(ServiceLocator& locator, WidgetClock& clock, QWidget* parent)
    : SectionTabsPage(reviewLayout(), locator, clock, parent)
{
    setObjectName(QStringLiteral("reviewPage"));
}

ExamTabsPage::ExamTabsPage(ServiceLocator& locator, WidgetClock& clock, QWidget* parent)
    : SectionTabsPage(examLayout(), locator, clock, parent)
{
    setObjectName(QStringLiteral("examTabsPage"));
}

ExamResultsTabsPage::ExamResultsTabsPage(ServiceLocator& locator, WidgetClock& clock, QWidget* parent)
    : SectionTabsPage(resultsLayout(), locator, clock, parent)
{
    setObjectName(QStringLiteral("examResultsTabsPage"));
}

} // namespace zendor::shell

#include "moc_section_pages.cpp"
