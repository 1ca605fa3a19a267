#pragma once

#include "engine/client/project.h"
#include "engine/client/view_controller.h"

#include <memory>

namespace zendor::e2e {

// The application as the runner starts it, in a real window; it shuts down when this goes.
class RunningApplication {
public:
    RunningApplication();
    bool started() const;

private:
    Project project_;
    std::unique_ptr<ViewController> controller_;
};

} // namespace zendor::e2e
