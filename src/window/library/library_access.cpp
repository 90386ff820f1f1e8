#include "library_access.h"

#include "analysis/file_replay.h"
#include "files/library/permanence_library.h"
#include "library_replay.h"
#include "library_window.h"
#include "window/statistics/window_beside.h"

#include <QDate>
#include <QKeySequence>
#include <QMenu>

namespace window {

LibraryAccess::LibraryAccess(analysis::FormModel& form, LibraryAccessServices services, BatchRunner runBatch,
                             QWidget* window)
    : m_form(form), m_services(std::move(services)), m_runBatch(std::move(runBatch)), m_window(window) {}

LibraryAccess::~LibraryAccess() {
    delete m_libraryWindow;
}

LibraryWindow* LibraryAccess::libraryWindow() const {
    return m_libraryWindow;
}

std::optional<std::filesystem::path> LibraryAccess::folder() const {
    if (m_chosenFolder)
        return m_chosenFolder;
    if (m_services.dataFolder)
        return files::defaultLibraryFolder(*m_services.dataFolder);
    return std::nullopt;
}

void LibraryAccess::restoreFolder(const std::filesystem::path& folder) {
    if (!folder.empty())
        m_chosenFolder = folder;
}

void LibraryAccess::addMenuEntries(QMenu& menu) {
    QAction* library = menu.addAction(QStringLiteral("Permanenzen …"), [this] { showLibrary(); });
    library->setShortcut(QKeySequence(Qt::Key_F4));
}

void LibraryAccess::showLibrary() {
    if (!m_libraryWindow) {
        m_libraryWindow = new LibraryWindow(
            LibraryWindowServices{
                m_services.messages, m_services.dialogs, m_services.writer, m_services.diagnostics,
                [] { return QDate::currentDate().toString(Qt::ISODate).toStdString(); },
                [this](const files::Permanence& permanence) { loadIntoMainWindow(permanence); },
                [this](const std::filesystem::path& folder, const std::vector<std::uint64_t>& ids) {
                    if (m_systemTest)
                        m_systemTest(folder, ids);
                }},
            folder(), m_window);
        QObject::connect(m_libraryWindow, &LibraryWindow::folderChosen,
                         [this](const std::filesystem::path& chosen) { m_chosenFolder = chosen; });
        // Qt's own geometry moves a window whose screen is gone or smaller
        // now back onto a screen.
        if (m_placement.isEmpty() || !m_libraryWindow->restoreGeometry(m_placement))
            placeWindowBeside(*m_libraryWindow, *m_window);
    } else {
        m_libraryWindow->readAgain();
    }
    m_libraryWindow->show();
    m_libraryWindow->raise();
    m_libraryWindow->activateWindow();
}

QByteArray LibraryAccess::placement() const {
    return m_libraryWindow ? m_libraryWindow->saveGeometry() : m_placement;
}

void LibraryAccess::loadIntoMainWindow(const files::Permanence& permanence) {
    // As "Datei öffnen": only from the start choices.
    if (m_form.fileFrame.visible() || !m_form.startFrame.visible()) {
        m_services.messages.show(m_form.fileFrame.visible() ? kFileWaitingText : kNotAtStartText, kLoadTitle,
                                 analysis::MessageButtons::Ok, analysis::MessageIcon::Exclamation);
        return;
    }
    const MainWindowSpins taken = spinsForMainWindow(permanence.spins);
    if (taken.spins.empty()) {
        m_services.messages.show(kNoNumbersText, kLoadTitle, analysis::MessageButtons::Ok,
                                 analysis::MessageIcon::Exclamation);
        return;
    }
    const std::string title = files::permanenceTitle(permanence.info);
    m_runBatch([this, &taken, &title] {
        // Not a file of the disk: no path, as after a cancelled dialog.
        m_form.state.fileName.clear();
        analysis::takeOpenedPermanence(m_form, {.outcome = analysis::OpenOutcome::Read,
                                                .headerAccepted = true,
                                                .fileTitle = title,
                                                .spins = taken.spins});
    });
    const std::string leftOut = leftOutText(taken);
    if (!leftOut.empty())
        m_services.messages.show(leftOut, kLoadTitle, analysis::MessageButtons::Ok,
                                 analysis::MessageIcon::None);
}

} // namespace window
