#pragma once

#include "core/app/state_holder.h"
#include "features/home/domain/get_about_us_use_case.h"
#include "features/home/presentation/about_us_state.h"

#include <QCoro/QCoroTask>

namespace zendor {

class AboutUsController : public Controller<AboutUsState> {
    Q_OBJECT
public:
    explicit AboutUsController(GetAboutUsUseCase& getAboutUs);

    // One request at a time: ignored while one is loading.
    QCoro::Task<void> getAboutUs();

private:
    GetAboutUsUseCase& getAboutUs_;
};

} // namespace zendor
