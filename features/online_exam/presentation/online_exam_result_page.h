#pragma once

#include "core/base/service_locator.h"
#include "features/online_exam/presentation/online_exam_result_controller.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QScrollArea;

namespace zendor {
class AppPreferences;
class AppUtil;
class IconButton;
} // namespace zendor

namespace zendor::online_exam {

// "/onlineExamResultPage" (exam id): the exam's details and, when the user took part, the
// standing, totals and one card per lesson; shares a summary and opens the answer sheet.
class OnlineExamResultPage : public QWidget {
    Q_OBJECT
public:
    struct Services {
        std::shared_ptr<AppUtil> appUtil;
        std::shared_ptr<AppPreferences> preferences;

        static Services from(ServiceLocator& locator);
    };

    OnlineExamResultPage(std::shared_ptr<OnlineExamResultController> controller, qint64 examId, Services services);

    [[nodiscard]] IconButton* shareButton() const { return share_; }
    // The body shown now: loading, retry or the result's column.
    [[nodiscard]] QWidget* body() const;

    void share();
    void openAnswerSheet();

private:
    void onState(const OnlineExamResultState& state);
    void showBody(QWidget* body);
    QWidget* buildResult(const std::optional<OnlineExamResultEntity>& result);
    void reload();

    std::shared_ptr<OnlineExamResultController> controller_;
    qint64 examId_;
    Services services_;
    IconButton* share_ = nullptr;
    QScrollArea* scroll_ = nullptr;
};

} // namespace zendor::online_exam
