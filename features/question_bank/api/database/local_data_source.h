#pragma once

#include "features/question_bank/api/database/category_row.h"
#include "features/question_bank/api/database/package_row.h"
#include "features/question_bank/api/database/question_row.h"
#include "features/question_bank/api/domain/question_package_entity.h"
#include "features/question_bank/api/domain/review_data.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>
#include <vector>

namespace zendor::question_bank {

// Questions the user adds take ids from here upward, above every server id, so a
// later download never overwrites them and they sort after a package's own questions.
inline constexpr qint64 userQuestionIdStart = qint64(1) << 40;

// A question with its place in its package.
struct NumberedQuestion {
    TestItemData row{};
    qint64 numberInPackage = 1; // 1-based
    qint64 packageQuestionCount = 1; // 1 for a question without package
};

// The one way into the question database for the question bank and the offline
// exams. Every operation fails with the database's error; nothing is retried.
class LocalDataSource {
public:
    virtual ~LocalDataSource() = default;

    virtual QCoro::Task<std::vector<TestCategoryData>> getAllCategories() = 0;
    virtual QCoro::Task<std::vector<TestPackageData>> getAllPackages() = 0;
    virtual QCoro::Task<std::vector<TestPackageData>> getPackagesByCategory(qint64 catId) = 0;
    virtual QCoro::Task<std::optional<TestPackageData>> getPackageById(qint64 id) = 0;
    virtual QCoro::Task<bool> isPackageDownloaded(qint64 id) = 0;
    virtual QCoro::Task<std::optional<TestPackageEntity>> getPackageEntityById(qint64 id) = 0;

    // The package's category chain (root first) and the package row, together.
    virtual QCoro::Task<void> saveCategoriesAndPackage(TestPackageEntity entity) = 0;
    // The rows' package loses its stored questions and gets `rows`, as one transaction.
    // Throws std::out_of_range for no rows and std::invalid_argument when the first row
    // names no package, another row names a different one or a row takes a user-question
    // id, and UnreadableQuestionsException when a row's content is not a question-content
    // object (toQuestionEntity could not read it), all before anything is written.
    virtual QCoro::Task<void> replacePackageQuestions(std::vector<TestItemData> rows) = 0;
    // A downloaded package in one transaction: its category chain root first, its row,
    // then its questions in place of the stored ones. Checks as replacePackageQuestions
    // does, and also throws std::invalid_argument when the rows belong to another package,
    // all before anything is written; a later failure leaves the database as it was.
    virtual QCoro::Task<void> installPackage(TestPackageEntity entity, std::vector<TestItemData> rows) = 0;

    virtual QCoro::Task<std::optional<TestItemData>> getQuestionById(qint64 id) = 0;
    // The question with its 1-based place among its package's questions (1 when absent). These
    // three read the one question by key and the package's index, never the package's rows.
    virtual QCoro::Task<std::optional<NumberedQuestion>> getNumberedQuestion(qint64 id) = 0;
    // In the package of question `id`, the question at place min(number, count).
    // Throws std::invalid_argument for a number below 1.
    virtual QCoro::Task<std::optional<NumberedQuestion>> getQuestionByNumber(qint64 id, qint64 number) = 0;
    // The id of the package's last question in table order; none for an empty package.
    virtual QCoro::Task<std::optional<qint64>> getLastQuestionIdOfPackage(qint64 packageId) = 0;
    // Inserts the row as a new question of its package under the next user-question
    // id and gives that id. Throws std::invalid_argument when the row names no package.
    virtual QCoro::Task<qint64> addQuestion(TestItemData row) = 0;
    // Overwrites every column, nulls included; true when the question existed.
    virtual QCoro::Task<bool> replaceQuestion(TestItemData row) = 0;
    virtual QCoro::Task<qint64> deleteQuestionsOfPackage(qint64 packageId) = 0;
    // Fails while the package still has questions.
    virtual QCoro::Task<qint64> deletePackage(qint64 id) = 0;
    // The package's questions and its row, as one transaction; its categories stay.
    virtual QCoro::Task<void> deletePackageLocally(qint64 packageId) = 0;

    // The package's questions in table order; with a non-empty query, those whose
    // text or an option's text contains it.
    virtual QCoro::Task<std::vector<TestItemData>> getPackageQuestions(qint64 packageId, bool favoritesOnly = false,
                                                                       std::optional<QString> query = {}) = 0;
    // The questions of every package of the course, package after package.
    virtual QCoro::Task<std::vector<TestItemData>> getCourseQuestions(qint64 courseId, bool favoritesOnly = false,
                                                                      std::optional<QString> query = {}) = 0;
    // The two reads above handing each question to `take` on the database's thread as it is
    // read, so a long package never lies in memory as rows.
    virtual QCoro::Task<void> readPackageQuestions(qint64 packageId, bool favoritesOnly, std::optional<QString> query,
                                                   std::function<void(TestItemData)> take) = 0;
    virtual QCoro::Task<void> readCourseQuestions(qint64 courseId, bool favoritesOnly, std::optional<QString> query,
                                                  std::function<void(TestItemData)> take) = 0;
    // The ids of the package's questions (of every package of the course, package after
    // package) whose text or an option's text contains `query`, as the searches above find
    // them, in their order; no question is read. An id may name a question no longer there.
    virtual QCoro::Task<std::vector<qint64>> searchPackageQuestionIds(qint64 packageId, QString query) = 0;
    virtual QCoro::Task<std::vector<qint64>> searchCourseQuestionIds(qint64 courseId, QString query) = 0;
    virtual QCoro::Task<void> setQuestionFavorite(qint64 id, std::optional<bool> favorite) = 0;
    // The stored values of the picture columns (the two picture paths and the six contents'
    // JSON) that contain `fragment`, as they are: what names a picture of a folder of that name.
    virtual QCoro::Task<std::vector<QString>> getPictureReferences(QString fragment) = 0;

    virtual QCoro::Task<ReviewData> loadReviewData() = 0;
};

} // namespace zendor::question_bank
