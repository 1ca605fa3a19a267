#pragma once

#include "core/network/data_state.h"
#include "features/catalogue/domain/package_entity.h"

#include <QCoro/QCoroTask>

namespace zendor {

// The results of the user's online exams behind the connection gate; every failure is thrown
// as DataFailed.
class OnlineExamResultRepository {
public:
    virtual ~OnlineExamResultRepository() = default;

    // The package an exam question came from, price in whole toman.
    virtual QCoro::Task<DataSuccess<PackagePtr>> getExamQuizPackageResult(qint64 categoryId, qint64 examId,
                                                                          qint64 packageId) = 0;
};

} // namespace zendor
