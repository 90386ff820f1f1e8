#pragma once

// Keeps the session journal as long as the permanence needs, not as long as
// the session's history: a player who restores the same session again and
// again, or replays files into a full permanence, writes millions of lines
// that change nothing any more.

#include "journal_event.h"

#include <cstddef>
#include <span>
#include <vector>

namespace analysis {

// A journal that makes the same form as `journal`, and on which every later
// undo and redo gives the same forms as on `journal`, made short:
// - the events that were taken back and put back again settle into the
//   effective events (undo and redo that can still be put back stay as
//   they are, at the end);
// - of each run of "O K"s that committed nothing, those are left out that
//   changed nothing but the boxes that the next one of the run fills in anew
//   (the entry box, the rotation box and where the entry came from).
// Spins, rotations, resets and every other command stay, so its length grows
// with the permanence and the user's commands, not with refused entries.
std::vector<JournalEvent> compactedJournal(std::span<const JournalEvent> journal,
                                           char decimalSeparator = ',');

// Whether a journal of `size` events that had `sizeAfterLastCompaction`
// after its last compaction (or at start) is worth compacting now: it has
// grown to more than four times that, and by several thousand events, so
// that the work of compacting stays a small share of the work of writing
// and reading, and the journal at most a few times what the session needs.
bool compactionDue(std::size_t size, std::size_t sizeAfterLastCompaction);
// The same for a journal being read, which may grow further between
// compactions, as it is let go once it is read and compacted at its end.
bool compactionDueWhileReading(std::size_t size, std::size_t sizeAfterLastCompaction);

} // namespace analysis
