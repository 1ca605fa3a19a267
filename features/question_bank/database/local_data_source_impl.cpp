/*
 * Answers the question bank's local storage requests, either by passing them to the table DAOs or
 * by composing the DAOs' static forms into one database job. Writes that touch several tables run
 * in one transaction, so they take effect together or not at all. Question lists to store go
 * through replacedPackageId before their transaction is requested. Course requests first look up
 * the packages of the course and then go through them in that order.
 */
#include "features/question_bank/database/local_data_source_impl.h"

#include "features/question_bank/api/data/question_conversions.h"
#include "features/question_bank/database/category_chain.h"
#include "features/question_bank/database/database_exception.h"
#include "features/question_bank/database/database_log.h"
#include "features/question_bank/database/package_lookups.h"
#include "features/question_bank/database/question_companion.h"
#include "features/question_bank/database/question_search_index.h"
#include "features/question_bank/database/review_grouping.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace zendor::question_bank {

namespace {

// Checked before anything is written: the one package whose questions are replaced. Every
// row must name it, since only that package loses its stored questions.
qint64 replacedPackageId(const std::vector<TestItemData>& rows)
{
    if (rows.empty())
        throw std::out_of_range("No questions to store for the package");
    // The first row sets the package; the loop compares the optionals, so a later row without a
    // package is refused as well.
    const std::optional<qint64> packageId = rows.front().quizPackage;
    if (!packageId)
        throw std::invalid_argument("The first question names no package");
    for (const TestItemData& row : rows) {
        if (row.quizPackage != packageId)
            throw std::invalid_argument("The questions to store belong to more than one package");
        // addQuestion hands out ids from userQuestionIdStart upwards, so a downloaded row there
        // could clash with a question the user added.
        if (row.id && *row.id >= userQuestionIdStart)
            throw std::invalid_argument("A downloaded question takes the user-question id " + std::to_string(*row.id));
    }
    // A package stored with rows the players cannot read would open empty.
    const auto readable = [](const TestItemData& row) { return isReadableQuestionRow(row); };
    const auto firstUnreadable = std::find_if_not(rows.begin(), rows.end(), readable);
    if (firstUnreadable != rows.end()) {
        // The rows before the first unreadable one all passed, so counting from there gives the
        // total for the whole list.
        const qint64 unreadable =
            std::count_if(firstUnreadable, rows.end(), [&](const TestItemData& row) { return !readable(row); });
        qCWarning(lcDatabase) << "Refusing to store package" << *packageId << ":" << unreadable
                              << "questions cannot be read, the first" << firstUnreadable->id.value_or(-1);
        throw UnreadableQuestionsException(unreadable);
    }
    return *packageId;
}

// The package row an installation writes for the entity.
TestPackageData packageRowOf(const TestPackageEntity& entity)
{
    // A category without an id leaves catId empty, the same as no category at all.
    return {
        .id = entity.id,
        .catId = entity.category ? entity.category->id : std::nullopt,
        .title = entity.title,
        .price = entity.price,
    };
}

// Steps shared by the single operations and the whole installation, each on the connection
// of a transaction already running.
void writeCategoriesAndPackage(SqliteConnection& connection, const std::vector<TestCategoryData>& categories,
                               const TestPackageData& package)
{
    // Both writes rely on the caller's transaction, so that a failure undoes them together.
    Q_ASSERT(connection.inTransaction());
    // Categories go first, as the package row names one of them in catId.
    TestCategoryDao::upsertCategories(connection, categories);
    TestPackageDao::upsertPackage(connection, package);
}

void writePackageQuestions(SqliteConnection& connection, qint64 packageId, const std::vector<TestItemData>& rows)
{
    Q_ASSERT(connection.inTransaction());
    // Upserting alone would leave stored questions that the new list no longer has: with 1, 2, 3
    // stored and 1, 2 arriving, question 3 would stay.
    TestItemDao::deleteQuestionsOfPackage(connection, packageId);
    TestItemDao::upsertQuestions(connection, rows);
}

} // namespace

LocalDataSourceImpl::LocalDataSourceImpl(TestCategoryDao& categories, TestPackageDao& packages, TestItemDao& questions,
                                         AppDatabase& database)
    : categories_(categories), packages_(packages), questions_(questions), database_(database)
{
}

