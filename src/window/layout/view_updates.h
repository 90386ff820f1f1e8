#pragma once

#include <QObject>

#include <functional>
#include <vector>

namespace window {

// Brings the widgets up to date with their models. Outside a command a widget
// follows each change of its model at once. While a command of the window
// runs, a widget is brought up to date once, when the command ends: a replay
// changes the entry box, the counters and the grids a thousand times, and no
// one sees any state but the last. Should the command run an event loop of
// its own (a message box, the reading's progress), the widgets are brought
// up to date in that loop before it paints.
class ViewUpdates : public QObject {
    Q_OBJECT
public:
    using View = std::size_t;

    // A view and the function that makes it show its model's present state.
    View addView(std::function<void()> update);

    // The model of `view` changed.
    void modelChanged(View view);

    // Holds back the updates while alive; when the last one ends, every view
    // whose model changed is brought up to date.
    class CommandScope {
    public:
        explicit CommandScope(ViewUpdates& updates);
        ~CommandScope();
        CommandScope(const CommandScope&) = delete;
        CommandScope& operator=(const CommandScope&) = delete;

    private:
        ViewUpdates& m_updates;
    };

    // Brings every view whose model changed up to date now.
    void updatePendingViews();

private:
    void updateInEventLoop();

    std::vector<std::function<void()>> m_updates;
    std::vector<bool> m_pending;
    std::vector<View> m_pendingViews;
    int m_openScopes = 0;
    bool m_updatePosted = false;
};

} // namespace window
