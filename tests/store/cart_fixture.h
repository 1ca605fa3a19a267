/*
 * Gives the cart tests their common ground: services wired into a locator of their own, the path
 * of the cart list, and a sample cart whose rows of 250, 100 and 0 thousand add up to its total,
 * 350000 Toman once read.
 */
#pragma once

#include "features/store/api/cart_module.h"
#include "features/store/api/domain/cart_service.h"
#include "features/store/cart/presentation/cart_controller.h"
#include "tests/test_support/await_task.h"
#include "tests/test_support/first_screens_fixture.h"

#include <memory>

namespace zendor::test {

// The cart's layers as its module wires them, over the loopback test server.
class CartFixture : public FirstScreensFixture {
protected:
    void SetUp() override
    {
        FirstScreensFixture::SetUp();
        cartServices = wiredLocator({store::cart::registerServices});
        clearCart = cartServices->get<store::ClearCartUseCase>();
        checkCoupon = cartServices->get<store::CheckCouponCartUseCase>();
        service = cartServices->get<store::CartService>();
    }

    // Taken from the fixture's own locator; the page tests call this inside the factory they
    // register for the page.
    std::shared_ptr<store::CartController> makeController() { return cartServices->get<store::CartController>(); }

    // Deletions use paths below this one: the row id for a single row, "delete" for the whole
    // cart.
    static QString cartPath() { return api("financial/list"); }

    // Declared before the pointers taken from it, so it is destroyed after they have been
    // released.
    WiredLocator cartServices;
    std::shared_ptr<store::ClearCartUseCase> clearCart;
    std::shared_ptr<store::CheckCouponCartUseCase> checkCoupon;
    std::shared_ptr<store::CartService> service;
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
