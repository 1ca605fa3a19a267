#pragma once

// The online exam chain as the application wires it (data source, repository, use cases,
// holders, the cart and profile services they call) against a loopback HTTPS server.

#include "features/online_exam/data/online_exam_remote_data_source_impl.h"
#include "features/online_exam/data/online_exam_repository_impl.h"
#include "features/online_exam/presentation/my_online_exam_list_controller.h"
#include "features/online_exam/presentation/online_exam_list_controller.h"
#include "features/profile/data/profile_remote_data_source_impl.h"
#include "features/profile/data/profile_repository_impl.h"
#include "features/store/api/domain/cart_service.h"
#include "features/store/cart/data/cart_remote_data_source_impl.h"
#include "features/store/cart/data/cart_repository_impl.h"
#include "tests/support/first_screens_fixture.h"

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
    void SetUp() override
    {
        FirstScreensFixture::SetUp();
        dataSource = std::make_unique<online_exam::OnlineExamRemoteDataSourceImpl>(locator);
        repository = std::make_unique<online_exam::OnlineExamRepositoryImpl>(*networkInfo, *dataSource);
        getOnlineExams = std::make_unique<online_exam::GetOnlineExamsUseCase>(*repository);
        getMyOnlineExams = std::make_unique<online_exam::GetMyOnlineExamsUseCase>(*repository);
        getExamTests = std::make_unique<online_exam::GetOnlineExamTestsUseCase>(*repository);
        cartDataSource = std::make_unique<CartRemoteDataSourceImpl>(locator);
        cartRepository = std::make_unique<CartRepositoryImpl>(*networkInfo, *cartDataSource);
        addToCart = std::make_unique<AddToCartUseCase>(*cartRepository);
        deleteCartItem = std::make_unique<DeleteCartItemUseCase>(*cartRepository);
        getCart = std::make_unique<GetCartUseCase>(*cartRepository);
        locator.registerFactory<CartService>(
            [this](ServiceLocator&) { return std::make_shared<CartService>(*addToCart, *deleteCartItem, *getCart); });
    }

    std::shared_ptr<online_exam::MyOnlineExamListController> makeMyExams()
    {
        return std::make_shared<online_exam::MyOnlineExamListController>(*getMyOnlineExams, *getExamTests, examClock,
                                                                         clock);
    }

    std::shared_ptr<online_exam::OnlineExamListController> makeStore()
    {
        auto controller = std::make_shared<online_exam::OnlineExamListController>(*getOnlineExams, examClock, locator);
        controller->listen(controller.get(), [this](const online_exam::OnlineExamListState& state) {
            storeStatuses.push_back(state.status);
        });
        return controller;
    }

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
    std::unique_ptr<online_exam::OnlineExamRemoteDataSourceImpl> dataSource;
    std::unique_ptr<online_exam::OnlineExamRepositoryImpl> repository;
    std::unique_ptr<online_exam::GetOnlineExamsUseCase> getOnlineExams;
    std::unique_ptr<online_exam::GetMyOnlineExamsUseCase> getMyOnlineExams;
    std::unique_ptr<online_exam::GetOnlineExamTestsUseCase> getExamTests;
    std::unique_ptr<CartRemoteDataSourceImpl> cartDataSource;
    std::unique_ptr<CartRepositoryImpl> cartRepository;
    std::unique_ptr<AddToCartUseCase> addToCart;
    std::unique_ptr<DeleteCartItemUseCase> deleteCartItem;
    std::unique_ptr<GetCartUseCase> getCart;
    std::vector<online_exam::OnlineExamListStateStatus> storeStatuses;
};

} // namespace zendor::test
