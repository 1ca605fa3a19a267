/*
 * Carries the input of the receipt use case, a page number that starts at 1.
 */
#pragma once

#include "core/base/model/json_form.h"
#include "core/base/model/record.h"

namespace zendor::store {

struct GetReceiptParams {
    int page = 1;
    ZENDOR_RECORD(GetReceiptParams, page)
    ZENDOR_JSON_KEYS(GetReceiptParams, (page, "page"))
};

} // namespace zendor::store
