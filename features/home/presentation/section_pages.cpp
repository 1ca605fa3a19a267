/*
 * Defines the review, exam and results sections as pages with two tabs each. Every page hands its
 * base, SectionTabsPage, a SectionLayout that names the tabs, their body functions and the
 * background picture. A body function gets a SectionBodyContext and builds the tab's page from it:
 * the controller comes from the scope, shared services from the locator, and the clock is passed
 * on where the page takes one. The three pages differ only in layout and object name.
 */
#include "features/home/presentation/section_pages.h"

#include "core/app/navigation/route_scope.h"
#include "core/storage/app_preferences.h"
#include "core/widget/app_util.h"
#include "features/offline_exam/presentation/offline_exam_controller.h"
#include "features/offline_exam/presentation/offline_exam_page.h"
#include "features/offline_exam/presentation/offline_exam_result_list_controller.h"
#include "features/offline_exam/presentation/offline_exam_result_list_page.h"
#include "features/online_exam/domain/exam_clock.h"
#include "features/online_exam/presentation/my_online_exam_list_controller.h"
#include "features/online_exam/presentation/my_online_exam_list_page.h"
#include "features/online_exam/presentation/online_exam_result_list_page.h"
#include "features/question_bank/review/presentation/review_setup_page.h"
#include "features/store/subscriptions/presentation/my_subscription_page.h"

namespace zendor::home {
namespace {

// The services go in by field name; the clock goes in as a pointer, so the context's clock must
// outlive the page.
QWidget* reviewSetupBody(const SectionBodyContext& context)
{
    return new ReviewSetupPage(context.scope.holder<ReviewController>(),
                               {.appUtil = context.locator.get<AppUtil>(),
                                .preferences = context.locator.get<AppPreferences>(),
                                .clock = &context.clock});
}

// Hands over the whole locator, so a change to what the subscription page takes from it does not
// show here.
QWidget* mySubscriptionsBody(const SectionBodyContext& context)
{
    return new MySubscriptionPage(context.scope.holder<SubscriptionController>(), true, context.clock, context.locator);
}

QWidget* offlineExamBody(const SectionBodyContext& context)
{
    return new OfflineExamPage(context.scope.holder<OfflineExamController>(), context.locator.get<AppUtil>(),
                               context.clock);
}

QWidget* onlineExamBody(const SectionBodyContext& context)
{
    return new online_exam::MyOnlineExamListPage(
        context.scope.holder<online_exam::MyOnlineExamListController>(), true,
        {context.locator.get<AppUtil>(), context.locator.get<AppPreferences>()}, context.clock);
}

QWidget* offlineResultsBody(const SectionBodyContext& context)
{
    return new OfflineExamResultListPage(context.scope.holder<OfflineExamResultListController>());
}

// The exam clock is dereferenced here, while the other bodies pass on what the locator returns.
// ExamClock and the widget clock are separate arguments and cannot stand in for each other.
QWidget* onlineExamResultsBody(const SectionBodyContext& context)
{
    return new OnlineExamResultListPage(context.scope.holder<OnlineExamResultListController>(), true,
                                        *context.locator.get<online_exam::ExamClock>(), context.clock);
}

// The tabs hold addresses of body functions, not widgets, so making a layout builds no page and
// needs no context. Label and function sit in one SectionTab, so reordering the tabs keeps each
// label with its body.
SectionLayout reviewLayout()
{
    return {.tabs = {SectionTab{QStringLiteral("مرور تست"), &reviewSetupBody},
                     SectionTab{QStringLiteral("اشتراک های من"), &mySubscriptionsBody}},
            .tabBarWidth = 200,
            .backgroundPicture = QStringLiteral("assets/images/ic_background_review.png"),
            .backgroundAlignment = 1.0};
}

SectionLayout examLayout()
{
    return {.tabs = {SectionTab{QStringLiteral("آزمون آفلاین"), &offlineExamBody},
                     SectionTab{QStringLiteral("آزمون آنلاین"), &onlineExamBody}},
            .tabBarWidth = 200,
            .backgroundPicture = QStringLiteral("assets/images/ic_background_exam.png"),
            .backgroundAlignment = 0.85};
}

// The labels here are longer than those of the exam section, and the tab bar is 230 wide instead
// of 200.
SectionLayout resultsLayout()
{
    return {.tabs = {SectionTab{QStringLiteral("آزمون های آفلاین"), &offlineResultsBody},
                     SectionTab{QStringLiteral("آزمون های آنلاین"), &onlineExamResultsBody}},
            .tabBarWidth = 230,
            .backgroundPicture = QStringLiteral("assets/images/ic_background_result.png"),
            .backgroundAlignment = 0.85};
}

} // namespace

// The layout is a temporary made for the base constructor, which has finished by the time the
// object name is set.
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

} // namespace zendor::home

#include "moc_section_pages.cpp"
