/*
 * Runs a view's update at once, or lists the view while a command scope is open. The list is
 * emptied by the end of the outermost scope or by a queued call, whichever comes first.
 */
#include "view_updates.h"

#include <utility>

namespace window {

ViewUpdates::View ViewUpdates::addView(std::function<void()> update) {
    m_updates.push_back(std::move(update));
    m_pending.push_back(false);
    return m_updates.size() - 1;
}

void ViewUpdates::modelChanged(View view) {
    if (m_openScopes == 0) {
        m_updates[view]();
        return;
    }
    if (m_pending[view])
        return;
    m_pending[view] = true;
    m_pendingViews.push_back(view);
    if (!m_updatePosted) {
        m_updatePosted = true;
        QMetaObject::invokeMethod(this, &ViewUpdates::updateInEventLoop, Qt::QueuedConnection);
    }
}

void ViewUpdates::updatePendingViews() {
    // An update may change a model again (a selected option button unselects
    // the others), which may add views to the list.
    while (!m_pendingViews.empty()) {
        // The swap lets updates append to the member list during the loop. Flags are cleared
        // before the first update runs, so a change made by an update under an open scope lists
        // its view again.
        std::vector<View> views;
        views.swap(m_pendingViews);
        for (View view : views)
            m_pending[view] = false;
        for (View view : views)
            m_updates[view]();
    }
}

void ViewUpdates::updateInEventLoop() {
    m_updatePosted = false;
    updatePendingViews();
}

ViewUpdates::CommandScope::CommandScope(ViewUpdates& updates) : m_updates(updates) {
    ++m_updates.m_openScopes;
}

ViewUpdates::CommandScope::~CommandScope() {
    // Scopes nest: going from 2 to 1 updates nothing.
    if (--m_updates.m_openScopes == 0)
        m_updates.updatePendingViews();
}

} // namespace window
