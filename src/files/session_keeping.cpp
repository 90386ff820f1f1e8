#include "session_keeping.h"

#include "analysis/journal_rebuild.h"
#include "analysis/messages.h"
#include "analysis/undo.h"
#include "path_text.h"
#include "system_error.h"

#include <exception>
#include <system_error>

namespace files {

namespace {

// The spins the form shows after the events have run again.
int spinsOf(const std::vector<analysis::JournalEvent>& events) {
    analysis::RebuiltForm rebuilt;
    rebuilt.apply(analysis::effectiveEvents(events).events);
    return rebuilt.form().state.runNumber;
}

// The question below the damage paragraph names the session again: "ihre"
// would point at the file named just before it.
std::string restoreQuestion(int spins, bool damaged) {
    if (spins == 1)
        return damaged ? "Soll der einzige Wurf der letzten Sitzung wiederhergestellt werden ?"
                       : "Soll ihr einziger Wurf wiederhergestellt werden ?";
    if (spins == 0)
        return damaged ? "Soll die letzte Sitzung wiederhergestellt werden (noch ohne Wurf) ?"
                       : "Soll sie wiederhergestellt werden (noch ohne Wurf) ?";
    return (damaged ? "Sollen die " : "Sollen ihre ") + std::to_string(spins) +
           (damaged ? " Würfe der letzten Sitzung wiederhergestellt werden ?"
                    : " Würfe wiederhergestellt werden ?");
}

const char* const kNotEnded = "Die letzte Sitzung wurde nicht richtig beendet.\n";

std::string unreadableFrom(const JournalDamage& damage) {
    return "Das Sitzungsprotokoll ist ab Zeile " + std::to_string(damage.line) + " nicht lesbar";
}

// Asked before the answer: only what is true whatever it is.
std::string damageBeforeAnswer(const JournalDamage& damage) {
    return unreadableFrom(damage) + "; die Datei bleibt in jedem Fall unverändert erhalten.\n\n";
}

bool isNew(JournalState state) {
    return state == JournalState::None || state == JournalState::Fresh || state == JournalState::Ended;
}

} // namespace

SessionKeeping::SessionKeeping(std::optional<std::filesystem::path> folder,
                               analysis::MessageBoxService& messages, JournalWriter::WriteFunction write,
                               analysis::Diagnostics& diagnostics)
    : m_messages(messages), m_diagnostics(diagnostics), m_write(std::move(write)) {
    if (folder && !folder->empty())
        m_folder = std::move(folder);
}

bool SessionKeeping::claimJournal(Choice choice, int skipped) {
    m_lock.reset();
    m_store.reset();
    std::unique_ptr<JournalLock> firstLock;
    int first = 0;
    JournalLook firstLook;
    for (int instance = 1; instance <= kMaxJournals; ++instance) {
        if (instance == skipped)
            continue;
        SessionStore store(*m_folder, journalFileNameOf(instance));
        // Past the first journal free to take, only one that is there may
        // hold a session to offer.
        if (firstLock && journalPlaceOf(store.journalPath()) == JournalPlace::Empty)
            continue;
        LockOutcome outcome = LockOutcome::Unusable;
        std::unique_ptr<JournalLock> lock = holdJournalLock(lockFileOf(store.journalPath()), outcome);
        if (instance == 1)
            m_firstJournalUnlockable = outcome == LockOutcome::Unusable;
        if (!lock)
            continue; // another running program writes this journal, or its lock file is of no use
        JournalLook look = store.look();
        const JournalState state = look.state;
        if (choice == Choice::PreferUnfinished && state == JournalState::Unfinished) {
            firstLock = std::move(lock);
            first = instance;
            firstLook = std::move(look);
            break;
        }
        if (!firstLock && (choice == Choice::PreferUnfinished || isNew(state))) {
            firstLock = std::move(lock);
            first = instance;
            firstLook = std::move(look);
            if (choice == Choice::NewOnly)
                break;
        }
    }
    if (!firstLock)
        return false;
    m_lock = std::move(firstLock);
    m_instance = first;
    m_store.emplace(*m_folder, journalFileNameOf(first));
    m_claimedLook = std::move(firstLook);
    return true;
}

std::vector<analysis::JournalEvent> SessionKeeping::start(const std::string& stamp) {
    try {
        return startJournal(stamp);
    } catch (const std::exception& e) {
        // Whatever the journal held (a file too large for the memory, say),
        // the program starts: as with a journal that cannot be used.
        m_writer.reset();
        m_store.reset();
        m_lock.reset();
        warnWithoutJournal(false, std::string("an exception at start: ") + e.what());
        return {};
    }
}

std::vector<analysis::JournalEvent> SessionKeeping::startJournal(const std::string& stamp) {
    if (!m_folder) {
        warnWithoutJournal(false, "the system names no data folder");
        return {};
    }
    std::error_code ec;
    std::filesystem::create_directories(*m_folder, ec);
    clearSystemError();
    if (!claimJournal(Choice::PreferUnfinished, 0)) {
        const bool diskFull = lastSystemErrorIsDiskFull();
        // No lock to be had at all (a folder that cannot be written): the
        // journal of the last session is offered all the same, as nothing
        // can rename or append to it; only one that a running program holds
        // is not.
        if (m_firstJournalUnlockable) {
            const SessionStore store(*m_folder);
            const JournalLook first = store.look();
            if (first.state == JournalState::Unfinished) {
                noteDamage(store.journalPath(), *first.file);
                return restoreWithoutJournal(*first.file);
            }
        }
        warnWithoutJournal(false,
                           "no journal in the folder could be locked (its lock file cannot be "
                           "made, or every journal is held by another running program)",
                           diskFull);
        return {};
    }
    // As the claim found it: a long journal is read once.
    const JournalLook last = std::move(m_claimedLook);
    if (last.file)
        noteDamage(m_store->journalPath(), *last.file);
    switch (last.state) {
    case JournalState::Unusable:
        warnWithoutJournal(false, "\"" + utf8TextOf(m_store->journalPath()) +
                                      "\" is no file a journal can be read from or written to");
        return {};
    case JournalState::Unfinished:
        return restoreOrKeepAside(*last.file, stamp);
    case JournalState::Fragment:
        // Killed while its first event was written: nothing to restore, and
        // nothing to tell. It is kept all the same, as every journal is.
        if (!m_store->keepAside(stamp)) {
            warnWithoutJournal(false, keepAsideFailure());
            return {};
        }
        break;
    case JournalState::Damaged: {
        const std::optional<std::filesystem::path> aside = m_store->keepAside(stamp);
        if (!aside) {
            warnWithoutJournal(false, keepAsideFailure());
            return {};
        }
        analysis::showError(m_messages, kNotEnded + unreadableFrom(*last.file->contents.damage) +
                                            ".\nEs wird unverändert aufbewahrt als\n" + utf8TextOf(*aside) +
                                            "\n\nEs enthält nichts, was wiederhergestellt werden kann.");
        break;
    }
    case JournalState::None:
    case JournalState::Fresh:
    case JournalState::Ended:
        break;
    }
    beginNewJournal();
    return {};
}

analysis::MessageAnswer SessionKeeping::askToRestore(const JournalContents& contents, int spins) {
    const std::string damage = contents.damage ? damageBeforeAnswer(*contents.damage) : std::string();
    return m_messages.show(kNotEnded + damage + restoreQuestion(spins, contents.damage.has_value()),
                           kRestoreTitle, analysis::MessageButtons::YesNo, analysis::MessageIcon::Question);
}

std::vector<analysis::JournalEvent> SessionKeeping::restoreWithoutJournal(const JournalFile& last) {
    const JournalContents& contents = last.contents;
    const analysis::MessageAnswer answer = askToRestore(contents, spinsOf(contents.events));
    warnWithoutJournal(true, "the session is restored without a journal: no journal could be locked");
    if (answer == analysis::MessageAnswer::Yes)
        return contents.events;
    return {};
}

std::vector<analysis::JournalEvent> SessionKeeping::restoreOrKeepAside(const JournalFile& last,
                                                                       const std::string& stamp) {
    const JournalContents& contents = last.contents;
    // A damaged journal, or one whose last line was torn, is kept as it is;
    // a restored session is written anew in its place.
    const bool intact = !contents.damage && !contents.tornLastLine;
    const int spins = spinsOf(contents.events);
    const analysis::MessageAnswer answer = askToRestore(contents, spins);

    switch (answer) {
    case analysis::MessageAnswer::Yes: {
        m_spinsKept = spins;
        clearSystemError();
        bool diskFull = false;
        if (intact || m_store->keepCopyAside(stamp, m_write)) {
            m_writer = m_store->openJournal(contents.events.size(), m_write);
            // Only now is a damaged journal rewritten, and one that was read
            // compacted, through a temporary file: a kill at any moment
            // leaves the spins in the journal. A whole journal that could
            // not be written shorter is appended to as it is.
            const bool rewrite = !intact || contents.events.size() < contents.eventLines;
            if (m_writer && rewrite && !m_writer->replaceEvents(contents.events) && !intact) {
                diskFull = m_writer->failedForAFullDisk();
                m_writer.reset();
            }
        }
        if (!m_writer)
            warnWithoutJournal(true, "the restored journal could not be kept aside, opened or rewritten",
                               diskFull || lastSystemErrorIsDiskFull());
        return contents.events;
    }
    case analysis::MessageAnswer::No:
        if (!m_store->keepAside(stamp)) {
            warnWithoutJournal(true, keepAsideFailure());
            return {};
        }
        beginNewJournal();
        return {};
    case analysis::MessageAnswer::Ok:
    case analysis::MessageAnswer::Closed:
        break;
    }
    // Not answered: the journal stays as it is for the next start, and this
    // session is written into another one.
    if (!claimJournal(Choice::NewOnly, m_instance)) {
        warnWithoutJournal(true, "no other journal could be locked for this session");
        return {};
    }
    beginNewJournal();
    return {};
}

void SessionKeeping::beginNewJournal() {
    clearSystemError();
    m_writer = m_store->openJournal(0, m_write);
    if (!m_writer) {
        const std::string systemText = lastSystemErrorText();
        warnWithoutJournal(false,
                           "\"" + utf8TextOf(m_store->journalPath()) + "\" could not be opened for writing" +
                               (systemText.empty() ? "" : " (" + systemText + ")"),
                           lastSystemErrorIsDiskFull());
    }
}

std::filesystem::path SessionKeeping::journalPath() const {
    return m_writer ? m_store->journalPath() : std::filesystem::path();
}

void SessionKeeping::beginBatch() {
    if (m_writer)
        m_writer->beginBatch();
}

void SessionKeeping::endBatch() {
    if (m_writer)
        m_writer->endBatch();
}

void SessionKeeping::warnIfWritingFailed(int spinsShown) {
    if (m_warned || !m_writer)
        return;
    if (!m_writer->failed()) {
        // All the session so far is on the disk.
        m_spinsKept = spinsShown;
        return;
    }
    m_warned = true;
    m_diagnostics.failure(analysis::DiagnosticTopic::Journal,
                          "the journal is written no further after spin " + std::to_string(m_spinsKept) +
                              ": " + m_writer->lastFailure());
    const std::string kept =
        m_spinsKept == 0 ? "Gesichert ist nur der Beginn der Sitzung, noch ohne Wurf"
                         : "Gesichert ist die Sitzung bis einschließlich Wurf " + std::to_string(m_spinsKept);
    analysis::showError(m_messages, "Das Sitzungsprotokoll kann nicht weitergeschrieben werden, vermutlich "
                                    "ist der Datenträger voll.\n" +
                                        kept +
                                        "; alles Spätere kann nach einem Absturz nicht wiederhergestellt "
                                        "werden.\nDas Programm arbeitet ohne Sitzungsprotokoll weiter.");
}

void SessionKeeping::markSessionEnded() {
    // A session ended is never offered again: without its end line, its
    // journal goes (the next start would have replaced it anyway).
    if (m_writer && !m_writer->markSessionEnded()) {
        m_diagnostics.failure(analysis::DiagnosticTopic::Journal,
                              "the end line could not be written, the journal is removed: " +
                                  m_writer->lastFailure());
        m_writer->closeAndRemove();
    }
}

bool SessionKeeping::replaceJournal(std::span<const analysis::JournalEvent> events) {
    if (!m_writer)
        return false;
    if (m_writer->replaceEvents(events))
        return true;
    m_diagnostics.failure(analysis::DiagnosticTopic::Journal,
                          "the journal could not be rewritten: " + m_writer->lastFailure());
    return false;
}

void SessionKeeping::noteDamage(const std::filesystem::path& path, const JournalFile& file) {
    const JournalContents& contents = file.contents;
    if (contents.damage) {
        m_diagnostics.failure(analysis::DiagnosticTopic::Journal,
                              "the journal \"" + utf8TextOf(path) + "\" is damaged at line " +
                                  std::to_string(contents.damage->line) + ": " + contents.damage->reason +
                                  "; " + std::to_string(contents.events.size()) + " events read before it");
    } else if (contents.tornLastLine) {
        m_diagnostics.progress(analysis::DiagnosticTopic::Journal,
                               "the last line of the journal \"" + utf8TextOf(path) +
                                   "\" was torn (written part way) and is left out");
    }
}

std::string SessionKeeping::keepAsideFailure() const {
    return "the journal \"" + utf8TextOf(m_store->journalPath()) +
           "\" could not be kept aside under a dated name in its folder";
}

void SessionKeeping::warnWithoutJournal(bool lastJournalKept, const std::string& why, bool diskFull) {
    m_warned = true;
    m_diagnostics.failure(analysis::DiagnosticTopic::Journal,
                          "the session goes on without a journal" +
                              (m_folder ? " in \"" + utf8TextOf(*m_folder) + "\"" : std::string()) + ": " +
                              why);
    const std::string where = m_folder ? " im Ordner\n" + utf8TextOf(*m_folder) + "\n" : std::string(" ");
    // Said only where it is so: the journal is neither held by a running
    // program nor changed, and is offered at every start until it can be
    // restored or kept aside.
    const std::string last = lastJournalKept ? "\nDas Sitzungsprotokoll der letzten Sitzung bleibt "
                                               "unverändert erhalten und wird beim nächsten Start wieder "
                                               "angeboten."
                                             : std::string();
    const std::string cause = diskFull ? ", denn der Datenträger ist voll" : "";
    analysis::showError(m_messages, "Das Sitzungsprotokoll kann" + where + "nicht angelegt werden" + cause +
                                        ".\nDas Programm arbeitet ohne Sitzungsprotokoll weiter: nach einem "
                                        "Absturz kann diese Sitzung nicht wiederhergestellt werden." +
                                        last);
}

} // namespace files
