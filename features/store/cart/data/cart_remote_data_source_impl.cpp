/*
 * Turns the cart's calls into HTTP requests and decodes the answers. Each public method builds a
 * RemoteRequest, the two posts with a JSON body, and hands it to fetchDecoded with the client, a
 * decoder and the cart's log category. The decoder decides how strict a call is: loading and
 * adding need a "data" object, the coupon check keeps the whole envelope, and the deletions ignore
 * the body.
 */
#include "features/store/cart/data/cart_remote_data_source_impl.h"

#include "core/network/remote_fetch.h"
#include "features/store/cart/cart_log.h"

namespace zendor::store {
namespace {

// The "data" object of an answer; anything else fails the decoding.
template <class Model>
Model dataObject(const Json& body)
{
    const Json* data = json::presentValue(body, "data");
    // Checked before fromJson, so a model is built from an object and nothing else; a "data" that
    // is an array or a text throws here.
    if (!data || !data->is_object())
        throw json::KindError("data", "an object");
    return Model::fromJson(*data);
}

RemoteRequest postRequest(const char* path, Json body)
{
    RequestOptions options;
    options.data = std::move(body);
    return {QString::fromLatin1(path), RequestType::post, std::move(options)};
}

} // namespace

CartRemoteDataSourceImpl::CartRemoteDataSourceImpl(std::shared_ptr<ApiClient> client) : client_(std::move(client))
{
}

QCoro::Task<CartListModel> CartRemoteDataSourceImpl::fetchCart()
{
    return fetchDecoded(client_, {QString::fromLatin1(cartPath), RequestType::get, {}}, &dataObject<CartListModel>,
                        {lcCart, {}});
}

QCoro::Task<CartAddModel> CartRemoteDataSourceImpl::addCartItem(BuyItemType buyItemType,
                                                                std::optional<qint64> categoryId, qint64 itemId)
{
    Json body = Json::object();
    body["item_id"] = itemId;
    body["cat_id"] = json::fromOptional(categoryId);
    body["item_type"] = json::fromString(buyItemTypeWireName(buyItemType));
    return fetchDecoded(client_, postRequest(addPath, std::move(body)), &dataObject<CartAddModel>, {lcCart, {}});
}

QCoro::Task<CartRowsDeleted> CartRemoteDataSourceImpl::deleteCartRow(qint64 id)
{
    // The row id is the last path segment: id 42 gives "financial/list/42".
    return deleteAt(QStringLiteral("financial/list/") + QString::number(id));
}

QCoro::Task<CartRowsDeleted> CartRemoteDataSourceImpl::deleteAllCartRows()
{
    return deleteAt(QString::fromLatin1(deleteAllPath));
}

// Both deletions end here. The decoder returns an empty CartRowsDeleted without looking at the
// answer, so the body's content cannot make it fail.
QCoro::Task<CartRowsDeleted> CartRemoteDataSourceImpl::deleteAt(QString path)
{
    return fetchDecoded(client_, {std::move(path), RequestType::delete_, {}},
                        [](const Json&) { return CartRowsDeleted{}; }, {lcCart, {}});
}

QCoro::Task<BaseResponse<CheckCouponCartModel>> CartRemoteDataSourceImpl::checkCartCouponCode(QString couponCode,
                                                                                              qint64 orderId)
{
    Json body = Json::object();
    body["coupon_code"] = json::fromString(couponCode);
    body["order_id"] = orderId;
    // decodeEnvelope and not dataObject, because the result is the BaseResponse itself; the
    // controller takes the data out of it later.
    return fetchDecoded(client_, postRequest(couponPath, std::move(body)), &decodeEnvelope<CheckCouponCartModel>,
                        {lcCart, {}});
}

} // namespace zendor::store
