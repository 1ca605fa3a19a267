#pragma once

#include "core/network/base_response.h"
#include "core/network/data_state.h"
#include "features/question_bank/api/domain/package_entity.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace zendor::catalogue {

// Pages of packages behind the connection gate; every failure is thrown as DataFailed.
class PackagesRepository {
public:
    virtual ~PackagesRepository() = default;

    // courseId none: every package.
    virtual QCoro::Task<DataSuccess<BaseResponse<question_bank::PackagesListEntity>>>
    getPackages(std::optional<qint64> courseId, int page, std::optional<QString> query) = 0;
};

} // namespace zendor::catalogue
