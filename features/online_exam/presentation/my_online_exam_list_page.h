#pragma once

#include "core/base/widget_clock.h"
#include "features/online_exam/presentation/my_online_exam_list_controller.h"

#include <QWidget>

#include <memory>
#include <optional>

namespace zendor {
class AppPreferences;
class AppUtil;
class PagedListView;
struct PagedListHolder;
} // namespace zendor

namespace zendor::online_exam {

class ExamSearchActions;
class ProfileIncompleteBanner;

// The user's exams. Standalone ("/myOnlineExamListPage"): app bar with search, on the logo
// background. Embedded (the exams tab of the main shell): the banner and the list alone.
class MyOnlineExamListPage : public QWidget {
    Q_OBJECT
public:
    struct Services {
        std::shared_ptr<AppUtil> appUtil;
        std::shared_ptr<AppPreferences> preferences;
    };

    MyOnlineExamListPage(std::shared_ptr<MyOnlineExamListController> controller, bool embedded, Services services,
                         WidgetClock& clock = WidgetClock::system(), QWidget* parent = nullptr);
    // The route's form: always standalone, whatever flag it is given.
    MyOnlineExamListPage(std::shared_ptr<MyOnlineExamListController> controller, std::optional<bool> routeFlag,
                         std::shared_ptr<AppUtil> appUtil, std::shared_ptr<AppPreferences> preferences);

    [[nodiscard]] bool isEmbedded() const { return embedded_; }
    [[nodiscard]] PagedListView* list() const { return list_; }
    [[nodiscard]] ExamSearchActions* searchActions() const { return search_; }
    [[nodiscard]] ProfileIncompleteBanner* banner() const { return banner_; }

    void openMyExam(const OnlineExam& exam);

private:
    PagedListHolder buildBanner(QWidget* body);
    QWidget* buildSearch();
    void onState(const MyOnlineExamListState& state);

    std::shared_ptr<MyOnlineExamListController> controller_;
    bool embedded_ = false;
    Services services_;
    WidgetClock& clock_;
    ExamSearchActions* search_ = nullptr;
    ProfileIncompleteBanner* banner_ = nullptr;
    PagedListView* list_ = nullptr;
};

} // namespace zendor::online_exam
