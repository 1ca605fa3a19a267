#pragma once

#include "features/store/subscriptions/presentation/subscription_controller.h"

#include <QWidget>

#include <memory>
#include <optional>

class QLineEdit;
class QVBoxLayout;

namespace zendor::store {

// "/mySubscriptionDetailPage": a subscription's lessons, or a lesson's packages (`id` is then the
// lesson's). The rows come with the route; the search filters them here, at every keystroke.
class MySubscriptionDetailPage : public QWidget {
    Q_OBJECT
public:
    MySubscriptionDetailPage(std::shared_ptr<SubscriptionController> controller, const QString& title,
                             const MySubscriptionDetailRows& rows, std::optional<qint64> id, ServiceLocator& locator,
                             QWidget* parent = nullptr);

    [[nodiscard]] QLineEdit* searchField() const { return searchField_; }
    // The rows shown, in order.
    [[nodiscard]] QList<QWidget*> shownRows() const;

    void openLesson(const MySubscriptionLessonEntity& lesson);
    void openPackage(const MySubscriptionPackageEntity& package);

private:
    void showRows(const MySubscriptionDetailRows& rows);
    QWidget* lessonRow(const MySubscriptionLessonEntity& lesson);
    QWidget* packageRow(const MySubscriptionPackageEntity& package);

    std::shared_ptr<SubscriptionController> controller_;
    MySubscriptionDetailRows rows_;
    std::optional<qint64> id_;
    ServiceLocator& locator_;
    QLineEdit* searchField_;
    QWidget* rowsHolder_ = nullptr;
    QVBoxLayout* rowsLayout_ = nullptr;
};

} // namespace zendor::store
