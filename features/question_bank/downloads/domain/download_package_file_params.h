#pragma once

#include "core/network/request_options.h"

#include <QtGlobal>

namespace zendor::question_bank {

// Parameters of DownloadPackageUseCase: the package and who hears the progress texts ("37%").
struct DownloadPackageFileParams {
    qint64 packageId = 0;
    DownloadProgress onReceiveProgress{};
};

} // namespace zendor::question_bank
