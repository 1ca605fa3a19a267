#pragma once

#include "core/base/widget_clock.h"
#include "features/online_exam/presentation/online_exam_result_list_controller.h"

#include <QWidget>

#include <memory>
#include <optional>

namespace zendor {
class PagedListView;
} // namespace zendor

namespace zendor::online_exam {

class ExamClock;
class ExamSearchActions;

// The user's online exam results. Standalone ("/onlineExamResultListPage"): app bar with
// search, on the logo background. Embedded (the results tab of the main shell): the list
// alone, never searching. A card opens "/onlineExamResultPage" with its exam's id.
class OnlineExamResultListPage : public QWidget {
    Q_OBJECT
public:
    OnlineExamResultListPage(std::shared_ptr<OnlineExamResultListController> controller, bool embedded,
                             const ExamClock& examClock, WidgetClock& clock = WidgetClock::system(),
                             QWidget* parent = nullptr);
    // The route's form: always standalone, whatever flag it is given.
    OnlineExamResultListPage(std::shared_ptr<OnlineExamResultListController> controller, std::optional<bool> routeFlag,
                             std::shared_ptr<ExamClock> examClock);

    [[nodiscard]] bool isEmbedded() const { return embedded_; }
    [[nodiscard]] PagedListView* list() const { return list_; }
    [[nodiscard]] ExamSearchActions* searchActions() const { return search_; }

    void openResult(qsizetype index);

private:
    QWidget* buildSearch(WidgetClock& clock);
    void onState(const OnlineExamResultListState& state);

    std::shared_ptr<OnlineExamResultListController> controller_;
    bool embedded_ = false;
    ExamSearchActions* search_ = nullptr;
    PagedListView* list_ = nullptr;
};

} // namespace zendor::online_exam
