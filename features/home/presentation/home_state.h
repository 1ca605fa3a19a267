#pragma once

#include "core/base/model/union.h"
#include "core/network/base_response.h"
#include "core/network/data_state.h"
#include "features/home/domain/banner_entity.h"
#include "features/question_bank/api/domain/package_entity.h"
#include "features/store/api/domain/my_subscription_entities.h"

#include <variant>

namespace zendor::home {

// The dashboard section a request state belongs to.
enum class HomeStateStatus { banner, mySubscriptions, suggestedPackages };
ZENDOR_ENUM(HomeStateStatus, banner, mySubscriptions, suggestedPackages)

// What an answer carries, by section.
using HomeAnswer =
    std::variant<BannerListEntity, question_bank::PackagesListEntity, BaseResponse<store::MySubscriptionsListEntity>>;

namespace home_state {
struct initial {
    ZENDOR_CASE(HomeState, initial)
};
struct pageChangedState {
    int index = 0;
    int length = 0;
    ZENDOR_CASE(HomeState, pageChangedState, index, length)
};
struct loading {
    HomeStateStatus homeStateStatus = HomeStateStatus::banner;
    ZENDOR_CASE(HomeState, loading, homeStateStatus)
};
struct onResponse {
    DataSuccess<HomeAnswer> response;
    HomeStateStatus homeStateStatus = HomeStateStatus::banner;
    ZENDOR_CASE(HomeState, onResponse, response, homeStateStatus)
};
struct onError {
    DataFailed error;
    HomeStateStatus homeStateStatus = HomeStateStatus::banner;
    ZENDOR_CASE(HomeState, onError, error, homeStateStatus)
};
} // namespace home_state

using HomeState = model::Union<home_state::initial, home_state::pageChangedState, home_state::loading,
                               home_state::onResponse, home_state::onError>;

// The section a loading, answer or failure state is tagged with; none for the others.
std::optional<HomeStateStatus> sectionOf(const HomeState& state);
// The answer's banners or packages, when the state is an answer of that kind.
const BannerListEntity* bannersOf(const HomeState& state);
const question_bank::PackagesListEntity* packagesOf(const HomeState& state);
const BaseResponse<store::MySubscriptionsListEntity>* subscriptionsOf(const HomeState& state);

} // namespace zendor::home
