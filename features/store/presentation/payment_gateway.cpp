#include "features/store/presentation/payment_gateway.h"

#include "core/utils/gateway_url.h"
#include "features/store/presentation/store_texts.h"

namespace zendor::store {

GuardedTask<> openPaymentGateway(QPointer<QWidget> context, QString url, std::shared_ptr<AppUtil> appUtil)
{
    if (!isGatewayUrl(url) && context)
        appUtil->showToast(context, store_texts::invalidGatewayAddress, ToastTone::danger);
    // Refused addresses are logged there, by scheme and host only.
    auto open = openGatewayUrl(std::move(url));
    co_await std::move(open);
}

} // namespace zendor::store
