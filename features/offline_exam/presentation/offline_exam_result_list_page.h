#pragma once

#include "features/offline_exam/presentation/offline_exam_result_list_controller.h"

#include <QWidget>

#include <memory>

class QStackedLayout;
class QVBoxLayout;

namespace zendor {
class PackageListItem;
} // namespace zendor

namespace zendor::offline_exam {

// The results tab's offline list: one card per major with saved results, each opening that
// major's results. The cards follow the controller, which follows the store.
class OfflineExamResultListPage : public QWidget {
    Q_OBJECT
public:
    inline static const QString kEmptyText = QStringLiteral("محتوایی برای نمایش موجود نیست");

    explicit OfflineExamResultListPage(std::shared_ptr<OfflineExamResultListController> controller,
                                       QWidget* parent = nullptr);

    std::vector<PackageListItem*> cards() const;
    bool showsEmptyText() const;

private:
    void sync(const OfflineExamResultListState& state);
    void openGroup(const OfflineExamResultGroup& group);

    std::shared_ptr<OfflineExamResultListController> controller_;
    QStackedLayout* stack_ = nullptr;
    QWidget* empty_ = nullptr;
    QWidget* listArea_ = nullptr;
    QVBoxLayout* list_ = nullptr;
};

} // namespace zendor::offline_exam
