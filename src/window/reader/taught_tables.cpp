/*
 * Joins the profile store, the picture folder and the running reader, and offers them through a
 * context menu. A committed read refreshes the open list of reads; from that list a wrong read
 * comes back to relearn(), which corrects either the profile in use or the stored one. The
 * teaching dialog and the list are held by QPointer, since Qt may delete them on closing or
 * together with the main window. Menu entries are built from the store's list at that moment, so a
 * menu has to be filled anew to show later changes.
 */
#include "taught_tables.h"

#include "seen_reads_window.h"
#include "teach_table_dialog.h"

#include <QImage>
#include <QMenu>

namespace window {

namespace {

// A submenu with an entry per stored table, or a note that there is none.
void addStoredTables(QMenu& submenu, const std::vector<StoredProfile>& stored,
                     const std::function<void(QAction*, const StoredProfile&)>& addEntry) {
    // The disabled entry keeps the submenu from opening empty and cannot be triggered.
    if (stored.empty()) {
        submenu.addAction(QStringLiteral("Noch kein Tisch eingelernt"))->setEnabled(false);
        return;
    }
    for (const StoredProfile& table : stored)
        addEntry(submenu.addAction(QString::fromStdString(table.name)), table);
}

} // namespace

// The services are moved into m_services first, so the later members must be built from m_services
// and not from the emptied parameter. m_reading is given m_store and m_pictures and is declared
// after them, so it is built last and destroyed first; keep that order in the header.
TaughtTables::TaughtTables(analysis::FormModel& form, TaughtTableServices services,
                           ProfileReading::BatchRunner runBatch, QWidget* window)
    : m_form(form), m_services(std::move(services)), m_window(window),
      m_store(m_services.dataFolder, m_services.messages, m_services.dialogs, m_services.writer,
              m_services.diagnostics),
      m_pictures(m_services.dataFolder, m_services.stamp, m_services.diagnostics, m_services.writer),
      m_reading(form, m_services.capture, m_store, m_pictures, m_services.messages, std::move(runBatch),
                window) {
    // The list of what the reader saw follows while it is open.
    QObject::connect(&m_reading, &ProfileReading::committed, [this] {
        // A closed list is only hidden and stays in m_seenReads. It is skipped here, since
        // showSeenReads() refreshes it before showing it again.
        if (m_seenReads && m_seenReads->isVisible())
            m_seenReads->refresh();
    });
}

TaughtTables::~TaughtTables() = default;

// Turning the QPointer into a plain pointer needs the complete class, which the header only
// declares; the same holds for seenReadsWindow().
TeachTableDialog* TaughtTables::teachDialog() const {
    return m_teachDialog;
}

SeenReadsWindow* TaughtTables::seenReadsWindow() const {
    return m_seenReads;
}

void TaughtTables::addMenuEntries(QMenu& menu) {
    menu.addAction(QStringLiteral("Tisch einlernen …"), [this] { teachTable(); });

    const std::vector<StoredProfile> stored = m_store.list();
    QMenu* read = menu.addMenu(QStringLiteral("Tisch lesen"));
    addStoredTables(*read, stored, [this](QAction* entry, const StoredProfile& table) {
        entry->setCheckable(true);
        entry->setChecked(m_reading.reading() && m_reading.profileName() == table.name);
        // The lambda holds its own copy of the profile entry, because the list it came from is
        // gone when addMenuEntries() returns, long before an entry is clicked.
        QObject::connect(entry, &QAction::triggered, [this, table] { m_reading.start(table); });
    });
    if (m_reading.reading()) {
        read->addSeparator();
        read->addAction(QStringLiteral("Lesen beenden"), [this] { m_reading.stop(); });
    }

    menu.addAction(QStringLiteral("Tischprofil importieren …"), [this] { m_store.importProfile(); });
    QMenu* exporting = menu.addMenu(QStringLiteral("Tischprofil exportieren"));
    addStoredTables(*exporting, stored, [this](QAction* entry, const StoredProfile& table) {
        QObject::connect(entry, &QAction::triggered, [this, table] { m_store.exportProfile(table); });
    });
    QMenu* removing = menu.addMenu(QStringLiteral("Tischprofil löschen"));
    addStoredTables(*removing, stored, [this](QAction* entry, const StoredProfile& table) {
        QObject::connect(entry, &QAction::triggered, [this, table] {
            // The order of the conditions matters: reading stops only after the profile was really
            // removed and only if it is the one being read. A removal that did not happen leaves
            // the reader running.
            if (m_store.remove(table) && m_reading.reading() && m_reading.profileName() == table.name)
                m_reading.stop();
        });
    });
    menu.addAction(QStringLiteral("Was hat der Leser gesehen?"), [this] { showSeenReads(); });
}

void TaughtTables::teachTable() {
    // Brings an open dialog to the front instead of starting a second one, which keeps the
    // pictures taught so far. After closing, the pointer is null again; it also stays null when
    // open() refuses, so the next call simply tries again.
    if (m_teachDialog) {
        m_teachDialog->show();
        m_teachDialog->raise();
        m_teachDialog->activateWindow();
        return;
    }
    m_teachDialog =
        TeachTableDialog::open(m_form, m_services.capture, m_store, m_services.messages, m_window);
}

void TaughtTables::showSeenReads() {
    // The window is created once and its signals connected once. Its constructor already loads the
    // list, so only a window that exists needs a refresh.
    if (!m_seenReads) {
        m_seenReads = new SeenReadsWindow(m_pictures.folder(), m_window);
        QObject::connect(m_seenReads, &SeenReadsWindow::undoRequested, [this] {
            // The service may be left unset, and calling an empty std::function would throw.
            if (m_services.undo)
                m_services.undo();
        });
        QObject::connect(m_seenReads, &SeenReadsWindow::redoRequested, [this] {
            if (m_services.redo)
                m_services.redo();
        });
        QObject::connect(m_seenReads, &SeenReadsWindow::relearnRequested,
                         [this](const SeenRead& read, int meaning) { relearn(read, meaning); });
    } else
        m_seenReads->refresh();
    m_seenReads->show();
    m_seenReads->raise();
    m_seenReads->activateWindow();
}

void TaughtTables::relearn(const SeenRead& read, int meaning) {
    constexpr const char* kTitle = " Bild neu einlernen ";
    QImage image;
    // The file can vanish after the list was loaded, for instance when keep() deletes the oldest
    // beyond 500, so it is checked again here.
    if (!image.load(QString::fromStdU16String(read.picture.u16string()), "PNG")) {
        m_services.messages.show("Das Bild dieses Wurfs ist nicht mehr da.", kTitle,
                                 analysis::MessageButtons::Ok, analysis::MessageIcon::Exclamation);
        return;
    }
    // captureOf() restores the bytes of the original capture, so the fingerprint is made from the
    // same pixels the reader saw.
    const sources::PictureFingerprint picture = sources::fingerprintOf(captureOf(image));
    // The profile being read is corrected through m_reading. Another table is loaded from the
    // store, changed and saved back.
    if (m_reading.reading() && m_reading.profileName() == read.table) {
        m_reading.relearn(picture, meaning);
    } else {
        const std::optional<StoredProfile> stored = m_store.find(read.table);
        if (!stored) {
            m_services.messages.show("Der Tisch „" + read.table + "“ ist nicht mehr gespeichert.", kTitle,
                                     analysis::MessageButtons::Ok, analysis::MessageIcon::Exclamation);
            return;
        }
        std::optional<sources::TableProfile> profile = m_store.load(*stored);
        if (!profile)
            return;
        profile->pictures.relearn(picture, meaning);
        // A failed load or save returns before the message below, which would otherwise claim that
        // the table had learned the picture.
        if (!m_store.save(*profile, false))
            return;
    }
    // For the meaning 17 the text reads "als 17". Only the profile is changed here, so the message
    // asks the player to take back the wrong throw separately.
    const std::string what =
        meaning == sources::kNoNumber ? "als Bild ohne Zahl" : "als " + std::to_string(meaning);
    m_services.messages.show("Der Tisch „" + read.table + "“ kennt das Bild jetzt " + what +
                                 ".\nDen falschen Wurf nehmen Sie mit Strg+Z zurück.",
                             kTitle, analysis::MessageButtons::Ok, analysis::MessageIcon::None);
}

} // namespace window
