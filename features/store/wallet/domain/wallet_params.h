#pragma once

#include "core/base/model/record.h"

#include <QString>

#include <QtGlobal>

namespace zendor::store {

struct ChargeWalletParams {
    // Whole toman; the request converts it to the API's unit.
    qint64 amount = 0;
    ZENDOR_RECORD(ChargeWalletParams, amount)
};

struct GiftChargeWalletParams {
    QString code;
    ZENDOR_RECORD(GiftChargeWalletParams, code)
};

} // namespace zendor::store