QCoro::Task<std::vector<TestCategoryData>> LocalDataSourceImpl::getAllCategories()
{
    return categories_.getAllCategories();
}

QCoro::Task<std::vector<TestPackageData>> LocalDataSourceImpl::getAllPackages()
{
    return packages_.getAllPackages();
}

QCoro::Task<std::vector<TestPackageData>> LocalDataSourceImpl::getPackagesByCategory(qint64 catId)
{
    return packages_.getPackagesByCategory(catId);
}

QCoro::Task<std::optional<TestPackageData>> LocalDataSourceImpl::getPackageById(qint64 id)
{
    return packages_.getPackageById(id);
}

QCoro::Task<bool> LocalDataSourceImpl::isPackageDownloaded(qint64 id)
{
    // The qualified name reaches the free function; unqualified, the lookup would stop at this
    // member.
    return question_bank::isPackageDownloaded(packages_, id);
}

QCoro::Task<std::optional<TestPackageEntity>> LocalDataSourceImpl::getPackageEntityById(qint64 id)
{
    // Qualified for the same reason as in isPackageDownloaded.
    return question_bank::getPackageEntityById(packages_, id);
}

QCoro::Task<void> LocalDataSourceImpl::saveCategoriesAndPackage(TestPackageEntity entity)
{
    // Both captures are computed from the entity here, before the job is queued, so the database
    // thread works on plain rows and doesn't follow the category chain.
    return database_.transaction([categories = categoryRowsRootFirst(entity.category.get()),
                                  package = packageRowOf(entity)](SqliteConnection& connection) {
        writeCategoriesAndPackage(connection, categories, package);
    });
}

QCoro::Task<void> LocalDataSourceImpl::replacePackageQuestions(std::vector<TestItemData> rows)
{
    // Runs before the transaction is requested, so a refused list changes nothing stored; it must
    // also come before rows is moved away.
    const qint64 packageId = replacedPackageId(rows);
    auto replacement = database_.transaction([packageId, rows = std::move(rows)](SqliteConnection& connection) {
        writePackageQuestions(connection, packageId, rows);
    });
    co_await std::move(replacement);
}

QCoro::Task<void> LocalDataSourceImpl::installPackage(TestPackageEntity entity, std::vector<TestItemData> rows)
{
    const qint64 packageId = replacedPackageId(rows);
    // Without this check an entity 7 with rows of package 8 would write package row 7 and replace
    // the questions of package 8.
    if (packageId != entity.id)
        throw std::invalid_argument("A downloaded question belongs to another package than the one installed");
    // One transaction covers categories, package row and questions, so a failure part way leaves
    // the earlier installation in place.
    auto installation = database_.transaction([categories = categoryRowsRootFirst(entity.category.get()),
                                               package = packageRowOf(entity), packageId,
                                               rows = std::move(rows)](SqliteConnection& connection) {
        writeCategoriesAndPackage(connection, categories, package);
        writePackageQuestions(connection, packageId, rows);
    });
    co_await std::move(installation);
}

QCoro::Task<std::optional<TestItemData>> LocalDataSourceImpl::getQuestionById(qint64 id)
{
    return questions_.getQuestionRowById(id);
}

QCoro::Task<std::optional<NumberedQuestion>> LocalDataSourceImpl::getNumberedQuestion(qint64 id)
{
    // Row and place are read in one job; as database jobs run one at a time, none can change the
    // package between the two reads.
    return database_.run([id](SqliteConnection& connection) -> std::optional<NumberedQuestion> {
        auto row = TestItemDao::getQuestionRowById(connection, id);
        if (!row)
            return std::nullopt;
        // Outside a package there is no place to count, so the number fields keep their defaults.
        if (!row->quizPackage)
            return NumberedQuestion{.row = std::move(*row)};
        const auto place = TestItemDao::placeInPackage(connection, *row->quizPackage, id);
        Q_ASSERT(place); // the row was just read from that package
        // In a build without asserts, a missing place falls back to question 1 of 1.
        return NumberedQuestion{.row = std::move(*row),
                                .numberInPackage = place ? place->number : 1,
                                .packageQuestionCount = place ? place->count : 1};
    });
}

