#pragma once

#include <windows.h>

#include <string>

namespace zendor {

// A fixed-size top-level window with a single child content window, made as its child, that
// always fills the client area.
class Win32Window {
public:
    struct Point {
        unsigned int x;
        unsigned int y;
    };
    struct Size {
        unsigned int width;
        unsigned int height;
    };

    Win32Window();
    virtual ~Win32Window();
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    // Sizes are logical: they are scaled by the monitor's DPI. The origin picks
    // the monitor; the window is centred on that monitor's work area.
    bool Create(const std::wstring& title, const Point& origin, const Size& size);
    void Destroy();
    void SetChildContent(HWND content);
    HWND GetHandle() const { return window_handle_; }
    void SetQuitOnClose(bool quit_on_close) { quit_on_close_ = quit_on_close; }
    RECT GetClientArea() const;

protected:
    virtual LRESULT MessageHandler(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept;
    virtual bool OnCreate();
    virtual void OnDestroy();

private:
    static LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept;
    static Win32Window* GetThisFromHandle(HWND window) noexcept;
    void FitChildContent();

    bool quit_on_close_ = false;
    HWND window_handle_ = nullptr;
    HWND child_content_ = nullptr;
};

} // namespace zendor
