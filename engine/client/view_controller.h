// Owns the engine's view controller, and with it the engine.
#pragma once

#include "engine/client/project.h"
#include "engine/include/zendor_engine.h"

#include <cstdint>
#include <optional>

namespace zendor {

class ViewController {
public:
    // Physical pixels; the view fills parent_window from the start when one is given. On failure
    // engine() and view() are null and the reason is on the error stream.
    ViewController(int width, int height, const Project& project, void* parent_window = nullptr);
    ~ViewController();
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    ZendorEngineRef engine() const { return controller_ ? ZendorViewControllerGetEngine(controller_) : nullptr; }
    ZendorViewRef view() const { return controller_ ? ZendorViewControllerGetView(controller_) : nullptr; }
    ZendorViewControllerRef handle() const { return controller_; }

    std::optional<std::intptr_t> handleTopLevelWindowProc(void* window, std::uint32_t message, std::uintptr_t wparam,
                                                          std::intptr_t lparam);
    void reloadSystemFonts();

private:
    ZendorViewControllerRef controller_ = nullptr;
};

} // namespace zendor
