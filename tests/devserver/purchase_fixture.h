#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>

#include "tests/devserver/dev_server_fixture.h"

namespace zendor::devserver::test {

// A package of the test catalogue's course 100, at a price in thousands of toman.
inline Json seedPackage(int id, double price)
{
    return Json{{"id", id},
                {"category_id", 100},
                {"title", "بسته " + std::to_string(id)},
                {"price", price},
                {"provider", "زندور"},
                {"created", "2024-01-10T08:00:00Z"},
                {"updated", nullptr},
                {"active", true},
                {"questions", Json::array({Json{{"id", id * 10}, {"question_text", "؟"}}})}};
}

// A plan's title names its id, so the user's subscriptions tell plans apart.
inline std::string planTitle(std::int64_t id)
{
    return "طرح " + std::to_string(id);
}

// A subscription pack opening package 503 in course 100, with plans of the given ids and prices.
inline Json seedPack(int id, std::initializer_list<std::pair<int, double>> plans)
{
    Json rows = Json::array();
    for (const auto& [planId, price] : plans)
        rows.push_back(Json{{"id", planId}, {"title", planTitle(planId)}, {"price", price}, {"days", 30}});
    return Json{{"id", id},
                {"title", "اشتراک " + std::to_string(id)},
                {"lessons", Json::array({{{"category_id", 100}, {"packages", {503}}}})},
                {"plans", rows}};
}

// An online exam of one lesson; its window opens `startsInMinutes` from the server's start.
inline Json examForSale(int id, int startsInMinutes, double price)
{
    return Json{{"id", id},
                {"owner", "آکادمی البرز"},
                {"title", "آزمون " + std::to_string(id)},
                {"starts_in_minutes", startsInMinutes},
                {"window_minutes", 60},
                {"exam_type", "public"},
                {"exam_price_per_participant", price},
                {"negative_point", 1},
                {"exam_lessons", Json::array({{{"lesson_category", "ریاضی"}, {"test_count", 4}}})}};
}

// What a signed-in user buys and how: by wallet, at the fake gateway, one item or the cart, and
// what the user holds afterwards, each asked of the server as the application asks it.
class PurchaseFixture : public DevServerFixture {
protected:
    void SetUp() override
    {
        DevServerFixture::SetUp();
        access = signIn(seededPhone).at("access").get<std::string>();
    }

    static Json directPayBody(const std::string& type, std::int64_t id, const char* payType, const char* code = nullptr)
    {
        Json body{{"item_id", id}, {"platform", "app"}, {"pay_type", payType}, {"item_type", type}};
        if (type == "quiz_package")
            body["cat_id"] = 100;
        if (code)
            body["discount_code"] = code;
        return body;
    }

    Answer directPay(const std::string& type, std::int64_t id, const char* payType, const char* code = nullptr)
    {
        return post("financial/direct-pay", directPayBody(type, id, payType, code).dump(), access);
    }

    Answer addToCart(const std::string& type, std::int64_t id)
    {
        const Json category = type == "quiz_package" ? Json(100) : Json(nullptr);
        return post("financial/add", Json{{"item_id", id}, {"cat_id", category}, {"item_type", type}}.dump(), access);
    }

    Json cart()
    {
        const Answer listed = get("financial/list", access);
        EXPECT_EQ(listed.status, 200) << listed.body.dump();
        return listed.body.at("data");
    }

    bool cartHolds(const std::string& type, std::int64_t id)
    {
        const Json rows = cart().at("item_list");
        return std::any_of(rows.begin(), rows.end(),
                           [&](const Json& row) { return row.at("item_type") == type && row.at("item_id") == id; });
    }

    // The body that pays the order "financial/list" names for the user's cart now.
    Json payOrderBody(const char* payType, const char* code = nullptr)
    {
        Json body{{"order_id", cart().at("order_id")}, {"platform", "app"}, {"pay_type", payType}};
        if (code)
            body["discount_code"] = code;
        return body;
    }

    Answer payOrder(const char* payType, const char* code = nullptr)
    {
        return post("financial/pay-order", payOrderBody(payType, code).dump(), access);
    }

    double balance(const std::string& bearer)
    {
        return get("accounts/wallet/", bearer).body.at("data").at("wallet_balance").get<double>();
    }
    double balance() { return balance(access); }

    std::size_t receiptCount() { return get("financial/receipt?page=1", access).body.at("data").size(); }

    int detailStatus(int packageId, const std::string& bearer)
    {
        return get("user-purchases/quiz-package/detail/" + std::to_string(packageId), bearer).status;
    }

    static std::string returnLink(bool paid, const std::string& purchaseType)
    {
        return std::string("zendor://app/purchaseResultPage?result=") + (paid ? "pass" : "fail") +
               "&purchase_type=" + purchaseType;
    }

    // Whether the user holds the item, as the lists of the user's purchases show it: a package's
    // questions open, a plan's pack held, the exam among the user's exams.
    bool holds(const std::string& type, std::int64_t id)
    {
        if (type == "quiz_package")
            return detailStatus(static_cast<int>(id), access) == 200;
        if (type == "subscribe_pack") {
            const Json mine = get("user-purchases/subscribe-pack/list/?page=1", access).body.at("data");
            return std::any_of(mine.begin(), mine.end(),
                               [&](const Json& held) { return held.at("subscribe_plan") == planTitle(id); });
        }
        const Json mine = get("user-purchases/exam/list?page=1", access).body.at("data");
        return std::any_of(mine.begin(), mine.end(), [&](const Json& exam) { return exam.at("id") == id; });
    }

    std::string access;
};

} // namespace zendor::devserver::test
