#pragma once

#include "features/store/api/domain/cart_service.h"
#include "features/store/api/presentation/cart_controller.h"
#include "features/store/cart/data/cart_remote_data_source_impl.h"
#include "features/store/cart/data/cart_repository_impl.h"
#include "tests/support/await_task.h"
#include "tests/support/first_screens_fixture.h"

#include <memory>

namespace zendor::test {

// The cart's real layers over the loopback test server.
class CartFixture : public FirstScreensFixture {
protected:
    void SetUp() override
    {
        FirstScreensFixture::SetUp();
        dataSource = std::make_unique<CartRemoteDataSourceImpl>(locator);
        repository = std::make_unique<CartRepositoryImpl>(*networkInfo, *dataSource);
        getCart = std::make_unique<GetCartUseCase>(*repository);
        addToCart = std::make_unique<AddToCartUseCase>(*repository);
        deleteCartItem = std::make_unique<DeleteCartItemUseCase>(*repository);
        clearCart = std::make_unique<ClearCartUseCase>(*repository);
        checkCoupon = std::make_unique<CheckCouponCartUseCase>(*repository);
        service = std::make_unique<CartService>(*addToCart, *deleteCartItem, *getCart);
    }

    std::shared_ptr<CartController> makeController()
    {
        return std::make_shared<CartController>(*getCart, *deleteCartItem, *clearCart, *checkCoupon);
    }

    static QString cartPath() { return api("financial/list"); }

    std::unique_ptr<CartRemoteDataSourceImpl> dataSource;
    std::unique_ptr<CartRepositoryImpl> repository;
    std::unique_ptr<GetCartUseCase> getCart;
    std::unique_ptr<AddToCartUseCase> addToCart;
    std::unique_ptr<DeleteCartItemUseCase> deleteCartItem;
    std::unique_ptr<ClearCartUseCase> clearCart;
    std::unique_ptr<CheckCouponCartUseCase> checkCoupon;
    std::unique_ptr<CartService> service;
};

// A cart of a package (250), a plan (100) and an exam without item id, order 9.
inline const char* const kThreeRowCart = R"({"data":{"item_list":[
  {"id":11,"item_id":501,"item_type":"quiz_package","item_title":"بسته زیست","item_price":250,
   "item_description":{"id":3,"title":"زیست","parent":{"id":1,"title":"کنکور","parent":null}}},
  {"id":12,"item_id":7,"item_type":"subscribe_pack","item_title":"اشتراک طلایی","item_price":100,
   "item_description":"سه ماهه"},
  {"id":13,"item_type":"exam","item_title":"آزمون جامع","item_price":0}
 ],"total_amount":350,"order_id":9}})";

} // namespace zendor::test
