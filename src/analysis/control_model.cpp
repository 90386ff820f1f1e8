/*
 * Each setter ignores an equal value and otherwise stores before notifying, so listeners read the
 * new state and one that writes the same value back causes no endless recursion.
 */
#include "control_model.h"

namespace analysis {

void ControlModel::setText(std::string text) {
    if (text == m_text)
        return;
    m_text = std::move(text);
    notify();
    // Runs after the listeners, so a text set by the rule reaches them as a second, later change.
    if (m_changeRule)
        m_changeRule();
}

void ControlModel::setBackground(Colour colour) {
    if (colour == m_background)
        return;
    m_background = colour;
    notify();
}

void ControlModel::setVisible(bool visible) {
    if (visible == m_visible)
        return;
    m_visible = visible;
    notify();
}

void ControlModel::setEnabled(bool enabled) {
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    notify();
}

void ControlModel::setChecked(bool checked) {
    if (checked == m_checked)
        return;
    m_checked = checked;
    notify();
}

void ControlModel::notify() {
    // A listener must not add another to this control here, because growing the vector invalidates
    // the loop's iterators.
    for (const auto& listener : m_listeners)
        listener();
}

} // namespace analysis
