/*
 * Declares the package list request and its implementation over an ApiClient. One method serves
 * both the full list and a single course's list, chosen by whether a course id is given, and
 * PackagesRepositoryImpl calls it through the abstract type.
 */
#pragma once

#include "core/network/api_client.h"
#include "core/network/base_response.h"
#include "features/question_bank/api/data/packages_list_data.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace zendor::catalogue {

// The package list requests. Failures come as the AppException family.
class PackagesRemoteDataSource {
public:
    virtual ~PackagesRemoteDataSource() = default;

    // courseId none: every package; search only when present.
    virtual QCoro::Task<BaseResponse<question_bank::PackagesListModel>>
    getPackages(std::optional<qint64> courseId, int page, std::optional<QString> search) = 0;
};

class PackagesRemoteDataSourceImpl final : public PackagesRemoteDataSource {
public:
    static constexpr const char* allPackagesPath = "quiz/package";
    // Must keep its trailing slash, because the course id is appended straight after it.
    static constexpr const char* coursePackagesPath = "quiz/category/list/packs/";
    static constexpr const char* suggestedPackagesPath = "quiz/suggested-package";
    explicit PackagesRemoteDataSourceImpl(std::shared_ptr<ApiClient> client);

    QCoro::Task<BaseResponse<question_bank::PackagesListModel>> getPackages(std::optional<qint64> courseId, int page,
                                                                            std::optional<QString> search) override;

private:
    // Held by shared pointer, so the client lives at least as long as this data source.
    std::shared_ptr<ApiClient> client_;
};

} // namespace zendor::catalogue
