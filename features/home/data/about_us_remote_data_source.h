/*
 * The boundary between the about repository and the network: the answer arrives decoded, but still
 * as the server's model.
 */
#pragma once

#include "core/network/base_response.h"
#include "features/home/data/about_us_model.h"

#include <QCoro/QCoroTask>

namespace zendor::home {

class AboutUsRemoteDataSource {
public:
    virtual ~AboutUsRemoteDataSource() = default;
    virtual QCoro::Task<BaseResponse<AboutUsModel>> getAboutUs() = 0;
};

} // namespace zendor::home
