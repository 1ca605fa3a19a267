#pragma once

#include "core/widget/app_util.h"
#include "features/question_bank/api/presentation/question_pager.h"
#include "features/question_bank/subscription_viewer/presentation/subscription_review_test_package_page.h"

#include "tests/core_services/test_helpers.h"
#include "tests/downloads/download_fixture.h"
#include "tests/question_viewer/viewer_fixture.h"

#include <QFileInfo>

#include <memory>
#include <vector>

namespace zendor::test {

inline constexpr qint64 kPackageId = 601;
inline constexpr qint64 kLessonId = 100;

// The questions of a package as the server sends them: ids 1 … count, the options' ids 11 … 14
// for question 1 (and so on), option 2 correct.
inline QByteArray questionsBody(int count)
{
    return packageBody(kPackageId, 1, count);
}

// The viewer over the download stack as the question bank's module wires it: a loopback HTTPS
// server, a question database and preferences in temporary folders, and a locator holding what
// the controller and page look up.
class SubscriptionViewerFixture : public ViewerFixture {
protected:
    SubscriptionViewerFixture()
    {
        downloads.locator.registerInstance<AppPreferences>(preferences);
        downloads.locator.registerInstance<ImageCacheService>(
            std::shared_ptr<ImageCacheService>(&images, [](ImageCacheService*) {}));
    }

    ~SubscriptionViewerFixture() override
    {
        window_.reset();
        controller_.reset();
    }

    static QString detailPath() { return DownloadFixture::path(kPackageId); }
    int requestCount() const { return downloads.server.requestCount(detailPath()); }

    std::shared_ptr<question_bank::SubscriptionReviewTestPackageController> makeController()
    {
        auto controller = std::make_shared<question_bank::SubscriptionReviewTestPackageController>(downloads.locator);
        controller->listen(&recorderContext, [this](const question_bank::SubscriptionReviewTestPackageState& s) {
            received.push_back(s);
        });
        return controller;
    }

    // A page opened as its route opens it, laid out in the window.
    question_bank::SubscriptionReviewTestPackagePage*
    open(std::optional<QString> title = QStringLiteral("حد و پیوستگی"))
    {
        delete page_;
        controller_ = makeController();
        page_ = new question_bank::SubscriptionReviewTestPackagePage(controller_, std::move(title), kPackageId,
                                                                     kLessonId, downloads.locator, clock);
        page_->setParent(&window());
        page_->setGeometry(window().rect());
        page_->show();
        return page_;
    }

    bool waitFor(question_bank::SubscriptionReviewTestPackageStatus status)
    {
        return eventually([&] { return !received.empty() && received.back().status == status; });
    }

    // The question view on show.
    question_bank::QuestionView* currentView() const
    {
        QWidget* live = page_->pager()->pageView()->livePage(page_->pager()->currentPage());
        return live ? (live->inherits("zendor::question_bank::QuestionView")
                           ? static_cast<question_bank::QuestionView*>(live)
                           : live->findChild<question_bank::QuestionView*>())
                    : nullptr;
    }

    std::vector<question_bank::SubscriptionReviewTestPackageStatus> statuses() const
    {
        std::vector<question_bank::SubscriptionReviewTestPackageStatus> result;
        for (const auto& state : received)
            result.push_back(state.status);
        return result;
    }

    DownloadFixture downloads;
    QObject recorderContext;
    std::vector<question_bank::SubscriptionReviewTestPackageState> received;
    std::shared_ptr<question_bank::SubscriptionReviewTestPackageController> controller_;
    question_bank::SubscriptionReviewTestPackagePage* page_ = nullptr;
};

} // namespace zendor::test
