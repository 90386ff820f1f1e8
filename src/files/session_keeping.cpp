#include "session_keeping.h"

#include "analysis/journal_rebuild.h"
#include "analysis/messages.h"
#include "analysis/undo.h"
#include "path_text.h"

#include <system_error>

namespace files {

namespace {

// The spins the form shows after the events have run again.
int spinsOf(const std::vector<analysis::JournalEvent>& events) {
    analysis::RebuiltForm rebuilt;
    rebuilt.apply(analysis::effectiveEvents(events).events);
    return rebuilt.form().state.runNumber;
}

std::string restoreQuestion(int spins) {
    if (spins == 1)
        return "Soll ihr einziger Wurf wiederhergestellt werden ?";
    if (spins == 0)
        return "Soll sie wiederhergestellt werden (noch ohne Wurf) ?";
    return "Sollen ihre " + std::to_string(spins) + " Würfe wiederhergestellt werden ?";
}

const char* const kNotEnded = "Die letzte Sitzung wurde nicht richtig beendet.\n";

std::string damageText(const JournalDamage& damage, const std::filesystem::path& keptAs) {
    return "Das Sitzungsprotokoll ist ab Zeile " + std::to_string(damage.line) +
           " nicht lesbar.\nEs wird unverändert aufbewahrt als\n" + utf8TextOf(keptAs) + "\n\n";
}

bool isNew(JournalState state) {
    return state == JournalState::None || state == JournalState::Fresh || state == JournalState::Ended;
}

} // namespace

SessionKeeping::SessionKeeping(std::optional<std::filesystem::path> folder,
                               analysis::MessageBoxService& messages, JournalWriter::WriteFunction write)
    : m_messages(messages), m_write(std::move(write)) {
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
        if (outcome == LockOutcome::Unusable)
            break;
        if (!lock)
            continue; // another running program writes this journal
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
    if (!m_folder) {
        warnWithoutJournal(false);
        return {};
    }
    std::error_code ec;
    std::filesystem::create_directories(*m_folder, ec);
    if (!claimJournal(Choice::PreferUnfinished, 0)) {
        const SessionStore first(*m_folder);
        warnWithoutJournal(first.look().state == JournalState::Unfinished);
        return {};
    }
    // As the claim found it: a long journal is read once.
    const JournalLook last = std::move(m_claimedLook);
    switch (last.state) {
    case JournalState::Unusable:
        warnWithoutJournal(false);
        return {};
    case JournalState::Unfinished:
        return restoreOrKeepAside(*last.file, stamp);
    case JournalState::Fragment:
        // Killed while its first event was written: nothing to restore, and
        // nothing to tell. It is kept all the same, as every journal is.
        if (!m_store->keepAside(stamp)) {
            warnWithoutJournal(false);
            return {};
        }
        break;
    case JournalState::Damaged: {
        const std::optional<std::filesystem::path> aside = m_store->keepAside(stamp);
        if (!aside) {
            warnWithoutJournal(false);
            return {};
        }
        analysis::showError(m_messages, kNotEnded + damageText(*last.file->contents.damage, *aside) +
                                            "Es enthält nichts, was wiederhergestellt werden kann.");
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

std::vector<analysis::JournalEvent> SessionKeeping::restoreOrKeepAside(const JournalFile& last,
                                                                       const std::string& stamp) {
    const JournalContents& contents = last.contents;
    // A damaged journal, or one whose last line was torn, is kept as it is;
    // a restored session is written anew in its place.
    const bool intact = !contents.damage && !contents.tornLastLine;
    const std::optional<std::filesystem::path> aside = m_store->asideName(stamp);
    const std::string damage = contents.damage
                                   ? damageText(*contents.damage, aside.value_or(m_store->journalPath()))
                                   : std::string();
    const analysis::MessageAnswer answer =
        m_messages.show(kNotEnded + damage + restoreQuestion(spinsOf(contents.events)), kRestoreTitle,
                        analysis::MessageButtons::YesNo, analysis::MessageIcon::Question);

    switch (answer) {
    case analysis::MessageAnswer::Yes:
        if (intact || m_store->keepCopyAside(stamp, m_write)) {
            m_writer = m_store->openJournal(contents.events.size(), m_write);
            // Only now is a damaged journal rewritten, and one that was read
            // compacted, through a temporary file: a kill at any moment
            // leaves the spins in the journal. A whole journal that could
            // not be written shorter is appended to as it is.
            const bool rewrite = !intact || contents.events.size() < contents.eventLines;
            if (m_writer && rewrite && !m_writer->replaceEvents(contents.events) && !intact)
                m_writer.reset();
        }
        if (!m_writer)
            warnWithoutJournal(true);
        return contents.events;
    case analysis::MessageAnswer::No:
        if (!m_store->keepAside(stamp)) {
            warnWithoutJournal(true);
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
        warnWithoutJournal(true);
        return {};
    }
    beginNewJournal();
    return {};
}

void SessionKeeping::beginNewJournal() {
    m_writer = m_store->openJournal(0, m_write);
    if (!m_writer)
        warnWithoutJournal(false);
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

void SessionKeeping::warnIfWritingFailed() {
    if (m_warned || !m_writer || !m_writer->failed())
        return;
    m_warned = true;
    // What the journal holds is what a restore would give.
    std::string kept;
    if (const std::optional<JournalFile> written = readJournalFile(m_store->journalPath())) {
        const int spins = spinsOf(written->contents.events);
        kept = spins == 0 ? "Gesichert ist nur ihr Anfang, noch ohne Wurf.\n"
                          : "Gesichert ist die Sitzung bis Wurf " + std::to_string(spins) + ".\n";
    }
    analysis::showError(m_messages, "Das Sitzungsprotokoll kann nicht weitergeschrieben werden, vermutlich "
                                    "ist der Datenträger voll.\n" +
                                        kept +
                                        "Was danach kam und noch kommt, kann nach einem Absturz nicht "
                                        "wiederhergestellt werden. Das Programm arbeitet ohne "
                                        "Sitzungsprotokoll weiter.");
}

void SessionKeeping::markSessionEnded() {
    // A session ended is never offered again: without its end line, its
    // journal goes (the next start would have replaced it anyway).
    if (m_writer && !m_writer->markSessionEnded())
        m_writer->closeAndRemove();
}

bool SessionKeeping::replaceJournal(std::span<const analysis::JournalEvent> events) {
    return m_writer && m_writer->replaceEvents(events);
}

void SessionKeeping::warnWithoutJournal(bool lastJournalKept) {
    m_warned = true;
    const std::string where = m_folder ? " im Ordner\n" + utf8TextOf(*m_folder) + "\n" : std::string(" ");
    const std::string last = lastJournalKept ? "\nDas Sitzungsprotokoll der letzten Sitzung bleibt "
                                               "unverändert und wird beim nächsten Start wieder angeboten."
                                             : std::string();
    analysis::showError(m_messages, "Das Sitzungsprotokoll kann" + where +
                                        "nicht angelegt werden.\nDas Programm arbeitet ohne "
                                        "Sitzungsprotokoll weiter: nach einem Absturz kann diese "
                                        "Sitzung nicht wiederhergestellt werden." +
                                        last);
}

} // namespace files
