#pragma once

#include "core/base/json.h"
#include "core/network/data_state.h"
#include "features/auth/data/verify_model.h"

#include <QString>

#include <QCoro/QCoroTask>

namespace zendor::auth {

// The sign-in requests. Failures come as the AppException family.
class AuthRemoteDataSource {
public:
    virtual ~AuthRemoteDataSource() = default;

    // Asks the server to send a code to mobile ("98…"); gives the answer body as it is.
    virtual QCoro::Task<DataSuccess<Json>> login(QString mobile) = 0;
    // Sends the verify body; gives the decoded answer.
    virtual QCoro::Task<DataSuccess<VerifyModel>> verify(Json body) = 0;
};

} // namespace zendor::auth
