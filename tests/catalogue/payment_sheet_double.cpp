#include "tests/catalogue/payment_sheet_double.h"

namespace zendor::test {

PaymentSheetCalls& paymentSheetCalls()
{
    static PaymentSheetCalls calls;
    return calls;
}

} // namespace zendor::test

namespace zendor::store {

// Stands in for the store's sheet in this suite: records the call, shows nothing.
void showPaymentSheet(const PaymentSheet& sheet)
{
    test::PaymentSheetCalls& calls = test::paymentSheetCalls();
    ++calls.count;
    calls.last = sheet;
}

} // namespace zendor::store