QCoro::Task<std::optional<NumberedQuestion>> LocalDataSourceImpl::getQuestionByNumber(qint64 id, qint64 number)
{
    // Too small a number is an error, while too large a one is brought down to the last question
    // below.
    if (number < 1)
        throw std::invalid_argument("A question number starts at 1, not " + std::to_string(number));
    auto lookup = database_.run([id, number](SqliteConnection& connection) -> std::optional<NumberedQuestion> {
        // This row tells which package to look in, and it is the fallback if no question is found
        // at the place.
        auto row = TestItemDao::getQuestionRowById(connection, id);
        if (!row)
            return std::nullopt;
        if (!row->quizPackage)
            return NumberedQuestion{.row = std::move(*row), .numberInPackage = number};
        // The package holds at least the row itself.
        const qint64 count = std::max<qint64>(1, TestItemDao::countQuestionsOfPackage(connection, *row->quizPackage));
        // With 20 questions, number 25 gives place 20, and the result reports 20 rather than the
        // number asked for.
        const qint64 place = std::min(number, count);
        auto atPlace = TestItemDao::questionOfPackageAt(connection, *row->quizPackage, place);
        return NumberedQuestion{
            .row = std::move(atPlace ? *atPlace : *row), .numberInPackage = place, .packageQuestionCount = count};
    });
    co_return co_await std::move(lookup);
}

QCoro::Task<std::optional<qint64>> LocalDataSourceImpl::getLastQuestionIdOfPackage(qint64 packageId)
{
    return database_.run([packageId](SqliteConnection& connection) {
        return TestItemDao::lastQuestionIdOfPackage(connection, packageId);
    });
}

QCoro::Task<qint64> LocalDataSourceImpl::addQuestion(TestItemData row)
{
    if (!row.quizPackage)
        throw std::invalid_argument("A new question needs its package");
    auto insertion = database_.transaction([row = std::move(row)](SqliteConnection& connection) {
        // Finding the highest id and inserting share a transaction, so two additions can't take
        // the same id. The first user question gets userQuestionIdStart itself; when the highest
        // is userQuestionIdStart + 4, the next gets userQuestionIdStart + 5.
        const auto highest = TestItemDao::highestQuestionIdFrom(connection, userQuestionIdStart);
        const qint64 id = highest ? *highest + 1 : userQuestionIdStart;
        return TestItemDao::insertQuestion(connection, copyCompanionWithId(toCompanion(row), id));
    });
    co_return co_await std::move(insertion);
}

QCoro::Task<bool> LocalDataSourceImpl::replaceQuestion(TestItemData row)
{
    return questions_.replaceQuestion(std::move(row));
}

QCoro::Task<qint64> LocalDataSourceImpl::deleteQuestionsOfPackage(qint64 packageId)
{
    return questions_.deleteQuestionsOfPackage(packageId);
}

QCoro::Task<qint64> LocalDataSourceImpl::deletePackage(qint64 id)
{
    return packages_.deletePackage(id);
}

QCoro::Task<void> LocalDataSourceImpl::deletePackageLocally(qint64 packageId)
{
    // Both deletions succeed or fail together, so a failure can't leave the package row behind
    // without its questions.
    return database_.transaction([packageId](SqliteConnection& connection) {
        TestItemDao::deleteQuestionsOfPackage(connection, packageId);
        TestPackageDao::deletePackage(connection, packageId);
    });
}

QCoro::Task<std::vector<TestItemData>> LocalDataSourceImpl::getPackageQuestions(qint64 packageId, bool favoritesOnly,
                                                                                std::optional<QString> query)
{
    return getQuestionsOfPackage(packageId, favoritesOnly, std::move(query));
}

QCoro::Task<std::vector<TestItemData>> LocalDataSourceImpl::getQuestionsOfPackage(qint64 packageId, bool favoritesOnly,
                                                                                  std::optional<QString> query)
{
    // An empty query means no search, so "" lists the package's questions as if none were given; a
    // single space is still a query.
    if (query && !query->isEmpty())
        return questions_.searchPackageQuestions(packageId, std::move(*query), favoritesOnly);
    return questions_.getQuestionsOfPackage(packageId, favoritesOnly);
}

