// WindowCapture on an X server through Xlib, and makeWindowCapture() for X11
// builds.
#include "window_capture_x11.h"

#include "capture_access.h"
#include "capture_format.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <xcb/xcb.h>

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

// The children of a window, bottom to top; none when it has gone.
std::vector<Window> childrenOf(Display* display, Window window) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return {};
    std::vector<Window> all(children, children + count);
    if (children)
        XFree(children);
    return all;
}

bool childHasClass(Display* display, Window window, const std::string& className) {
    const auto children = childrenOf(display, window);
    return std::any_of(children.begin(), children.end(),
                       [&](Window child) { return hasClass(display, child, className); });
}

// The class of a window, empty when it has none.
std::string classOf(Display* display, Window window) {
    XClassHint hint{};
    if (!XGetClassHint(display, window, &hint))
        return {};
    std::string name = hint.res_class ? hint.res_class : "";
    XFree(hint.res_name);
    XFree(hint.res_class);
    return name;
}

// The window that carries the class of a top-level window: the window
// itself, or under a window manager's frame the first child with a class;
// 0 when neither has one.
Window classedWindow(Display* display, Window window) {
    if (!classOf(display, window).empty())
        return window;
    for (Window child : childrenOf(display, window)) {
        if (!classOf(display, child).empty())
            return child;
    }
    return 0;
}

// Latin-1 text (an X STRING) as UTF-8.
std::string utf8FromLatin1(const unsigned char* text, std::size_t length) {
    std::string out;
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char c = text[i];
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// The title of a window in UTF-8: _NET_WM_NAME, else WM_NAME (Latin-1, or
// compound text as Xlib converts it); empty when it has neither.
std::string titleOf(Display* display, Window window) {
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, netName, 0, 4096, False, utf8, &type, &format, &count, &remaining,
                           &data) == Success &&
        data) {
        std::string title =
            type == utf8 && format == 8 ? std::string(reinterpret_cast<char*>(data), count) : std::string();
        XFree(data);
        if (!title.empty())
            return title;
    }

    XTextProperty name{};
    if (!XGetWMName(display, window, &name) || !name.value)
        return {};
    std::string title;
    if (name.encoding == XA_STRING && name.format == 8) {
        title = utf8FromLatin1(name.value, name.nitems);
    } else if (name.encoding == utf8 && name.format == 8) {
        title.assign(reinterpret_cast<char*>(name.value), name.nitems);
    } else {
        char** list = nullptr;
        int pieces = 0;
        if (Xutf8TextPropertyToTextList(display, &name, &list, &pieces) >= Success && list) {
            for (int i = 0; i < pieces; ++i)
                title += list[i];
            XFreeStringList(list);
        }
    }
    XFree(name.value);
    return title;
}

