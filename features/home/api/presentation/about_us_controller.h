#pragma once

#include "core/base/guarded_task.h"
#include "core/base/state_holder.h"
#include "features/home/api/domain/get_about_us_use_case.h"
#include "features/home/api/presentation/about_us_state.h"

namespace zendor::home {

class AboutUsController : public Controller<AboutUsState> {
    Q_OBJECT
public:
    explicit AboutUsController(GetAboutUsUseCase& getAboutUs);

    // One request at a time: ignored while one is loading.
    GuardedTask<void> getAboutUs();

private:
    GetAboutUsUseCase& getAboutUs_;
};

} // namespace zendor::home
