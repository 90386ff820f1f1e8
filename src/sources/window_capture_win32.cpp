// WindowCapture on Windows through user32 and gdi32, and makeWindowCapture()
// for Windows builds.
#include "capture_format.h"
#include "window_capture.h"

#include <algorithm>
#include <string>
#include <vector>

// dwmapi.h needs windows.h before it.
// clang-format off
#include <windows.h>
#include <dwmapi.h>
// clang-format on

namespace sources {

namespace {

// UTF-16 text as UTF-8.
std::string utf8From(const wchar_t* text, int length) {
    if (length <= 0)
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(std::max(size, 0)), '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
    return out;
}

std::string classOf(HWND window) {
    wchar_t name[256] = {};
    return utf8From(name, GetClassNameW(window, name, 256));
}

std::string titleOf(HWND window) {
    const int length = GetWindowTextLengthW(window);
    if (length <= 0)
        return {};
    std::wstring title(static_cast<std::size_t>(length) + 1, L'\0');
    return utf8From(title.data(), GetWindowTextW(window, title.data(), length + 1));
}

// Whether a window is shown: visible, not minimised and not hidden by the
// desktop (a "cloaked" window of another virtual desktop or a suspended
// app stays visible to IsWindowVisible).
bool isShown(HWND window) {
    if (!IsWindowVisible(window) || IsIconic(window))
        return false;
    DWORD cloaked = 0;
    return FAILED(DwmGetWindowAttribute(window, DWMWA_CLOAKED, &cloaked, sizeof cloaked)) || cloaked == 0;
}

// The rectangle of a window that is drawn: without the invisible borders
// for resizing that Windows 10 and later count in GetWindowRect.
RECT drawnRect(HWND window) {
    RECT rect{};
    if (FAILED(DwmGetWindowAttribute(window, DWMWA_EXTENDED_FRAME_BOUNDS, &rect, sizeof rect)) ||
        rect.right <= rect.left || rect.bottom <= rect.top)
        GetWindowRect(window, &rect);
    return rect;
}

bool intersect(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Whether every corner of the rectangle lies on a monitor.
bool onScreen(const RECT& rect) {
    for (const POINT corner : {POINT{rect.left, rect.top}, POINT{rect.right - 1, rect.top},
                               POINT{rect.left, rect.bottom - 1}, POINT{rect.right - 1, rect.bottom - 1}}) {
        if (!MonitorFromPoint(corner, MONITOR_DEFAULTTONULL))
            return false;
    }
    return true;
}

// The first shown window above `window` in the stacking that lies over
// `rect`, null when none does. Click-through overlays (layered and
// transparent to the mouse, as the overlays of graphics drivers and of
// recorders are) draw next to nothing and are passed over.
HWND windowOver(HWND window, const RECT& rect) {
    for (HWND above = GetWindow(window, GW_HWNDPREV); above; above = GetWindow(above, GW_HWNDPREV)) {
        if (!isShown(above))
            continue;
        const LONG_PTR extended = GetWindowLongPtrW(above, GWL_EXSTYLE);
        if ((extended & WS_EX_LAYERED) && (extended & WS_EX_TRANSPARENT))
            continue;
        if (intersect(drawnRect(above), rect))
            return above;
    }
    return nullptr;
}

BOOL CALLBACK collectShown(HWND window, LPARAM list) {
    if (isShown(window)) {
        WindowSummary summary{reinterpret_cast<WindowHandle>(window), titleOf(window), classOf(window)};
        if (!summary.className.empty())
            reinterpret_cast<std::vector<WindowSummary>*>(list)->push_back(std::move(summary));
    }
    return TRUE;
}

class Win32WindowCapture : public WindowCapture {
public:
    ~Win32WindowCapture() override {
        // The drawing context is kept from the first capture until the end.
        if (m_dc)
            ReleaseDC(m_window, m_dc);
    }

    WindowHandle findWindow(const std::string& className) override {
        return reinterpret_cast<WindowHandle>(FindWindowA(className.c_str(), nullptr));
    }

    bool isWindowOfClass(WindowHandle handle, const std::string& className) override {
        const HWND window = reinterpret_cast<HWND>(handle);
        if (!window || !IsWindow(window))
            return false;
        // Class names compare without regard to case, as FindWindowA does.
        char name[256] = {};
        return GetClassNameA(window, name, static_cast<int>(sizeof name)) > 0 &&
               lstrcmpiA(name, className.c_str()) == 0;
    }

    std::optional<analysis::Image> capture(WindowHandle handle, int x, int y, int width,
                                           int height) override {
        const HWND window = reinterpret_cast<HWND>(handle);
        if (!window || !IsWindow(window) || width <= 0 || height <= 0)
            return std::nullopt;
        if (window != m_window || !m_dc) {
            if (m_dc)
                ReleaseDC(m_window, m_dc);
            m_window = window;
            m_dc = GetWindowDC(window); // origin: the window's outer top-left corner
            if (!m_dc)
                return std::nullopt;
        }

        // A 32-bit top-down bitmap, so that GetBitmapBits yields blue, green,
        // red, unused per pixel without padding.
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        HDC memory = CreateCompatibleDC(m_dc);
        HBITMAP bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!memory || !bitmap) {
            if (bitmap)
                DeleteObject(bitmap);
            if (memory)
                DeleteDC(memory);
            return std::nullopt;
        }
        HGDIOBJ old = SelectObject(memory, bitmap);
        const BOOL copied = BitBlt(memory, 0, 0, width, height, m_dc, x, y, SRCCOPY);
        SelectObject(memory, old);

        std::optional<analysis::Image> result;
        BITMAP header{};
        if (copied && GetObjectA(bitmap, sizeof header, &header) && header.bmBitsPixel == 32) {
            analysis::Image image{width, height,
                                  std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height *
                                                            capture::kBytesPerPixel)};
            if (GetBitmapBits(bitmap, static_cast<LONG>(image.bgrx.size()), image.bgrx.data()) > 0) {
                for (std::size_t i = capture::kUnused; i < image.bgrx.size(); i += capture::kBytesPerPixel)
                    image.bgrx[i] = 0;
                result = std::move(image);
            }
        }
        DeleteObject(bitmap);
        DeleteDC(memory);
        return result;
    }

