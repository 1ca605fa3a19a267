#pragma once

#include "features/shell/presentation/section_tabs_page.h"

namespace zendor::shell {

// "مرور تست": the review setup and the user's subscriptions. Also the page of "/reviewPage".
class ReviewPage : public SectionTabsPage {
    Q_OBJECT
public:
    explicit ReviewPage(ServiceLocator& locator, WidgetClock& clock = WidgetClock::system(), QWidget* parent = nullptr);
};

// "آزمون": building an offline exam and the user's online exams.
class ExamTabsPage : public SectionTabsPage {
    Q_OBJECT
public:
    explicit ExamTabsPage(ServiceLocator& locator, WidgetClock& clock = WidgetClock::system(),
                          QWidget* parent = nullptr);
};

// "نتایج آزمون": the saved offline results and the online results.
class ExamResultsTabsPage : public SectionTabsPage {
    Q_OBJECT
public:
    explicit ExamResultsTabsPage(ServiceLocator& locator, WidgetClock& clock = WidgetClock::system(),
                                 QWidget* parent = nullptr);
};

} // namespace zendor::shell
