#pragma once

// The reader a player teaches for their own table. It watches the result box
// of a taught table's window and recognises each capture against the
// profile's pictures:
// - a number recognised on kSureTicks captures, with none of another
//   meaning between them, is committed as the Betvoyager reader commits one
//   (entry box, evaluation), at once, while the table still animates it
//   too, and once: after it the reader
//   takes the same number again only once the waiting picture ("keine
//   Zahl") or another number has been seen; the number on show when reading
//   starts is not taken;
// - a picture it is not sure of is never committed: once it has stood still
//   for kSteadyTicks, the reader asks the player, offering the nearest
//   numbers, and holds back what it sees after it until the answer comes,
//   so that no spin is lost or taken out of turn; the answer is taught and,
//   when it is a number, committed;
// - a box it cannot see as it is (covered by another window, off the
//   screen, in a window minimised) is not captured, and a blank capture
//   (black or one colour) is neither asked about nor the waiting picture:
//   either changes nothing.
// While teaching, it commits nothing and asks about every picture that is not
// clearly one it knows already.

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

// Keeps the picture of each committed read, with the table it was read at,
// so that the player can check later what the reader saw and teach a wrong
// read again. Returns the name the picture is kept under (empty when it
// could not be kept), which the spin's journal event names.
class ReadPictureKeeper {
public:
    virtual ~ReadPictureKeeper() = default;
    virtual std::string keep(const analysis::Image& picture, int number, float confidence,
                             const std::string& table) = 0;
};

// A keeper that keeps nothing.
ReadPictureKeeper& noPictureKeeper();

// A picture the reader asks about, with the meanings it lies nearest to.
struct ReaderQuestion {
    analysis::Image picture;
    PictureFingerprint fingerprint;
    std::vector<int> nearest;
};

// Ticks a picture must stand still before the reader asks about it.
inline constexpr int kSteadyTicks = 3;
// Captures recognised as the same meaning, with none of another meaning
// between them, before the reader takes it: a single capture in the middle
// of a change may lie near another picture.
inline constexpr int kSureTicks = 2;
// While teaching, a picture is known only when it lies within this share of
// the threshold; beyond, it is asked about and taught too.
inline constexpr float kClearlyKnownShare = 0.5f;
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
        BoxHidden,     // the box is not seen as it is: boxSight() says why
    };

    enum class Answer {
        Taught,    // taught (and committed, when reading a number)
        Conflicts, // the picture is taught already with another meaning; nothing changed
        NoQuestion,
    };

    ProfileReader(analysis::FormModel& form, WindowCapture& capture,
                  ReadPictureKeeper& keeper = noPictureKeeper());

    // Reads the table of `profile`: finds its window (class and title) and
    // watches it from the next tick. The number on show is not taken: the
    // first number read is one that comes after it. Returns false, having
    // changed nothing, when no such window is open; missingWindowText() says
    // so.
    bool startReading(TableProfile profile);

    // Teaches the pictures of `window`'s box to `profile` (whose window,
    // box and inside size the player has just chosen): asks about every
    // steady picture it does not clearly know, commits nothing.
    void startTeaching(TableProfile profile, WindowHandle window);

    void stop();

    // One tick: captures the box where it is seen and recognises it.
    void tick();

    // The player's answer to question(): a number 0 to 36, or kNoNumber for
    // a picture that shows none.
    Answer answer(int meaning);

    // A read found wrong afterwards: its picture is taught as `meaning` in
    // place of what the reader took it for.
    void relearn(const PictureFingerprint& picture, int meaning) {
        m_profile.pictures.relearn(picture, meaning);
    }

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
    // How the box lay on the screen at the last tick that found the window
    // at its size, and the window over it when covered; where it lay
    // (empty before).
    Sight boxSight() const { return m_sight; }
    const std::string& coveredBy() const { return m_coveredBy; }
    const ScreenRect& boxOnScreen() const { return m_boxOnScreen; }
    // The window's inside as last found.
    const ClientArea& inside() const { return m_inside; }
    // The pictures dropped because too many were held back behind an
    // unanswered question, since reading or teaching started.
    std::size_t droppedPictures() const { return m_dropped; }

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
    // Whether a recognition counts as knowing the picture: when reading, a
    // recognition; when teaching, one clearly within the threshold.
    bool knows(const Recognition& recognition) const;
    // The box is not seen this tick: what is seen next stands and is sure
    // anew.
    void loseSight();
    void look(const analysis::Image& picture);
    // A picture recognised as `meaning`, surely or standing still.
    void sightKnown(int meaning, const analysis::Image& picture, const PictureFingerprint& fingerprint);
    void hold(const analysis::Image& picture, const PictureFingerprint& fingerprint);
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
    Sight m_sight = Sight::Gone;
    std::string m_coveredBy;
    ScreenRect m_boxOnScreen;
    ClientArea m_inside;

    // The picture standing still, and for how many ticks.
    std::optional<PictureFingerprint> m_still;
    int m_stillTicks = 0;
    // Whether the standing picture has been looked at.
    bool m_stillLooked = false;
    // The meaning last recognised, and on how many captures since one of
    // another meaning.
    int m_sureMeaning = kNoNumber;
    int m_sureTicks = 0;
    // The last picture held or known: a picture seen again right after it
    // (the same number after a flicker of the capture) is not new.
    std::optional<PictureFingerprint> m_lastSighting;
    // The meaning of the last picture held, kUnknownSighting after one that
    // was asked about: a picture of the same meaning is held once.
    int m_lastMeaningHeld = kNothingHeld;
    // New pictures not yet dealt with, oldest first; the first is asked
    // about when it is not recognised.
    std::deque<Sighting> m_waiting;
    std::optional<ReaderQuestion> m_question;
    std::size_t m_dropped = 0;
    // The number last taken, kNoNumber after the waiting picture, or
    // kOnShowAtStart until the first picture after the start is dealt
    // with: the latch.
    int m_lastTaken = kNoNumber;

    static constexpr int kNothingHeld = -2;
    static constexpr int kUnknownSighting = -3;
    static constexpr int kOnShowAtStart = -4;
};

// What the player is told when "Tisch lesen" finds the table's window not
// open.
std::string missingWindowText(const TableProfile& profile);

// What the player is told while the reader neither reads nor teaches: the
// window gone or of another size, the box covered, off the screen or in a
// window not shown; what it does until then. Empty while it reads or
// teaches.
std::string notReadingText(const ProfileReader& reader);

} // namespace sources
