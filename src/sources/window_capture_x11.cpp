// WindowCapture on an X server through Xlib, and makeWindowCapture() for X11
// builds.
#include "window_capture_x11.h"

#include "capture_format.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <bit>
#include <cstring>

namespace sources {

namespace {

// Errors reported by the server while an ErrorTrap is active.
int g_trappedErrors = 0;

int countError(Display*, XErrorEvent*) {
    ++g_trappedErrors;
    return 0;
}

// Catches the X errors of the calls made during its lifetime instead of
// letting Xlib's default handler end the process. Every call used under it
// waits for the server's answer, so its error has arrived when it returns.
class ErrorTrap {
public:
    explicit ErrorTrap(Display* display) : m_display(display) {
        XSync(m_display, False); // earlier errors still go to the previous handler
        g_trappedErrors = 0;
        m_previous = XSetErrorHandler(countError);
    }
    ~ErrorTrap() {
        XSync(m_display, False);
        XSetErrorHandler(m_previous);
    }
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;

    bool failed() const { return g_trappedErrors != 0; }

private:
    Display* m_display;
    XErrorHandler m_previous = nullptr;
};

bool hasClass(Display* display, Window window, const std::string& className) {
    XClassHint hint{};
    if (!XGetClassHint(display, window, &hint))
        return false;
    const bool match = hint.res_class != nullptr && className == hint.res_class;
    XFree(hint.res_name);
    XFree(hint.res_class);
    return match;
}

bool childHasClass(Display* display, Window window, const std::string& className) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return false;
    bool match = false;
    for (unsigned i = 0; i < count && !match; ++i)
        match = hasClass(display, children[i], className);
    if (children)
        XFree(children);
    return match;
}

// One 8-bit channel of a pixel value, given the channel's mask.
std::uint8_t channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0)
        return 0;
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    const unsigned long value = (pixel & mask) >> shift;
    return static_cast<std::uint8_t>(bits >= 8 ? value >> (bits - 8) : value * 255 / ((1ul << bits) - 1));
}

// Copies an XImage into `out` at (left, top).
void copyPixels(XImage* image, analysis::Image& out, int left, int top) {
    using namespace capture;
    const bool plainBgrx = image->bits_per_pixel == 32 && image->byte_order == LSBFirst &&
                           image->red_mask == 0xFF0000 && image->green_mask == 0xFF00 &&
                           image->blue_mask == 0xFF;
    for (int y = 0; y < image->height; ++y) {
        std::uint8_t* to =
            out.bgrx.data() + (static_cast<std::size_t>(top + y) * out.width + left) * kBytesPerPixel;
        const auto* from = reinterpret_cast<const std::uint8_t*>(image->data) +
                           static_cast<std::size_t>(y) * image->bytes_per_line;
        for (int x = 0; x < image->width; ++x, to += kBytesPerPixel) {
            if (plainBgrx) {
                to[kBlue] = from[4 * x];
                to[kGreen] = from[4 * x + 1];
                to[kRed] = from[4 * x + 2];
            } else {
                const unsigned long pixel = XGetPixel(image, x, y);
                to[kBlue] = channel(pixel, image->blue_mask);
                to[kGreen] = channel(pixel, image->green_mask);
                to[kRed] = channel(pixel, image->red_mask);
            }
            to[kUnused] = 0; // what the server puts there depends on the other program
        }
    }
}

// Top-level windows are the children of the root window; with a window
// manager that reparents, the class is found on the child one level down and
// the top-level frame counts as the window, so that its corner is the outer
// top-left corner. X errors (a window that has gone away meanwhile) are
// caught around every call and make the call find or capture nothing; they
// never end the program.
class X11WindowCapture : public WindowCapture {
public:
    // Connects to the named display, or to $DISPLAY when the name is empty.
    explicit X11WindowCapture(const std::string& displayName);
    ~X11WindowCapture() override;
    X11WindowCapture(const X11WindowCapture&) = delete;
    X11WindowCapture& operator=(const X11WindowCapture&) = delete;

    // False when no X server could be reached; then nothing is ever found.
    bool connected() const { return m_display != nullptr; }

