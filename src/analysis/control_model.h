#pragma once

#include "colours.h"

#include <functional>
#include <string>
#include <vector>

namespace analysis {

// The state of one control that the program's commands read or write: its
// text or caption, its background colour, whether it is shown, enabled or
// (for an option button) selected. The window shows these models; the
// commands never touch a widget.
class ControlModel {
public:
    using Listener = std::function<void()>;

    ControlModel() = default;
    explicit ControlModel(Colour background, std::string text = {})
        : m_text(std::move(text)), m_background(background) {}

    const std::string& text() const { return m_text; }
    // Writing a text equal to the current one is no change. A real change
    // runs the change rule at once, nested inside this call.
    void setText(std::string text);

    Colour background() const { return m_background; }
    void setBackground(Colour colour);

    bool visible() const { return m_visible; }
    void setVisible(bool visible);

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    bool checked() const { return m_checked; }
    void setChecked(bool checked);

    // The control's own change handler, run after every change of its text.
    void setChangeRule(std::function<void()> rule) { m_changeRule = std::move(rule); }

    // Views listen here and follow every change of any property.
    void addListener(Listener listener) { m_listeners.push_back(std::move(listener)); }

protected:
    void notify();

private:
    std::string m_text;
    Colour m_background = 0;
    bool m_visible = true;
    bool m_enabled = true;
    bool m_checked = false;
    std::function<void()> m_changeRule;
    std::vector<Listener> m_listeners;
};

} // namespace analysis
