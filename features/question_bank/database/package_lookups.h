#pragma once

#include "features/question_bank/api/domain/question_package_entity.h"
#include "features/question_bank/database/package_dao.h"

namespace zendor::question_bank {

// The package entity of a stored row: its category carries only the id.
TestPackageEntity toTestPackageEntity(const TestPackageData& row);

QCoro::Task<bool> isPackageDownloaded(TestPackageDao& packages, qint64 packageId);
QCoro::Task<std::optional<TestPackageEntity>> getPackageEntityById(TestPackageDao& packages, qint64 packageId);

} // namespace zendor::question_bank