// The outer rectangle (border included) of a viewable window; nothing when it is not shown
// or has gone.
std::optional<ScreenRect> shownRect(Display* display, Window window, XWindowAttributes& attributes) {
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return std::nullopt;
    int insideX = 0, insideY = 0;
    Window child = 0;
    if (!XTranslateCoordinates(display, window, attributes.root, 0, 0, &insideX, &insideY, &child))
        return std::nullopt;
    const int border = attributes.border_width;
    return ScreenRect{insideX - border, insideY - border, attributes.width + 2 * border,
                      attributes.height + 2 * border};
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

// The part of the rectangle (x, y, width x height) from the outer corner of
// `window` that lies on the window and on the screen, as an image of the
// whole rectangle with 0 elsewhere; nothing when none of it does or the
// server refuses. `attributes` are the window's, `insideX` and `insideY`
// its inside corner on the screen.
std::optional<analysis::Image> grab(Display* display, Window window, const XWindowAttributes& attributes,
                                    int insideX, int insideY, int x, int y, int width, int height,
                                    const ErrorTrap& trap) {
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
        XGetImage(display, window, left - insideX, top - insideY, static_cast<unsigned>(right - left),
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

bool intersect(const ScreenRect& a, const ScreenRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// What of a window's rectangle is only shadow: the _GTK_FRAME_EXTENTS
// (left, right, top, bottom) of a window that draws its own frame with a
// shadow around it, on the window itself or on its program's window inside
// a window manager's frame; the shown part of `outer` without them.
ScreenRect withoutShadow(Display* display, Window window, ScreenRect outer) {
    const Atom extents = XInternAtom(display, "_GTK_FRAME_EXTENTS", True);
    if (extents == None)
        return outer;
    for (const Window named : {window, classedWindow(display, window)}) {
        if (named == 0)
            continue;
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, remaining = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, named, extents, 0, 4, False, XA_CARDINAL, &type, &format, &count,
                               &remaining, &data) != Success ||
            !data)
            continue;
        const bool found = type == XA_CARDINAL && format == 32 && count == 4;
        long sides[4] = {};
        if (found)
            std::memcpy(sides, data, sizeof sides); // Xlib hands 32-bit items as longs
        XFree(data);
        if (!found)
            continue;
        return ScreenRect{outer.x + static_cast<int>(sides[0]), outer.y + static_cast<int>(sides[2]),
                          outer.width - static_cast<int>(sides[0] + sides[1]),
                          outer.height - static_cast<int>(sides[2] + sides[3])};
    }
    return outer;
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
    CaptureAccess access() override;
    std::vector<WindowSummary> visibleWindows() override;
    std::optional<WindowSummary> describe(WindowHandle window) override;
    WindowHandle windowAt(int screenX, int screenY) override;
    std::optional<ClientArea> clientArea(WindowHandle window) override;
    SeenCapture captureSeen(WindowHandle window, int x, int y, int width, int height) override;

private:
    // The title of the first window above `window` (or the child of the
    // root that holds it) that lies over `rect`, in `covering`; false when
    // none does.
    bool coveredAbove(Window window, const ScreenRect& rect, std::string& covering);
    // The shown windows above `top` whose rectangle meets `rect`, bottom to
    // top; nothing when `top` is no child of the root. Asked through a connection of XCB's, which sends the
    // questions about every window before it reads an answer: Xlib waits for each, and a desktop has dozens
    // of windows above a browser, most of them never shown.
    std::optional<std::vector<Window>> windowsOver(Window top, const ScreenRect& rect);
    xcb_connection_t* stackingConnection();
    // The child of the root that holds `window`, 0 when there is none.
    Window topLevelOf(Window window);

    // The top-level windows, topmost first.
    std::vector<Window> topLevelWindows();

    std::string m_displayName;
    Display* m_display = nullptr;
    // Opened at the first captureSeen().
    xcb_connection_t* m_stacking = nullptr;
};

X11WindowCapture::X11WindowCapture(const std::string& displayName)
    : m_displayName(displayName),
      m_display(XOpenDisplay(displayName.empty() ? nullptr : displayName.c_str())) {}

X11WindowCapture::~X11WindowCapture() {
    if (m_stacking)
        xcb_disconnect(m_stacking);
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
    return grab(m_display, window, attributes, insideX, insideY, x, y, width, height, trap);
}

CaptureAccess X11WindowCapture::access() {
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return captureAccessFor(m_display != nullptr, wayland != nullptr && *wayland != '\0');
}

std::vector<Window> X11WindowCapture::topLevelWindows() {
    auto windows = childrenOf(m_display, DefaultRootWindow(m_display));
    std::reverse(windows.begin(), windows.end()); // the tree lists them bottom to top
    return windows;
}

std::vector<WindowSummary> X11WindowCapture::visibleWindows() {
    std::vector<WindowSummary> shown;
    if (!m_display)
        return shown;
    // Windows that vanish during the walk raise errors that the trap
    // swallows; their calls fail, and they are left out.
    ErrorTrap trap(m_display);
    for (Window window : topLevelWindows()) {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(m_display, window, &attributes) || attributes.map_state != IsViewable)
            continue;
        const Window classed = classedWindow(m_display, window);
        if (classed == 0)
            continue;
        shown.push_back({window, titleOf(m_display, classed), classOf(m_display, classed)});
    }
    return shown;
}

std::optional<WindowSummary> X11WindowCapture::describe(WindowHandle handle) {
    if (!m_display || handle == 0)
        return std::nullopt;
    const auto window = static_cast<Window>(handle);
    ErrorTrap trap(m_display);
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(m_display, window, &attributes) || trap.failed())
        return std::nullopt;
    const Window classed = classedWindow(m_display, window);
    const Window named = classed != 0 ? classed : window;
    WindowSummary summary{handle, titleOf(m_display, named), classOf(m_display, named)};
    if (trap.failed()) // gone during the questions
        return std::nullopt;
    return summary;
}

