#pragma once

#include "engine/client/project.h"
#include "engine/client/view_controller.h"
#include "runner/windows/win32_window.h"

#include <memory>

namespace zendor {

// The main window: hosts the engine's view as its only child.
class ViewHostWindow : public Win32Window {
public:
    explicit ViewHostWindow(const Project& project);
    ~ViewHostWindow() override;

protected:
    LRESULT MessageHandler(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept override;
    bool OnCreate() override;
    void OnDestroy() override;

private:
    Project project_;
    std::unique_ptr<ViewController> view_controller_;
};

} // namespace zendor
