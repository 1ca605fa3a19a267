/*
 * Wraps the engine's C view controller in an object that owns it. The constructor creates the
 * engine and then the controller; if either fails, controller_ stays null, and the methods for
 * messages and fonts then do nothing.
 */
#include "engine/client/view_controller.h"

#include <iostream>
#include <vector>

namespace zendor {

ViewController::ViewController(int width, int height, const Project& project, void* parent_window)
{
    // Borrows the strings in project, which must stay unchanged until the engine is created. No
    // null ends the list; the count is passed instead.
    std::vector<const char*> argv;
    for (const auto& argument : project.entrypointArguments())
        argv.push_back(argument.c_str());
    const ZendorEngineProperties properties{project.assetsPath().c_str(),     project.icuDataPath().c_str(),
                                            project.aotLibraryPath().c_str(), project.entrypoint().c_str(),
                                            static_cast<int>(argv.size()),    argv.data()};
    // The controller takes over the engine even when its creation fails, so the engine isn't
    // destroyed here.
    if (ZendorEngineRef engine = ZendorEngineCreate(&properties))
        controller_ = ZendorViewControllerCreate(width, height, parent_window, engine);
    if (!controller_)
        std::cerr << "Failed to create view controller." << std::endl;
}

ViewController::~ViewController()
{
    ZendorViewControllerDestroy(controller_);
}

std::optional<std::intptr_t> ViewController::handleTopLevelWindowProc(void* window, std::uint32_t message,
                                                                      std::uintptr_t wparam, std::intptr_t lparam)
{
    std::intptr_t result = 0;
    if (controller_ &&
        ZendorViewControllerHandleTopLevelWindowProc(controller_, window, message, wparam, lparam, &result))
        return result;
    // No value means the view didn't handle the message, unlike a handled message whose result is
    // 0.
    return std::nullopt;
}

void ViewController::reloadSystemFonts()
{
    if (ZendorEngineRef engine = this->engine())
        ZendorEngineReloadSystemFonts(engine);
}

} // namespace zendor