WindowHandle X11WindowCapture::windowAt(int screenX, int screenY) {
    if (!m_display)
        return 0;
    ErrorTrap trap(m_display);
    for (Window window : topLevelWindows()) {
        XWindowAttributes attributes{};
        const auto rect = shownRect(m_display, window, attributes);
        // Input-only windows show nothing; a window manager may lay them
        // over the screen to catch the pointer.
        if (!rect || attributes.c_class == InputOnly)
            continue;
        if (screenX >= rect->x && screenX < rect->x + rect->width && screenY >= rect->y &&
            screenY < rect->y + rect->height)
            return window;
    }
    return 0;
}

std::optional<ClientArea> X11WindowCapture::clientArea(WindowHandle handle) {
    if (!m_display || handle == 0)
        return std::nullopt;
    const auto window = static_cast<Window>(handle);
    ErrorTrap trap(m_display);
    XWindowAttributes outer{};
    if (!shownRect(m_display, window, outer) || trap.failed())
        return std::nullopt;
    // The inside is the window with the class: the handle itself, or the
    // program's window in a window manager's frame; without a class, the
    // handle's own inside.
    const Window classed = classedWindow(m_display, window);
    const Window client = classed != 0 ? classed : window;
    XWindowAttributes inside{};
    int x = 0, y = 0;
    Window child = 0;
    if (!XGetWindowAttributes(m_display, client, &inside) ||
        !XTranslateCoordinates(m_display, client, window, 0, 0, &x, &y, &child) || trap.failed())
        return std::nullopt;
    // Measured from the handle's inside corner; its outer corner lies one
    // border width further up and left.
    return ClientArea{x + outer.border_width, y + outer.border_width, inside.width, inside.height};
}

Window X11WindowCapture::topLevelOf(Window window) {
    const Window root = DefaultRootWindow(m_display);
    for (int depth = 0; depth < 16 && window != 0; ++depth) {
        Window treeRoot = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(m_display, window, &treeRoot, &parent, &children, &count))
            return 0;
        if (children)
            XFree(children);
        if (parent == root)
            return window;
        window = parent;
    }
    return 0;
}

xcb_connection_t* X11WindowCapture::stackingConnection() {
    if (!m_stacking) {
        m_stacking = xcb_connect(m_displayName.empty() ? nullptr : m_displayName.c_str(), nullptr);
    }
    if (xcb_connection_has_error(m_stacking)) {
        xcb_disconnect(m_stacking);
        m_stacking = nullptr;
    }
    return m_stacking;
}

