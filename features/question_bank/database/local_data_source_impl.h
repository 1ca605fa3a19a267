/*
 * Puts the three table accessors and the database they work on behind one asynchronous interface.
 * Calls return tasks, so a result or a failure reaches the caller when the task is awaited. Reads
 * of many questions come in two shapes, gathered into a vector or handed one at a time to a
 * callback. The accessors also have static forms that take a connection, which is what lets a
 * write over several tables share one transaction.
 */
#pragma once

#include "features/question_bank/api/database/local_data_source.h"
#include "features/question_bank/database/category_dao.h"
#include "features/question_bank/database/package_dao.h"
#include "features/question_bank/database/question_dao.h"

namespace zendor::question_bank {

// LocalDataSource over the three accessors. Writes of more than one statement
// run as one transaction on the database, so a failure leaves it as it was.
class LocalDataSourceImpl final : public LocalDataSource {
public:
    // The accessors and the database are kept by reference and not owned, so all four must outlive
    // this object.
    LocalDataSourceImpl(TestCategoryDao& categories, TestPackageDao& packages, TestItemDao& questions,
                        AppDatabase& database);

    QCoro::Task<std::vector<TestCategoryData>> getAllCategories() override;
    QCoro::Task<std::vector<TestPackageData>> getAllPackages() override;
    QCoro::Task<std::vector<TestPackageData>> getPackagesByCategory(qint64 catId) override;
    QCoro::Task<std::optional<TestPackageData>> getPackageById(qint64 id) override;
    QCoro::Task<bool> isPackageDownloaded(qint64 id) override;
    QCoro::Task<std::optional<TestPackageEntity>> getPackageEntityById(qint64 id) override;

    QCoro::Task<void> saveCategoriesAndPackage(TestPackageEntity entity) override;
    // No package id is passed, so the package concerned can be known only from the rows
    // themselves; an empty list names none.
    QCoro::Task<void> replacePackageQuestions(std::vector<TestItemData> rows) override;
    QCoro::Task<void> installPackage(TestPackageEntity entity, std::vector<TestItemData> rows) override;

    QCoro::Task<std::optional<TestItemData>> getQuestionById(qint64 id) override;
    QCoro::Task<std::optional<NumberedQuestion>> getNumberedQuestion(qint64 id) override;
    QCoro::Task<std::optional<NumberedQuestion>> getQuestionByNumber(qint64 id, qint64 number) override;
    QCoro::Task<std::optional<qint64>> getLastQuestionIdOfPackage(qint64 packageId) override;
    QCoro::Task<qint64> addQuestion(TestItemData row) override;
    QCoro::Task<bool> replaceQuestion(TestItemData row) override;
    // Questions have to go before their package: TestPackageDao's delete fails with a foreign key
    // error while test_item rows still refer to the package.
    QCoro::Task<qint64> deleteQuestionsOfPackage(qint64 packageId) override;
    QCoro::Task<qint64> deletePackage(qint64 id) override;
    QCoro::Task<void> deletePackageLocally(qint64 packageId) override;

    // An empty optional means no query was given, which is distinct from a query that is an empty
    // string.
    QCoro::Task<std::vector<TestItemData>> getPackageQuestions(qint64 packageId, bool favoritesOnly,
                                                               std::optional<QString> query) override;
    QCoro::Task<std::vector<TestItemData>> getCourseQuestions(qint64 courseId, bool favoritesOnly,
                                                              std::optional<QString> query) override;
    // The task itself carries no rows; they leave through `take`, so a large package need not be
    // held in memory as one vector.
    QCoro::Task<void> readPackageQuestions(qint64 packageId, bool favoritesOnly, std::optional<QString> query,
                                           std::function<void(TestItemData)> take) override;
    QCoro::Task<void> readCourseQuestions(qint64 courseId, bool favoritesOnly, std::optional<QString> query,
                                          std::function<void(TestItemData)> take) override;
    QCoro::Task<std::vector<qint64>> searchPackageQuestionIds(qint64 packageId, QString query) override;
    QCoro::Task<std::vector<qint64>> searchCourseQuestionIds(qint64 courseId, QString query) override;
    // An empty value is a third state beside true and false; TestItemDao stores it as NULL.
    QCoro::Task<void> setQuestionFavorite(qint64 id, std::optional<bool> favorite) override;
    QCoro::Task<std::vector<QString>> getPictureReferences(QString fragment) override;

    QCoro::Task<ReviewData> loadReviewData() override;

private:
    QCoro::Task<std::vector<TestItemData>> getQuestionsOfPackage(qint64 packageId, bool favoritesOnly,
                                                                 std::optional<QString> query);

    TestCategoryDao& categories_;
    TestPackageDao& packages_;
    TestItemDao& questions_;
    AppDatabase& database_;
};

} // namespace zendor::question_bank
