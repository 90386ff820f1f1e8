#pragma once

#include "sources/capture_format.h"
#include "sources/window_capture.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sources_testing {

// A desktop made up by the test: which windows exist (by class) and what the
// captured square shows. Like a real desktop it captures a window whatever
// its class. Records every capture request.
class FakeWindowCapture : public sources::WindowCapture {
public:
    struct Request {
        sources::WindowHandle window;
        int x, y, width, height;
    };

    sources::WindowHandle findWindow(const std::string& className) override {
        searchedClasses.push_back(className);
        const auto it = windows.find(className);
        return it == windows.end() ? 0 : it->second;
    }

    bool isWindowOfClass(sources::WindowHandle window, const std::string& className) override {
        const auto it = windows.find(className);
        return it != windows.end() && it->second == window;
    }

    // Gives `shown` (cut or padded to the asked size), or nothing while
    // `shown` is empty or the window asked for is not one of `windows`,
    // whatever its class.
    std::optional<analysis::Image> capture(sources::WindowHandle window, int x, int y, int width,
                                           int height) override {
        requests.push_back({window, x, y, width, height});
        bool known = false;
        for (const auto& entry : windows)
            known = known || entry.second == window;
        if (!known || !shown)
            return std::nullopt;
        // A plain copy: the unused byte comes back as the other program left it.
        analysis::Image out{width, height,
                            std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
        for (int row = 0; row < std::min(height, shown->height); ++row)
            std::copy_n(shown->bgrx.begin() + static_cast<std::ptrdiff_t>(row) * shown->width * 4,
                        std::min(width, shown->width) * 4,
                        out.bgrx.begin() + static_cast<std::ptrdiff_t>(row) * width * 4);
        return out;
    }

    sources::CaptureAccess access() override { return accessGiven; }

    // Every window of `windows`, with its title from `titles`.
    std::vector<sources::WindowSummary> visibleWindows() override {
        std::vector<sources::WindowSummary> all;
        for (const auto& [className, handle] : windows)
            all.push_back({handle, titles[handle], className});
        return all;
    }

    std::optional<sources::WindowSummary> describe(sources::WindowHandle window) override {
        for (const auto& summary : visibleWindows())
            if (summary.handle == window)
                return summary;
        return std::nullopt;
    }

    sources::WindowHandle windowAt(int, int) override { return windowUnderPointer; }

    // `inside`, for every window of `windows` unless they are minimised.
    std::optional<sources::ClientArea> clientArea(sources::WindowHandle window) override {
        if (!known(window) || minimised)
            return std::nullopt;
        return inside;
    }

    bool known(sources::WindowHandle window) const {
        for (const auto& entry : windows)
            if (entry.second == window)
                return true;
        return false;
    }

    // `sight` for every window of `windows`, which lie with their outer
    // corner at (cornerX, cornerY) of the screen; the pixels of capture() when seen.
    sources::SeenCapture captureSeen(sources::WindowHandle window, int x, int y, int width,
                                     int height) override {
        sources::SeenCapture seen;
        if (!known(window))
            return seen;
        seen.sight = minimised ? sources::Sight::NotShown : sight;
        if (seen.sight != sources::Sight::NotShown)
            seen.onScreen = {cornerX + x, cornerY + y, width, height};
        if (seen.sight == sources::Sight::Covered)
            seen.coveredBy = coveredBy;
        if (seen.sight == sources::Sight::Seen)
            seen.image = capture(window, x, y, width, height);
        return seen;
    }

    std::map<std::string, sources::WindowHandle> windows;
    std::map<sources::WindowHandle, std::string> titles;
    std::optional<analysis::Image> shown;
    sources::CaptureAccess accessGiven;
    sources::WindowHandle windowUnderPointer = 0;
    sources::ClientArea inside{4, 24, 800, 600};
    // Minimised: listed and described, but with no inside and not seen.
    bool minimised = false;
    sources::Sight sight = sources::Sight::Seen;
    std::string coveredBy;
    int cornerX = 100;
    int cornerY = 50;

    std::vector<std::string> searchedClasses;
    std::vector<Request> requests;
};

} // namespace sources_testing