std::optional<std::vector<Window>> X11WindowCapture::windowsOver(Window top, const ScreenRect& rect) {
    std::vector<Window> over;
    xcb_connection_t* connection = stackingConnection();
    if (!connection)
        return over;
    const auto root = static_cast<xcb_window_t>(DefaultRootWindow(m_display));
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr);
    if (!tree)
        return over;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    const int count = xcb_query_tree_children_length(tree);
    int at = 0;
    while (at < count && children[at] != top)
        ++at;
    // The windows above, bottom to top. Their rectangles first, all asked
    // for before any answer is read: one round trip for all of them.
    std::vector<xcb_window_t> above(children + std::min(at + 1, count), children + count);
    std::free(tree);
    if (at == count)
        return std::nullopt;
    std::vector<xcb_get_geometry_cookie_t> rectangles;
    rectangles.reserve(above.size());
    for (const xcb_window_t window : above)
        rectangles.push_back(xcb_get_geometry(connection, window));
    std::vector<xcb_window_t> meeting;
    for (std::size_t i = 0; i < above.size(); ++i) {
        // A window gone meanwhile answers with an error, which is dropped.
        xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(connection, rectangles[i], nullptr);
        if (!geometry)
            continue;
        const int border = geometry->border_width;
        const ScreenRect outer{geometry->x, geometry->y, geometry->width + 2 * border,
                               geometry->height + 2 * border};
        std::free(geometry);
        if (intersect(outer, rect))
            meeting.push_back(above[i]);
    }
    // Of those, the ones shown: mapped, and not input-only (which show
    // nothing).
    std::vector<xcb_get_window_attributes_cookie_t> attributes;
    attributes.reserve(meeting.size());
    for (const xcb_window_t window : meeting)
        attributes.push_back(xcb_get_window_attributes(connection, window));
    for (std::size_t i = 0; i < meeting.size(); ++i) {
        xcb_get_window_attributes_reply_t* reply =
            xcb_get_window_attributes_reply(connection, attributes[i], nullptr);
        if (!reply)
            continue;
        if (reply->map_state == XCB_MAP_STATE_VIEWABLE && reply->_class != XCB_WINDOW_CLASS_INPUT_ONLY)
            over.push_back(meeting[i]);
        std::free(reply);
    }
    return over;
}

bool X11WindowCapture::coveredAbove(Window window, const ScreenRect& rect, std::string& covering) {
    // The window is a child of the root as a rule; else the one that holds it.
    std::optional<std::vector<Window>> over = windowsOver(window, rect);
    if (!over) {
        const Window top = topLevelOf(window);
        over = top != 0 ? windowsOver(top, rect) : std::nullopt;
    }
    for (const Window above : over.value_or(std::vector<Window>{})) {
        Window root = 0;
        int x = 0, y = 0;
        unsigned width = 0, height = 0, border = 0, depth = 0;
        if (!XGetGeometry(m_display, above, &root, &x, &y, &width, &height, &border, &depth))
            continue;
        const ScreenRect outer{x, y, static_cast<int>(width + 2 * border),
                               static_cast<int>(height + 2 * border)};
        if (!intersect(withoutShadow(m_display, above, outer), rect))
            continue;
        const Window classed = classedWindow(m_display, above);
        covering = titleOf(m_display, classed != 0 ? classed : above);
        return true;
    }
    return false;
}

SeenCapture X11WindowCapture::captureSeen(WindowHandle handle, int x, int y, int width, int height) {
    SeenCapture seen;
    if (!m_display || handle == 0)
        return seen;
    const auto window = static_cast<Window>(handle);
    ErrorTrap trap(m_display);
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(m_display, window, &attributes) || trap.failed())
        return seen;
    // A window manager unmaps a minimised window and those of another
    // desktop.
    seen.sight = Sight::NotShown;
    int insideX = 0, insideY = 0;
    Window child = 0;
    if (attributes.map_state != IsViewable ||
        !XTranslateCoordinates(m_display, window, attributes.root, 0, 0, &insideX, &insideY, &child) ||
        trap.failed())
        return seen;
    const int border = attributes.border_width;
    seen.onScreen = {insideX - border + x, insideY - border + y, width, height};
    if (width <= 0 || height <= 0 || seen.onScreen.x < 0 || seen.onScreen.y < 0 ||
        seen.onScreen.x + width > WidthOfScreen(attributes.screen) ||
        seen.onScreen.y + height > HeightOfScreen(attributes.screen)) {
        seen.sight = Sight::OffScreen;
        return seen;
    }
    if (coveredAbove(window, seen.onScreen, seen.coveredBy)) {
        seen.sight = Sight::Covered;
        return seen;
    }
    seen.image = grab(m_display, window, attributes, insideX, insideY, x, y, width, height, trap);
    if (trap.failed()) {
        seen.image.reset();
        seen.sight = Sight::Gone;
        return seen;
    }
    seen.sight = Sight::Seen;
    return seen;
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
