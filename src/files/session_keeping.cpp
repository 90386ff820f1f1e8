#include "session_keeping.h"

#include "analysis/journal_rebuild.h"
#include "analysis/messages.h"
#include "analysis/undo.h"
#include "path_text.h"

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
        return "Soll ihr 1 Wurf wiederhergestellt werden ?";
    if (spins == 0)
        return "Soll sie wiederhergestellt werden (noch ohne Wurf) ?";
    return "Sollen ihre " + std::to_string(spins) + " Würfe wiederhergestellt werden ?";
}

} // namespace

SessionKeeping::SessionKeeping(std::optional<std::filesystem::path> folder,
                               analysis::MessageBoxService& messages, JournalWriter::WriteFunction write)
    : m_messages(messages), m_write(std::move(write)) {
    if (folder && !folder->empty())
        m_store.emplace(*folder);
}

std::vector<analysis::JournalEvent> SessionKeeping::start(const std::string& stamp) {
    if (!m_store) {
        warnWithoutJournal();
        return {};
    }
    std::vector<analysis::JournalEvent> restored;
    bool rewrite = false;
    if (const std::optional<JournalFile> last = m_store->unfinishedSession())
        restored = askToRestore(*last, stamp, rewrite);

    // A journal that was neither restored nor kept aside (it could not be
    // renamed) is not written over: the session goes on without one.
    m_writer = m_store->openJournal(rewrite ? 0 : restored.size(), m_write);
    if (!m_writer) {
        warnWithoutJournal();
        return restored;
    }
    if (rewrite) {
        beginBatch();
        for (const analysis::JournalEvent& event : restored)
            m_writer->append(event);
        endBatch();
        warnIfWritingFailed();
    }
    return restored;
}

std::vector<analysis::JournalEvent> SessionKeeping::askToRestore(const JournalFile& last,
                                                                 const std::string& stamp, bool& rewrite) {
    const JournalContents& contents = last.contents;
    // A damaged journal, or one whose last line was torn, is kept as it is;
    // a restored session is written anew beside it.
    const bool intact = !contents.damage && !contents.tornLastLine;
    std::optional<std::filesystem::path> keptAs;
    if (!intact)
        keptAs = m_store->keepAside(stamp);
    const std::string damage = contents.damage
                                   ? "Ihr Protokoll ist ab Zeile " + std::to_string(contents.damage->line) +
                                         " nicht lesbar.\nEs bleibt unverändert erhalten als\n" +
                                         utf8TextOf(keptAs ? *keptAs : m_store->journalPath()) + "\n\n"
                                   : std::string();

    if (contents.events.empty()) {
        analysis::showError(m_messages, "Die letzte Sitzung wurde nicht richtig beendet.\n" + damage +
                                            "Sie enthält nichts, was wiederhergestellt werden kann.");
        return {};
    }
    const std::string question = "Die letzte Sitzung wurde nicht richtig beendet.\n" + damage +
                                 restoreQuestion(spinsOf(contents.events));
    const bool yes = m_messages.show(question, kRestoreTitle, analysis::MessageButtons::YesNo,
                                     analysis::MessageIcon::Question) == analysis::MessageAnswer::Yes;
    if (!yes) {
        if (intact)
            m_store->keepAside(stamp);
        return {};
    }
    rewrite = !intact;
    return contents.events;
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
    analysis::showError(m_messages, "Das Sitzungsprotokoll kann nicht weitergeschrieben werden "
                                    "(ist der Datenträger voll?).\nDas Programm arbeitet ohne "
                                    "Protokoll weiter: die Würfe ab jetzt können nach einem Absturz "
                                    "nicht wiederhergestellt werden.");
}

void SessionKeeping::markSessionEnded() {
    if (m_writer)
        m_writer->markSessionEnded();
}

void SessionKeeping::warnWithoutJournal() {
    m_warned = true;
    const std::string where =
        m_store ? " im Ordner\n" + utf8TextOf(m_store->journalPath().parent_path()) + "\n" : std::string(" ");
    analysis::showError(m_messages, "Das Sitzungsprotokoll kann" + where +
                                        "nicht angelegt werden.\nDas Programm arbeitet ohne Protokoll "
                                        "weiter: nach einem Absturz kann diese Sitzung nicht "
                                        "wiederhergestellt werden.");
}

} // namespace files
