/*
 * Turns dashboard events into requests and their outcomes into states. Each load passes
 * statusRequest a set of callbacks: announce loading, make the call, publish the answer, publish
 * the failure. Every state they emit carries its section's tag, except the page state that follows
 * a banner answer, so listeners can tell the sections apart on one stream. The banner count is the
 * only data kept between requests, and page changes reuse it.
 */
#include "features/home/presentation/home_controller.h"

#include "core/app/controller_request.h"
#include "features/home/home_log.h"

namespace zendor::home {

using store::MySubscriptionsListEntity;

// Copies the banners whose usage differs from kSiteBannerUsage, in their original order. A missing
// list stays missing and does not become an empty one; a list holding only site banners does
// become empty.
BannerListEntity applicationBanners(const BannerListEntity& banners)
{
    if (!banners.data)
        return banners;
    std::vector<BannerEntity> kept;
    for (const BannerEntity& banner : *banners.data) {
        if (banner.bannerUsage != kSiteBannerUsage)
            kept.push_back(banner);
    }
    return {model::ImmutableList<BannerEntity>(std::move(kept))};
}

// The use cases are kept as references, so they must outlive the controller.
HomeController::HomeController(GetBannersUseCase& getBanners, GetSuggestedPackagesUseCase& getSuggestedPackages,
                               GetHomeSubscriptionsUseCase& getSubscriptions)
    : EventController(home_state::initial{}),
      getBanners_(getBanners),
      getSuggestedPackages_(getSuggestedPackages),
      getSubscriptions_(getSubscriptions)
{
    // Only the index is used; the event's own length is ignored in favour of the stored banner
    // count.
    on<home_event::pageChanged>([this](const home_event::pageChanged& event) { changePage(event.currentIndex); });
    on<home_event::getBanner>([this](const home_event::getBanner&) { return loadBanners(); });
    on<home_event::getSuggestedPackages>(
        [this](const home_event::getSuggestedPackages& event) { return loadSuggestedPackages(event.notify); });
    on<home_event::getMySubscriptions>([this](const home_event::getMySubscriptions&) { return loadSubscriptions(); });
}

GuardedTask<> HomeController::refresh()
{
    // Tasks start at once, so the loads run side by side.
    auto banners = loadBanners();
    auto packages = loadSuggestedPackages(true);
    auto subscriptions = loadSubscriptions();
    // Waiting in sequence does not add the times up, since all three are already running: with
    // loads of 1, 3 and 2 seconds this finishes after about 3.
    co_await std::move(banners);
    co_await std::move(packages);
    co_await std::move(subscriptions);
}

GuardedTask<> HomeController::loadBanners()
{
    auto request = statusRequest(
        *this, {}, [this] { emitState(home_state::loading{HomeStateStatus::banner}); },
        [this] { return getBanners_.call(); },
        [this](const DataSuccess<BannerListEntity>& answer) {
            BannerListEntity banners = applicationBanners(answer.data());
            // Set before the states go out, so a listener that asks bannerCount() while handling
            // the answer gets the new number. A missing list counts as 0, and a failed load leaves
            // the former count in place.
            bannerCount_ = banners.data ? static_cast<int>(banners.data->size()) : 0;
            emitState(home_state::onResponse{DataSuccess<HomeAnswer>(std::move(banners)), HomeStateStatus::banner});
            // Sends the slider back to its first page, as the old index may not exist in the new
            // list.
            emitState(home_state::pageChangedState{0, bannerCount_});
        },
        [this](const DataFailed& failure) {
            emitState(home_state::onError{failure, HomeStateStatus::banner});
        });
    co_await std::move(request);
}

GuardedTask<> HomeController::loadSuggestedPackages(bool notify)
{
    auto request = statusRequest(
        *this, {},
        [this, notify] {
            // Without notify only the loading state is skipped; the answer or the failure is still
            // emitted.
            if (notify)
                emitState(home_state::loading{HomeStateStatus::suggestedPackages});
        },
        [this] { return getSuggestedPackages_.call(); },
        [this](const DataSuccess<question_bank::PackagesListEntity>& answer) {
            emitState(
                home_state::onResponse{DataSuccess<HomeAnswer>(answer.data()), HomeStateStatus::suggestedPackages});
        },
        [this](const DataFailed& failure) {
            emitState(home_state::onError{failure, HomeStateStatus::suggestedPackages});
        });
    co_await std::move(request);
}

GuardedTask<> HomeController::loadSubscriptions()
{
    auto request = statusRequest(
        *this, {}, [this] { emitState(home_state::loading{HomeStateStatus::mySubscriptions}); },
        [this] { return getSubscriptions_.call(); },
        [this](const DataSuccess<BaseResponse<MySubscriptionsListEntity>>& answer) {
            // The whole response envelope goes into the variant, unlike the other two sections,
            // which store the bare list entity.
            emitState(home_state::onResponse{DataSuccess<HomeAnswer>(answer.data()), HomeStateStatus::mySubscriptions});
        },
        [this](const DataFailed& failure) {
            qCWarning(lcHome) << "the dashboard's subscriptions failed:" << failure.what();
            emitState(home_state::onError{failure, HomeStateStatus::mySubscriptions});
        });
    co_await std::move(request);
}

void HomeController::changePage(int index)
{
    // Pairs the index with the count of the last banner answer: with four banners, index 2 gives
    // the state {2, 4}. Before the first answer the length is 0.
    emitState(home_state::pageChangedState{index, bannerCount_});
}

} // namespace zendor::home

#include "moc_home_controller.cpp"
