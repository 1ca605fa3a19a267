#include "features/home/presentation/home_controller.h"

#include "features/home/home_log.h"

#include <QPointer>

namespace zendor {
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

HomeController::HomeController(GetBannersUseCase& getBanners, GetSuggestedPackagesUseCase& getSuggestedPackages,
                               GetHomeSubscriptionsUseCase& getSubscriptions)
    : EventController(home_state::initial{}),
      getBanners_(getBanners),
      getSuggestedPackages_(getSuggestedPackages),
      getSubscriptions_(getSubscriptions)
{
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
    co_await std::move(banners);
    co_await std::move(packages);
    co_await std::move(subscriptions);
}

GuardedTask<> HomeController::loadBanners()
{
    emitState(home_state::loading{HomeStateStatus::banner});
    const QPointer<QObject> guard(this);
    std::optional<BannerListEntity> banners;
    try {
        auto call = getBanners_.call();
        const DataSuccess<BannerListEntity> answer = co_await std::move(call);
        banners = applicationBanners(answer.data());
    } catch (...) {
        const DataFailed failure = DataFailed::fromCurrentException();
        if (guard)
            emitState(home_state::onError{failure, HomeStateStatus::banner});
        co_return;
    }
    if (!guard)
        co_return;
    bannerCount_ = banners->data ? static_cast<int>(banners->data->size()) : 0;
    emitState(home_state::onResponse{DataSuccess<HomeAnswer>(std::move(*banners)), HomeStateStatus::banner});
    emitState(home_state::pageChangedState{0, bannerCount_});
}

GuardedTask<> HomeController::loadSuggestedPackages(bool notify)
{
    if (notify)
        emitState(home_state::loading{HomeStateStatus::suggestedPackages});
    const QPointer<QObject> guard(this);
    std::optional<PackagesListEntity> packages;
    try {
        auto call = getSuggestedPackages_.call();
        const DataSuccess<PackagesListEntity> answer = co_await std::move(call);
        packages = answer.data();
    } catch (...) {
        const DataFailed failure = DataFailed::fromCurrentException();
        if (guard)
            emitState(home_state::onError{failure, HomeStateStatus::suggestedPackages});
        co_return;
    }
    if (guard)
        emitState(
            home_state::onResponse{DataSuccess<HomeAnswer>(std::move(*packages)), HomeStateStatus::suggestedPackages});
}

GuardedTask<> HomeController::loadSubscriptions()
{
    emitState(home_state::loading{HomeStateStatus::mySubscriptions});
    const QPointer<QObject> guard(this);
    std::optional<BaseResponse<MySubscriptionsListEntity>> subscriptions;
    try {
        auto call = getSubscriptions_.call();
        const DataSuccess<BaseResponse<MySubscriptionsListEntity>> answer = co_await std::move(call);
        subscriptions = answer.data();
    } catch (...) {
        const DataFailed failure = DataFailed::fromCurrentException();
        qCWarning(lcHome) << "the dashboard's subscriptions failed:" << failure.what();
        if (guard)
            emitState(home_state::onError{failure, HomeStateStatus::mySubscriptions});
        co_return;
    }
    if (guard)
        emitState(home_state::onResponse{DataSuccess<HomeAnswer>(std::move(*subscriptions)),
                                         HomeStateStatus::mySubscriptions});
}

void HomeController::changePage(int index)
{
    emitState(home_state::pageChangedState{index, bannerCount_});
}

} // namespace zendor

#include "moc_home_controller.cpp"
