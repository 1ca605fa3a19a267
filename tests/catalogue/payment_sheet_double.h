#pragma once

#include "features/store/api/presentation/payment_sheet.h"

#include <optional>

namespace zendor::test {

// What the page handed the payment sheet; the sheet itself is the store's.
struct PaymentSheetCalls {
    int count = 0;
    std::optional<store::PaymentSheet> last;
};

PaymentSheetCalls& paymentSheetCalls();

} // namespace zendor::test
