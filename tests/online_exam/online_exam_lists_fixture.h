#pragma once

// The online exam chain as its module wires it (data source, repository, use cases, holders,
// the cart and profile services they call) against a loopback HTTPS server. The holders that
// read a clock are made here over the module's use cases, with the test's clocks.

#include "features/online_exam/api/online_exam_module.h"
#include "features/online_exam/data/pending_online_exam_answers.h"
#include "features/online_exam/domain/online_exam_repository.h"
#include "features/online_exam/presentation/my_online_exam_list_controller.h"
#include "features/online_exam/presentation/online_exam_list_controller.h"
#include "features/online_exam/presentation/online_exam_start_controller.h"
#include "features/profile/api/profile_module.h"
#include "features/store/api/cart_module.h"
#include "tests/test_support/first_screens_fixture.h"

namespace zendor::test {

// The server's clock in the exam tests.
inline const QDateTime kServerNow = QDateTime::fromString(QStringLiteral("2030-05-01T10:00:00Z"), Qt::ISODate);

// An option of a question: its id and text.
inline question_bank::QuestionContent option(qint64 id, const char* text)
{
    return question_bank::QuestionContent{.id = id, .text = QString::fromUtf8(text)};
}

class OnlineExamListsFixture : public FirstScreensFixture {
protected:
    // The exams and what their pages reach: the cart, and the profile for the display name.
    static constexpr std::initializer_list<FeatureModule> kExamModules{
        &online_exam::registerServices, &store::cart::registerServices, &profile::registerServices};

    void SetUp() override
    {
        FirstScreensFixture::SetUp();
        wireFeatures(locator, coreServices(), kExamModules);
        repository = locator.get<online_exam::OnlineExamRepository>();
        submit = locator.get<online_exam::SubmitOnlineExamAnswersUseCase>();
        serverTime = locator.get<online_exam::GetServerTimeUseCase>();
        pending = locator.get<online_exam::PendingOnlineExamAnswers>();
    }

    // The same modules over the gate as it is now (offline after goOffline).
    WiredLocator examServicesNow() { return wiredLocator(kExamModules); }

    std::shared_ptr<online_exam::MyOnlineExamListController> makeMyExams()
    {
        return std::make_shared<online_exam::MyOnlineExamListController>(
            locator.getShared<online_exam::GetMyOnlineExamsUseCase>(),
            locator.getShared<online_exam::GetOnlineExamTestsUseCase>(),
            locator.getShared<online_exam::GetServerTimeUseCase>(), examClock, clock);
    }

    std::shared_ptr<online_exam::OnlineExamListController> makeStore()
    {
        auto controller = std::make_shared<online_exam::OnlineExamListController>(
            locator.getShared<online_exam::GetOnlineExamsUseCase>(), examClock, locator);
        controller->listen(controller.get(), [this](const online_exam::OnlineExamListState& state) {
            storeStatuses.push_back(state.status);
        });
        return controller;
    }

    // The exam page's holder, sending with `sending` (the module's over another gate) or the fixture's.
    std::shared_ptr<online_exam::OnlineExamStartController>
    makeStart(online_exam::SubmitOnlineExamAnswersUseCase& sending)
    {
        return std::make_shared<online_exam::OnlineExamStartController>(sending, *serverTime, examClock, *pending,
                                                                        clock);
    }
    std::shared_ptr<online_exam::OnlineExamStartController> makeStart() { return makeStart(*submit); }

    static QString listPath() { return api(QStringLiteral("exam/list")); }
    static QString myListPath() { return api(QStringLiteral("user-purchases/exam/list")); }
    static QString cartPath() { return api(QStringLiteral("financial/list")); }

    // Exams first..first+count-1.
    static QByteArray exams(int first, int count, const QString& endTime = QStringLiteral("2099-01-01T00:00:00Z"))
    {
        QByteArray list = "[";
        for (int id = first; id < first + count; ++id) {
            if (id != first)
                list += ',';
            list += QStringLiteral(R"({"id":%1,"owner":"آکادمی البرز","title":"آزمون %1","exam_type":"public",)"
                                   R"("start_time":"2024-01-01T08:00:00Z","end_time":"%2",)"
                                   R"("exam_price_per_participant":12,"is_purchased":false,)"
                                   R"("is_added_to_cart":false,"item_cart_id":null})")
                        .arg(id)
                        .arg(endTime)
                        .toUtf8();
        }
        return list + "]";
    }

    // A cart of `rows` package rows.
    void serveCart(int rows)
    {
        QByteArray list = "[";
        for (int id = 1; id <= rows; ++id) {
            if (id != 1)
                list += ',';
            list += QStringLiteral(R"({"id":%1,"item_id":%1,"item_type":"quiz_package","item_title":"بسته",)"
                                   R"("item_price":10,"item_description":null})")
                        .arg(id)
                        .toUtf8();
        }
        serveJson(cartPath(), R"({"data":{"item_list":)" + list + R"(],"total_amount":0,"order_id":1}})");
    }

    static std::vector<qint64> idsOf(const PagingController<online_exam::OnlineExam>& paging)
    {
        std::vector<qint64> ids;
        for (const online_exam::OnlineExam& exam : paging.itemList().value_or(std::vector<online_exam::OnlineExam>{}))
            ids.push_back(exam->id.value_or(-1));
        return ids;
    }

    // The device clock the exam clock reads; tests move it.
    QDateTime deviceNow = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch());
    online_exam::ExamClock examClock{[this] { return deviceNow; }};
    std::shared_ptr<online_exam::OnlineExamRepository> repository;
    std::shared_ptr<online_exam::SubmitOnlineExamAnswersUseCase> submit;
    std::shared_ptr<online_exam::GetServerTimeUseCase> serverTime;
    std::shared_ptr<online_exam::PendingOnlineExamAnswers> pending;
    std::vector<online_exam::OnlineExamListStateStatus> storeStatuses;
};

} // namespace zendor::test