QCoro::Task<std::vector<TestItemData>> LocalDataSourceImpl::getCourseQuestions(qint64 courseId, bool favoritesOnly,
                                                                               std::optional<QString> query)
{
    // Filled on the database's thread; read here only once the reading is over.
    const auto questions = std::make_shared<std::vector<TestItemData>>();
    // The callback is copied for each package, and the shared pointer lets all copies fill the
    // same list.
    auto reading = readCourseQuestions(courseId, favoritesOnly, std::move(query),
                                       [questions](TestItemData row) { questions->push_back(std::move(row)); });
    co_await std::move(reading);
    co_return std::move(*questions);
}

QCoro::Task<void> LocalDataSourceImpl::readPackageQuestions(qint64 packageId, bool favoritesOnly,
                                                            std::optional<QString> query,
                                                            std::function<void(TestItemData)> take)
{
    // Treats the query as getQuestionsOfPackage does, but hands the rows to `take` one at a time
    // instead of returning a list.
    if (query && !query->isEmpty())
        return questions_.readSearchedQuestions(packageId, std::move(*query), favoritesOnly, std::move(take));
    return questions_.readQuestionsOfPackage(packageId, favoritesOnly, std::move(take));
}

QCoro::Task<void> LocalDataSourceImpl::readCourseQuestions(qint64 courseId, bool favoritesOnly,
                                                           std::optional<QString> query,
                                                           std::function<void(TestItemData)> take)
{
    // The course id is used as a category id to select the packages.
    const auto packages = co_await packages_.getPackagesByCategory(courseId);
    for (const TestPackageData& package : packages) {
        // A stored package always has its id.
        Q_ASSERT(package.id);
        if (!package.id)
            continue;
        // query and take are copied, not moved, because the next package needs them again.
        // Awaiting here keeps the packages in order, and an exception from one ends the reading
        // before the next. Other database jobs may run between two packages.
        auto reading = readPackageQuestions(*package.id, favoritesOnly, query, take);
        co_await std::move(reading);
    }
}

QCoro::Task<std::vector<qint64>> LocalDataSourceImpl::searchPackageQuestionIds(qint64 packageId, QString query)
{
    return database_.run([packageId, query = std::move(query)](SqliteConnection& connection) {
        return searchedQuestionIds(connection, packageId, query);
    });
}

QCoro::Task<std::vector<qint64>> LocalDataSourceImpl::searchCourseQuestionIds(qint64 courseId, QString query)
{
    const auto packages = co_await packages_.getPackagesByCategory(courseId);
    std::vector<qint64> packageIds;
    for (const TestPackageData& package : packages) {
        if (package.id)
            packageIds.push_back(*package.id);
    }
    // After the package lookup all packages are searched in one job, unlike readCourseQuestions,
    // which reads them one after another in separate requests.
    auto search = database_.run([packageIds, query = std::move(query)](SqliteConnection& connection) {
        std::vector<qint64> ids;
        for (const qint64 packageId : packageIds) {
            const std::vector<qint64> found = searchedQuestionIds(connection, packageId, query);
            // Hits are appended in package order and not sorted: 31, 35 from one package and 12
            // from the next give 31, 35, 12.
            ids.insert(ids.end(), found.begin(), found.end());
        }
        return ids;
    });
    co_return co_await std::move(search);
}

QCoro::Task<void> LocalDataSourceImpl::setQuestionFavorite(qint64 id, std::optional<bool> favorite)
{
    return questions_.setQuestionFavorite(id, favorite);
}

QCoro::Task<std::vector<QString>> LocalDataSourceImpl::getPictureReferences(QString fragment)
{
    return database_.run([fragment = std::move(fragment)](SqliteConnection& connection) {
        return TestItemDao::pictureReferences(connection, fragment);
    });
}

QCoro::Task<ReviewData> LocalDataSourceImpl::loadReviewData()
{
    // Packages and categories are read by two separate requests, so a package installed between
    // them is missing from the result even if its categories were read.
    const auto packages = co_await packages_.getAllPackages();
    const auto categories = co_await categories_.getAllCategories();
    co_return groupReviewData(packages, categories);
}

} // namespace zendor::question_bank