    CaptureAccess access() override { return {}; }

    // EnumWindows gives the top-level windows topmost first.
    std::vector<WindowSummary> visibleWindows() override {
        std::vector<WindowSummary> shown;
        EnumWindows(collectShown, reinterpret_cast<LPARAM>(&shown));
        return shown;
    }

    std::optional<WindowSummary> describe(WindowHandle handle) override {
        const HWND window = reinterpret_cast<HWND>(handle);
        if (!window || !IsWindow(window))
            return std::nullopt;
        return WindowSummary{handle, titleOf(window), classOf(window)};
    }

    // Where no window lies, WindowFromPoint may give the desktop itself.
    WindowHandle windowAt(int screenX, int screenY) override {
        const HWND under = WindowFromPoint(POINT{screenX, screenY});
        const HWND root = under ? GetAncestor(under, GA_ROOT) : nullptr;
        return root && root != GetDesktopWindow() ? reinterpret_cast<WindowHandle>(root) : 0;
    }

    // Measured from the corner of GetWindowRect, which is where the
    // window's drawing context that capture() reads from starts.
    std::optional<ClientArea> clientArea(WindowHandle handle) override {
        const HWND window = reinterpret_cast<HWND>(handle);
        if (!window || !IsWindow(window) || !isShown(window))
            return std::nullopt;
        RECT outer{}, inside{};
        POINT corner{0, 0};
        if (!GetWindowRect(window, &outer) || !GetClientRect(window, &inside) ||
            !ClientToScreen(window, &corner))
            return std::nullopt;
        return ClientArea{corner.x - outer.left, corner.y - outer.top, inside.right - inside.left,
                          inside.bottom - inside.top};
    }

    // The stacking of the top-level windows (GW_HWNDPREV, topmost windows
    // included) tells what lies over the rectangle; a capture of a covered
    // part would give the other window's pixels, or black.
    SeenCapture captureSeen(WindowHandle handle, int x, int y, int width, int height) override {
        SeenCapture seen;
        const HWND window = reinterpret_cast<HWND>(handle);
        if (!window || !IsWindow(window))
            return seen;
        seen.sight = Sight::NotShown;
        RECT outer{};
        if (!isShown(window) || !GetWindowRect(window, &outer))
            return seen;
        seen.onScreen = {outer.left + x, outer.top + y, width, height};
        const RECT rect{outer.left + x, outer.top + y, outer.left + x + width, outer.top + y + height};
        if (width <= 0 || height <= 0 || !onScreen(rect)) {
            seen.sight = Sight::OffScreen;
            return seen;
        }
        const HWND top = GetAncestor(window, GA_ROOT);
        if (const HWND over = windowOver(top ? top : window, rect)) {
            seen.sight = Sight::Covered;
            seen.coveredBy = titleOf(over);
            return seen;
        }
        seen.image = capture(handle, x, y, width, height);
        seen.sight = seen.image ? Sight::Seen : Sight::Gone;
        return seen;
    }

private:
    HWND m_window = nullptr;
    HDC m_dc = nullptr;
};

} // namespace

std::unique_ptr<WindowCapture> makeWindowCapture() {
    return std::make_unique<Win32WindowCapture>();
}

} // namespace sources
