// The Linux runner: the Windows runner's project, engine and plugins, with the
// view's own window and event loop in place of the Win32 window and loop.
#include "engine/client/project.h"
#include "engine/client/view_controller.h"
#include "plugins/deep_links/deep_links_linux.h"
#include "plugins/plugin_registrant.h"

#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // A later launch goes to the running window before it makes one of its own, which would
    // flash on the screen.
    if (zendor::handLaunchToRunningInstance())
        return EXIT_SUCCESS;
    zendor::Project project("data");
    project.setEntrypointArguments(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));

    constexpr int kWidth = 540;
    constexpr int kHeight = 700;
    zendor::ViewController controller(kWidth, kHeight, project);
    if (!controller.engine() || !controller.view())
        return EXIT_FAILURE;
    zendor::RegisterPlugins(controller.engine());

    return ZendorViewControllerRunEventLoop(controller.handle()) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
