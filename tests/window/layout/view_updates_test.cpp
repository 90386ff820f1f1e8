#include "window/layout/view_updates.h"

#include <QCoreApplication>

#include <gtest/gtest.h>
#include <vector>

namespace {

// Two views that count how often they were brought up to date.
struct TwoViews {
    window::ViewUpdates updates;
    std::vector<int> shown = {0, 0};
    window::ViewUpdates::View first = updates.addView([this] { ++shown[0]; });
    window::ViewUpdates::View second = updates.addView([this] { ++shown[1]; });
};

} // namespace

TEST(ViewUpdates, OutsideACommandEveryChangeIsShownAtOnce) {
    TwoViews v;
    v.updates.modelChanged(v.first);
    v.updates.modelChanged(v.first);
    EXPECT_EQ(v.shown, (std::vector{2, 0}));
}

TEST(ViewUpdates, ACommandShowsEachChangedViewOnceWhenItsOutermostScopeEnds) {
    TwoViews v;
    {
        const window::ViewUpdates::CommandScope command(v.updates);
        {
            const window::ViewUpdates::CommandScope inner(v.updates);
            for (int i = 0; i < 1000; ++i)
                v.updates.modelChanged(v.first);
        }
        EXPECT_EQ(v.shown, (std::vector{0, 0})) << "the command still runs";
    }
    EXPECT_EQ(v.shown, (std::vector{1, 0})) << "the unchanged view is left alone";

    v.updates.modelChanged(v.first);
    EXPECT_EQ(v.shown, (std::vector{2, 0})) << "after the command, changes are shown at once again";
}

TEST(ViewUpdates, AChangeMadeWhileShowingIsShownBeforeTheCommandReturns) {
    // Showing the first view changes the second view's model, as a selected
    // option button unselects the others.
    window::ViewUpdates updates;
    int secondShown = 0;
    window::ViewUpdates::View second = updates.addView([&] { ++secondShown; });
    window::ViewUpdates::View first = updates.addView([&] { updates.modelChanged(second); });
    {
        const window::ViewUpdates::CommandScope command(updates);
        updates.modelChanged(first);
    }
    EXPECT_EQ(secondShown, 1);
}

TEST(ViewUpdates, AnEventLoopWithinACommandShowsThePendingChanges) {
    // A message box or a progress dialog runs an event loop of its own in
    // the middle of a command; the window it paints shows the state so far.
    TwoViews v;
    const window::ViewUpdates::CommandScope command(v.updates);
    v.updates.modelChanged(v.second);
    QCoreApplication::processEvents();
    EXPECT_EQ(v.shown, (std::vector{0, 1}));

    v.updates.modelChanged(v.second);
    QCoreApplication::processEvents();
    EXPECT_EQ(v.shown, (std::vector{0, 2})) << "a later change in the same command is shown too";
}
