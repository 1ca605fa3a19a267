/*
 * Builds a JSON body for each payment call and posts it through a common fetch helper, which also
 * gets the decoder for the expected model and the store's log category. Enum values go out under
 * their wire names. Optional values are added only when present, so the server sees a missing key
 * and not a null.
 */
#include "features/store/payment/data/payment_remote_data_source_impl.h"

#include "core/base/json.h"
#include "core/network/remote_fetch.h"
#include "features/store/store_log.h"

namespace zendor::store {
namespace {

RemoteRequest post(const char* path, Json body)
{
    RequestOptions options;
    options.data = std::move(body);
    return {QString::fromLatin1(path), RequestType::post, std::move(options)};
}

// Only nullopt leaves the key out; an empty string that is present is still sent. Payments name
// the code discount_code, while the coupon check names it coupon_code.
void addCode(Json& body, const std::optional<QString>& couponCode)
{
    if (couponCode)
        body["discount_code"] = json::fromString(*couponCode);
}

} // namespace

PaymentRemoteDataSourceImpl::PaymentRemoteDataSourceImpl(std::shared_ptr<ApiClient> client) : client_(std::move(client))
{
}

QCoro::Task<BaseResponse<PaymentModel>> PaymentRemoteDataSourceImpl::directPay(BuyItemType buyItemType,
                                                                               std::optional<qint64> categoryId,
                                                                               std::optional<QString> couponCode,
                                                                               qint64 itemId, PaymentType paymentType)
{
    Json body{{"item_id", itemId},
              {"platform", "app"},
              {"pay_type", json::fromString(paymentTypeWireName(paymentType))},
              {"item_type", json::fromString(buyItemTypeWireName(buyItemType))}};
    // Tests presence, not value, so a category id of 0 is still sent.
    if (categoryId)
        body["cat_id"] = *categoryId;
    addCode(body, couponCode);
    // No coroutine itself: the body is complete before the helper's task is returned, so the task
    // does not depend on this function's parameters.
    return fetchDecoded(client_, post(directPayPath, std::move(body)), &decodeEnvelope<PaymentModel>, {lcStore});
}

QCoro::Task<BaseResponse<PaymentModel>> PaymentRemoteDataSourceImpl::payOrder(std::optional<QString> couponCode,
                                                                              qint64 orderId, PaymentType paymentType)
{
    Json body{
        {"order_id", orderId}, {"platform", "app"}, {"pay_type", json::fromString(paymentTypeWireName(paymentType))}};
    addCode(body, couponCode);
    return fetchDecoded(client_, post(payOrderPath, std::move(body)), &decodeEnvelope<PaymentModel>, {lcStore});
}

QCoro::Task<BaseResponse<CheckCouponModel>> PaymentRemoteDataSourceImpl::checkCoupon(BuyItemType buyItemType,
                                                                                     QString couponCode, qint64 itemId)
{
    // The code is mandatory here and goes in unconditionally, without addCode.
    Json body{{"item_id", itemId},
              {"item_type", json::fromString(buyItemTypeWireName(buyItemType))},
              {"coupon_code", json::fromString(couponCode)}};
    return fetchDecoded(client_, post(couponPath, std::move(body)), &decodeEnvelope<CheckCouponModel>, {lcStore});
}

} // namespace zendor::store
