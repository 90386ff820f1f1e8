#pragma once

// The reader a player teaches for their own table. It watches the result box
// of a taught table's window and, once a picture has stood still for a few
// ticks, recognises it against the profile's pictures:
// - a number recognised surely is committed as the Betvoyager reader commits
//   one (entry box, evaluation), once: after it the reader takes the same
//   number again only once the waiting picture ("keine Zahl") or another
//   number has been seen;
// - a picture it is not sure of is never committed: the reader asks the
//   player, offering the nearest numbers, and holds back what it sees after
//   it until the answer comes, so that no spin is lost or taken out of turn;
//   the answer is taught and, when it is a number, committed.
// While teaching, it commits nothing and asks about every picture it does
// not know yet.

#include "analysis/picture_model.h"
#include "picture_match.h"
#include "table_profile.h"
#include "window_capture.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace analysis {
class FormModel;
}

namespace sources {

// Keeps the picture of each committed read, so that the player can check
// later what the reader saw. Returns the name the picture is kept under
// (empty when it could not be kept), which the spin's journal event names.
class ReadPictureKeeper {
public:
    virtual ~ReadPictureKeeper() = default;
    virtual std::string keep(const analysis::Image& picture, int number, float confidence) = 0;
};

// A keeper that keeps nothing.
ReadPictureKeeper& noPictureKeeper();

// A picture the reader asks about, with the meanings it lies nearest to.
struct ReaderQuestion {
    analysis::Image picture;
    PictureFingerprint fingerprint;
    std::vector<int> nearest;
};

// Ticks a picture must stand still before the reader looks at it.
inline constexpr int kSteadyTicks = 3;
// The most new pictures held back behind an unanswered question; later ones
// are dropped (the player has been away for minutes).
inline constexpr std::size_t kMostHeldBack = 200;
// Two captures this close are the same picture standing still: noise,
// smoothing and a moving border stay below it.
inline constexpr float kStillDistance = 0.12f;

class ProfileReader {
public:
    enum class State {
        Stopped,
        Watching,      // reading or teaching, nothing to ask
        Asking,        // waiting for the player's answer to question()
        WindowMissing, // no window of the profile is open; it is looked for on every tick
        WindowResized, // the window's inside has another size than when it was taught
    };

    enum class Answer {
        Taught,    // taught (and committed, when reading a number)
        Conflicts, // the picture is taught already with another meaning; nothing changed
        NoQuestion,
    };

    ProfileReader(analysis::FormModel& form, WindowCapture& capture,
                  ReadPictureKeeper& keeper = noPictureKeeper());

    // Reads the table of `profile`: finds its window (class and title) and
    // watches it from the next tick. Returns false, having changed nothing,
    // when no such window is open; missingWindowText() says so.
    bool startReading(TableProfile profile);

    // Teaches the pictures of `window`'s box to `profile` (whose window,
    // box and inside size the player has just chosen): asks about every
    // steady picture it does not know, commits nothing.
    void startTeaching(TableProfile profile, WindowHandle window);

    void stop();

    // One tick: captures the box, waits for it to stand still, and
    // recognises each new picture.
    void tick();

    // The player's answer to question(): a number 0 to 36, or kNoNumber for
    // a picture that shows none.
    Answer answer(int meaning);

    // The player leaves the question unanswered: the picture is neither
    // taught nor committed, and the reader goes on with what came after it.
    void skipQuestion();

    State state() const { return m_state; }
    bool teaching() const { return m_teaching; }
    const std::optional<ReaderQuestion>& question() const { return m_question; }
    const TableProfile& profile() const { return m_profile; }
    WindowHandle window() const { return m_window; }
    // The box as last captured, for a live picture.
    const analysis::Image& lastCapture() const { return m_lastCapture; }

    // Called after each committed read with its number, confidence (1 for
    // an answer) and the name its picture was kept under.
    std::function<void(int number, float confidence, const std::string& pictureName)> onCommitted;

private:
    struct Sighting {
        analysis::Image picture;
        PictureFingerprint fingerprint;
    };

    bool findWindow();
    bool windowStillThere();
    float stillDistance() const;
    void look(const analysis::Image& picture);
    void work();
    void take(int meaning, float confidence, const analysis::Image& picture);

    analysis::FormModel& m_form;
    WindowCapture& m_capture;
    ReadPictureKeeper& m_keeper;
    TableProfile m_profile;
    State m_state = State::Stopped;
    bool m_teaching = false;
    WindowHandle m_window = 0;
    analysis::Image m_lastCapture;

    // The picture standing still, and for how many ticks.
    std::optional<PictureFingerprint> m_still;
    int m_stillTicks = 0;
    // Whether the standing picture has been looked at.
    bool m_seen = false;
    // The last new picture: a picture seen again right after it (the same
    // number after a flicker of the capture) is not new.
    std::optional<PictureFingerprint> m_lastSighting;
    // New pictures not yet dealt with, oldest first; the first is asked
    // about when it is not recognised.
    std::deque<Sighting> m_waiting;
    std::optional<ReaderQuestion> m_question;
    // The number last taken, kNoNumber after the waiting picture: the latch.
    int m_lastTaken = kNoNumber;
};

// What the player is told when the table's window is not open.
std::string missingWindowText(const TableProfile& profile);
// ... and when it has another size than when it was taught.
std::string resizedWindowText(const TableProfile& profile, const ClientArea& now);

} // namespace sources
