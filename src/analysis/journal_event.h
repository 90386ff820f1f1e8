#pragma once

#include "colours.h"

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace analysis {

class FormModel;

// Where a committed spin came from. The rebuild does not need it; the journal
// keeps it for the reader of the file.
enum class SpinSource { Typed, Tableau, RandomNumber, File, TableReader };

// The commands that change the analysis, one event each. Numbered from 0 in
// this order, without values of their own: the journal's format finds a kind
// by its name by counting them. Every switch over a kind lists them all, so
// that the compiler names each place a new one must be handled.
enum class EventKind {
    RotationApplied,    // the rotation box's OK; text: the rotation box
    SpinEntered,        // a spin committed: "O K", a file's spin or the table reader's; text: the entry box
    EntryNotTaken,      // "O K" that committed nothing (refused, empty, or "??"); text: the entry box
    AnalysisReset,      // "Reset"
    TempCounterToggled, // the temporary counter switched on or off
    ManualStart,        // "Neuanfang": the first random number drawn
    PermanenceOpened,   // a permanence file read; text: its name, spins: its items
    ReplayStarted,      // "O K" in the file frame; allAtOnce: " Bis Ende" selected
    StepReplayed,       // "Step"; text: the step length (its spins follow as events of their own)
    LoadingCancelled,   // "Abbrechen" in the file frame
    PermanenceSaved,    // "Speichern" done or cancelled; text: the name shown
    FileNameLeft,       // "Datei öffnen" given up or "Speichern" failed: the file name it left in path
    TableReaderStarted, // "Betvoyager" found the table and started reading
    TableReaderStopped, // the table reader stopped for good near the end of the permanence
    Undone,             // the last step (a spin, replay, Step, rotation, reset, temporary counter) taken back
    Redone,             // what was taken back last put back
    // Made by undo: what a command taken back read from its boxes, back in
    // them (the spin in the entry box, a Step's length, a replay's option).
    // Written only into a compacted journal.
    EntryRestored,
    StepLengthRestored,
    ReplayChoiceRestored,
};

// How a permanence file was taken: read, refused for its format, or not usable.
enum class OpenOutcome { Read, InvalidFormat, Unusable };

// The items of a permanence file as an event keeps them: shared by the
// event's copies, as a journal copies its events each time it is made again
// or compacted, and a file holds up to 999 items.
class FileItems {
public:
    FileItems() = default;
    FileItems(std::initializer_list<double> items) : FileItems(std::vector<double>(items)) {}
    explicit FileItems(std::vector<double> items)
        : m_items(std::make_shared<const std::vector<double>>(std::move(items))) {}

    const std::vector<double>& values() const { return m_items ? *m_items : kNone; }
    bool operator==(const FileItems& other) const { return values() == other.values(); }

private:
    static inline const std::vector<double> kNone;
    std::shared_ptr<const std::vector<double>> m_items;
};

// One command as it changed the analysis: what it read from the controls the
// user fills in, and the random numbers it drew, in order. Run again through
// the core on the state before it, with these random numbers in place of the
// generator, it changes the state exactly as it did.
struct JournalEvent {
    EventKind kind = EventKind::SpinEntered;
    std::string text;
    SpinSource source = SpinSource::Typed;
    // SpinEntered and EntryNotTaken: the entry box's colour before the
    // evaluation (light green while a number is being entered).
    Colour entryBackground = 0;
    // ReplayStarted: all at once (" Bis Ende") or step by step (" Ab Anfang").
    bool allAtOnce = false;
    // SpinEntered and EntryNotTaken: evaluated by the replay or "Step" whose
    // event comes before it, not by an "O K" of its own. Undo takes such a
    // command back whole, with every spin it committed.
    bool replayed = false;
    // SpinEntered, EntryNotTaken and ReplayStarted: the rotation box as the
    // command found it. Its OK need not have been pressed: a spin or a replay
    // is refused only while the box is empty.
    std::string rotationText;
    // SpinEntered and EntryNotTaken from the reader of a table the player
    // taught: the name the box's picture is kept under; empty otherwise.
    std::string picture;
    // PermanenceOpened: how the file was taken, whether its header was
    // accepted, its path and its items.
    OpenOutcome outcome = OpenOutcome::Read;
    bool headerAccepted = false;
    std::filesystem::path path;
    FileItems spins;
    std::vector<double> draws;

    bool operator==(const JournalEvent&) const = default;
};

// An event of the given kind with the text read by its command.
inline JournalEvent eventOf(EventKind kind, std::string text = {}) {
    JournalEvent event;
    event.kind = kind;
    event.text = std::move(text);
    return event;
}

// Where the commands write their events.
class EventLog {
public:
    virtual ~EventLog() = default;
    virtual void append(JournalEvent event) = 0;
    // The number of events appended so far.
    virtual std::size_t size() const = 0;
};

// An event log that keeps the events in memory.
class EventList : public EventLog {
public:
    void append(JournalEvent event) override { events.push_back(std::move(event)); }
    std::size_t size() const override { return events.size(); }
    std::vector<JournalEvent> events;
};

// The journal of a session: every event kept in memory, where undo makes the
// analysis again from, and passed on to a second log (the file), if any.
class SessionJournal : public EventLog {
public:
    void append(JournalEvent event) override {
        if (m_copy)
            m_copy->append(event);
        m_events.push_back(std::move(event));
    }
    std::size_t size() const override { return m_events.size(); }
    const std::vector<JournalEvent>& events() const { return m_events; }
    // Puts `events` in the place of the journal's: those of a restored
    // session, or the journal compacted. They are not passed on, as the
    // second log holds them already, or is rewritten with them.
    void restore(std::vector<JournalEvent> events) { m_events = std::move(events); }
    // The log that receives every event from now on as well; null for none.
    void copyTo(EventLog* log) { m_copy = log; }

private:
    std::vector<JournalEvent> m_events;
    EventLog* m_copy = nullptr;
};

// Draws the next random number for a command; with an event log, the draw is
// kept for the command's event.
double drawRandom(FormModel& form);

// Gives the event the random numbers drawn since the last event and appends
// it to the form's event log; nothing without a log.
void recordEvent(FormModel& form, JournalEvent event);

} // namespace analysis