    WindowHandle findWindow(const std::string& className) override;
    bool isWindowOfClass(WindowHandle window, const std::string& className) override;
    std::optional<analysis::Image> capture(WindowHandle window, int x, int y, int width, int height) override;

private:
    Display* m_display = nullptr;
};

X11WindowCapture::X11WindowCapture(const std::string& displayName)
    : m_display(XOpenDisplay(displayName.empty() ? nullptr : displayName.c_str())) {}

X11WindowCapture::~X11WindowCapture() {
    if (m_display)
        XCloseDisplay(m_display);
}

WindowHandle X11WindowCapture::findWindow(const std::string& className) {
    if (!m_display)
        return 0;
    ErrorTrap trap(m_display);
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count))
        return 0;
    // Children come bottom to top; the topmost match wins. A window that
    // vanishes during the walk raises an error that the trap swallows.
    WindowHandle found = 0;
    for (unsigned i = count; i-- > 0 && found == 0;) {
        if (hasClass(m_display, children[i], className) || childHasClass(m_display, children[i], className))
            found = children[i];
    }
    if (children)
        XFree(children);
    return found;
}

bool X11WindowCapture::isWindowOfClass(WindowHandle handle, const std::string& className) {
    if (!m_display || handle == 0)
        return false;
    const auto window = static_cast<Window>(handle);
    // The class lies on the window itself, or one level down when the
    // handle is a window manager's frame, as findWindow() found it. A window
    // that no longer exists raises an error that the trap swallows.
    ErrorTrap trap(m_display);
    const bool match = hasClass(m_display, window, className) || childHasClass(m_display, window, className);
    return match && !trap.failed();
}

std::optional<analysis::Image> X11WindowCapture::capture(WindowHandle handle, int x, int y, int width,
                                                         int height) {
    if (!m_display || handle == 0 || width <= 0 || height <= 0)
        return std::nullopt;
    const auto window = static_cast<Window>(handle);
    ErrorTrap trap(m_display);

    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(m_display, window, &attributes) || trap.failed() ||
        attributes.map_state != IsViewable)
        return std::nullopt;

    // The window's inside corner on the screen; its outer corner lies one
    // border width further up and left.
    int insideX = 0, insideY = 0;
    Window child = 0;
    if (!XTranslateCoordinates(m_display, window, attributes.root, 0, 0, &insideX, &insideY, &child) ||
        trap.failed())
        return std::nullopt;
    const int border = attributes.border_width;
    const int outerX = insideX - border;
    const int outerY = insideY - border;

    // The part of the asked rectangle that lies on the window and on the
    // screen, in screen coordinates.
    const int askedX = outerX + x;
    const int askedY = outerY + y;
    const int left = std::max({askedX, outerX, 0});
    const int top = std::max({askedY, outerY, 0});
    const int right =
        std::min({askedX + width, outerX + attributes.width + 2 * border, WidthOfScreen(attributes.screen)});
    const int bottom = std::min(
        {askedY + height, outerY + attributes.height + 2 * border, HeightOfScreen(attributes.screen)});
    if (left >= right || top >= bottom)
        return std::nullopt;

    XImage* image =
        XGetImage(m_display, window, left - insideX, top - insideY, static_cast<unsigned>(right - left),
                  static_cast<unsigned>(bottom - top), AllPlanes, ZPixmap);
    if (!image || trap.failed()) {
        if (image)
            XDestroyImage(image);
        return std::nullopt;
    }

    analysis::Image out{
        width, height,
        std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * capture::kBytesPerPixel)};
    copyPixels(image, out, left - askedX, top - askedY);
    XDestroyImage(image);
    return out;
}

} // namespace

std::unique_ptr<WindowCapture> makeWindowCapture() {
    // Without a server the capture is made all the same; it finds no window.
    return std::make_unique<X11WindowCapture>(std::string());
}

std::unique_ptr<WindowCapture> makeX11WindowCapture(const std::string& displayName) {
    auto capture = std::make_unique<X11WindowCapture>(displayName);
    if (!capture->connected())
        return nullptr;
    return capture;
}

} // namespace sources
