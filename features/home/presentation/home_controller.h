#pragma once

#include "core/app/event_controller.h"
#include "core/base/guarded_task.h"
#include "features/home/domain/get_home_subscriptions_use_case.h"
#include "features/home/domain/home_use_cases.h"
#include "features/home/presentation/home_event.h"
#include "features/home/presentation/home_state.h"

namespace zendor::home {

// The banners without those meant for the web site.
BannerListEntity applicationBanners(const BannerListEntity& banners);

// The dashboard's state holder: each section's request states, tagged with the section, and the
// banner slider's page. Lives as long as the dashboard.
class HomeController : public EventController<HomeEvent, HomeState> {
    Q_OBJECT
public:
    HomeController(GetBannersUseCase& getBanners, GetSuggestedPackagesUseCase& getSuggestedPackages,
                   GetHomeSubscriptionsUseCase& getSubscriptions);

    // The number of banners kept from the last banner answer.
    int bannerCount() const { return bannerCount_; }

    // The three loads at once; completes when each has answered or failed.
    GuardedTask<> refresh();

private:
    GuardedTask<> loadBanners();
    GuardedTask<> loadSuggestedPackages(bool notify);
    GuardedTask<> loadSubscriptions();
    void changePage(int index);

    GetBannersUseCase& getBanners_;
    GetSuggestedPackagesUseCase& getSuggestedPackages_;
    GetHomeSubscriptionsUseCase& getSubscriptions_;
    int bannerCount_ = 0;
};

} // namespace zendor::home
