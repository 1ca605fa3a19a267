/*
 * Lists the states the receipt screen can be in, as one union. The controller starts in initial
 * and emits loading at the start of each fetch, then onResponse or onError.
 */
#pragma once

#include "core/base/model/union.h"
#include "core/network/base_response.h"
#include "core/network/data_state.h"
#include "features/store/receipt/domain/receipt_entity.h"

namespace zendor::store {

namespace receipt_state {
struct initial {
    ZENDOR_CASE(ReceiptState, initial)
};
// Carries no data, so listeners that want the earlier rows must take them from the paging object.
struct loading {
    ZENDOR_CASE(ReceiptState, loading)
};
struct onResponse {
    DataSuccess<BaseResponse<ReceiptListEntity>> response;
    ZENDOR_CASE(ReceiptState, onResponse, response)
};
struct onError {
    DataFailed error;
    ZENDOR_CASE(ReceiptState, onError, error)
};
} // namespace receipt_state

using ReceiptState =
    model::Union<receipt_state::initial, receipt_state::loading, receipt_state::onResponse, receipt_state::onError>;

} // namespace zendor::store
