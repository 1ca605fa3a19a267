#pragma once

#include "core/base/json.h"
#include "core/network/data_state.h"
#include "features/auth/domain/verify_entity.h"

#include <QString>

#include <QCoro/QCoroTask>

namespace zendor::auth {

// Sign-in behind the connection gate. Throws DataFailed, with NoInternetException when
// offline (then nothing is sent).
class AuthRepository {
public:
    virtual ~AuthRepository() = default;

    virtual QCoro::Task<DataSuccess<Json>> login(QString mobile) = 0;
    virtual QCoro::Task<DataSuccess<VerifyEntity>> verify(Json body) = 0;
};

} // namespace zendor::auth
