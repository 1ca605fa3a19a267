/*
 * Reads a HomeState without the caller having to know which case it holds. Every function probes
 * the union with as(), which yields null for another case, and reports a mismatch as nullopt or
 * null.
 */
#include "features/home/presentation/home_state.h"

namespace zendor::home {

using store::MySubscriptionsListEntity;

std::optional<HomeStateStatus> sectionOf(const HomeState& state)
{
    if (const auto* loading = state.as<home_state::loading>())
        return loading->homeStateStatus;
    if (const auto* answer = state.as<home_state::onResponse>())
        return answer->homeStateStatus;
    if (const auto* failure = state.as<home_state::onError>())
        return failure->homeStateStatus;
    return std::nullopt;
}

const BannerListEntity* bannersOf(const HomeState& state)
{
    const auto* answer = state.as<home_state::onResponse>();
    // Null has two causes: the state is no answer, or the answer belongs to another section. The
    // pointer refers into the state, so it must not outlive it.
    return answer ? std::get_if<BannerListEntity>(&answer->response.data()) : nullptr;
}

const question_bank::PackagesListEntity* packagesOf(const HomeState& state)
{
    const auto* answer = state.as<home_state::onResponse>();
    return answer ? std::get_if<question_bank::PackagesListEntity>(&answer->response.data()) : nullptr;
}

const BaseResponse<MySubscriptionsListEntity>* subscriptionsOf(const HomeState& state)
{
    const auto* answer = state.as<home_state::onResponse>();
    return answer ? std::get_if<BaseResponse<MySubscriptionsListEntity>>(&answer->response.data()) : nullptr;
}

} // namespace zendor::home
