/*
 * Starts the application's engine and view on its data folder, then registers the plugins with
 * that engine.
 */
#include "tests/e2e/running_application.h"

#include "plugins/plugin_registrant.h"

namespace zendor::e2e {

RunningApplication::RunningApplication()
    : project_(ZENDOR_DATA_FOLDER), controller_(std::make_unique<ViewController>(540, 700, project_))
{
    // Without an engine or a view nothing is registered, and the caller learns of it from
    // started().
    if (started())
        RegisterPlugins(controller_->engine());
}

bool RunningApplication::started() const
{
    return controller_->engine() && controller_->view();
}

} // namespace zendor::e2e
