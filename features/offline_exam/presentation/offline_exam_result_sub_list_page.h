#pragma once

#include "core/base/guarded_task.h"
#include "features/offline_exam/presentation/offline_exam_result_list_controller.h"

#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace zendor {
class TextLabel;
} // namespace zendor

namespace zendor::offline_exam {

class OfflineExamResultListItem;

// "/offlineExamResultSubListPage" [results]: one major's saved results as cards, each opening
// its result page as saved. Deleting the last one closes this page with true.
class OfflineExamResultSubListPage : public QWidget {
    Q_OBJECT
public:
    explicit OfflineExamResultSubListPage(std::optional<SharedOfflineResults> results);

    std::vector<OfflineExamResultListItem*> items() const;
    TextLabel* title() const { return title_; }

private:
    void rebuild();
    GuardedTask<> openResult(int index);

    SharedOfflineResults results_;
    TextLabel* title_ = nullptr;
    QWidget* content_ = nullptr;
    QVBoxLayout* column_ = nullptr;
};

} // namespace zendor::offline_exam
