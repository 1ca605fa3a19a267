/*
 * Puts the engine's view inside a native window. OnCreate builds the controller for the current
 * client area, registers the plugins on its engine and makes the view the child content. From then
 * until OnDestroy the engine gets messages first, and the base window handles what it leaves.
 */
#include "runner/windows/view_host_window.h"

#include "plugins/plugin_registrant.h"

namespace zendor {

ViewHostWindow::ViewHostWindow(const Project& project) : project_(project)
{
}

ViewHostWindow::~ViewHostWindow()
{
    view_controller_.reset();
}

bool ViewHostWindow::OnCreate()
{
    if (!Win32Window::OnCreate())
        return false;
    const RECT frame = GetClientArea();
    view_controller_.reset();
    view_controller_ =
        std::make_unique<ViewController>(frame.right - frame.left, frame.bottom - frame.top, project_, GetHandle());
    if (!view_controller_->engine() || !view_controller_->view())
        return false;
    RegisterPlugins(view_controller_->engine());
    SetChildContent(static_cast<HWND>(ZendorViewGetNativeWindow(view_controller_->view())));
    return true;
}

void ViewHostWindow::OnDestroy()
{
    if (view_controller_) {
        // Moving the controller out leaves the member null before the engine shuts down, so
        // messages sent to the window meanwhile skip it and go to the base.
        auto released = std::move(view_controller_);
        released.reset();
    }
}

LRESULT ViewHostWindow::MessageHandler(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept
{
    if (view_controller_) {
        if (const auto result = view_controller_->handleTopLevelWindowProc(window, message, wparam, lparam))
            return *result;
    }
    if (message == WM_FONTCHANGE && view_controller_)
        view_controller_->reloadSystemFonts();
    return Win32Window::MessageHandler(window, message, wparam, lparam);
}

} // namespace zendor
