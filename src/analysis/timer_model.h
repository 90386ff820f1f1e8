#pragma once

#include <functional>
#include <vector>

namespace analysis {

// A timer of the window: it fires every `interval` milliseconds while it is
// enabled and its interval is above 0. The window drives a real timer from it.
class TimerModel {
public:
    using Listener = std::function<void()>;

    int interval() const { return m_interval; }
    bool enabled() const { return m_enabled; }
    bool running() const { return m_enabled && m_interval > 0; }

    void setInterval(int milliseconds) {
        m_interval = milliseconds;
        notify();
    }
    void setEnabled(bool enabled) {
        m_enabled = enabled;
        notify();
    }

    void addListener(Listener listener) { m_listeners.push_back(std::move(listener)); }

private:
    void notify() {
        for (const auto& listener : m_listeners)
            listener();
    }

    int m_interval = 0;
    bool m_enabled = true;
    std::vector<Listener> m_listeners;
};

} // namespace analysis
