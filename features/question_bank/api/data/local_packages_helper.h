#pragma once

#include "features/question_bank/api/domain/packed_question.h"
#include "features/question_bank/api/domain/question_entity.h"
#include "features/question_bank/api/domain/review_data.h"

#include <QCoro/QCoroTask>

#include <optional>
#include <vector>

namespace zendor::question_bank {

class LocalDataSource;

// What pages and controllers ask of the downloaded packages, as entities: the database's rows
// are read into them here. Every operation fails with the database's error.
class LocalPackagesHelper {
public:
    explicit LocalPackagesHelper(LocalDataSource& localDataSource) : localDataSource_(localDataSource) {}

    QCoro::Task<bool> isPackageDownloaded(qint64 packageId);
    // Throws RowFormatError for a stored question whose contents cannot be read.
    QCoro::Task<std::optional<TestItemEntity>> getStoredQuestion(qint64 id);
    QCoro::Task<void> setQuestionFavorite(qint64 id, bool favorite);
    // The package's questions and its row; its categories stay.
    QCoro::Task<void> deletePackage(qint64 packageId);
    QCoro::Task<ReviewData> loadReviewData();

    // The package's questions in table order; with a non-empty query, those whose text or an
    // option's text contains it. A question whose contents cannot be read is logged and left out.
    QCoro::Task<std::vector<PackedQuestion>> getPackageQuestions(qint64 packageId, bool favoritesOnly,
                                                                 std::optional<QString> query);
    // The questions of every package of the course, package after package; read as above.
    QCoro::Task<std::vector<PackedQuestion>> getCourseQuestions(qint64 courseId, bool favoritesOnly,
                                                                std::optional<QString> query);

    // The ids of the package's (the course's) questions that contain the query, in the order
    // the two reads above give them; a list already read is searched by these.
    QCoro::Task<std::vector<qint64>> findPackageQuestionIds(qint64 packageId, QString query);
    QCoro::Task<std::vector<qint64>> findCourseQuestionIds(qint64 courseId, QString query);

private:
    LocalDataSource& localDataSource_;
};

} // namespace zendor::question_bank
