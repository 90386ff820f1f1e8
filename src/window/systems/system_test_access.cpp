#include "system_test_access.h"

#include "system_test_window.h"
#include "window/statistics/window_beside.h"

#include <QKeySequence>
#include <QMenu>

#include <algorithm>

namespace window {

std::vector<std::uint8_t> spinsOfMainWindow(const analysis::AnalysisState& state) {
    std::vector<std::uint8_t> spins;
    const int last = std::clamp<int>(state.runNumber, 0, static_cast<int>(state.spinList.size()) - 1);
    for (int run = 1; run <= last; ++run) {
        const double value = state.spinList[static_cast<std::size_t>(run)];
        if (value >= 1 && value <= 36)
            spins.push_back(static_cast<std::uint8_t>(value));
    }
    return spins;
}

SystemTestAccess::SystemTestAccess(const analysis::FormModel& form, SystemTestAccessServices services,
                                   QWidget* window)
    : m_form(form), m_services(std::move(services)), m_window(window) {}

SystemTestAccess::~SystemTestAccess() {
    delete m_testWindow;
}

SystemTestWindow* SystemTestAccess::systemTestWindow() const {
    return m_testWindow;
}

void SystemTestAccess::addMenuEntries(QMenu& menu) {
    QAction* test = menu.addAction(QStringLiteral("Systemtest …"), [this] { showSystemTest(); });
    test->setShortcut(QKeySequence(Qt::Key_F3));
}

void SystemTestAccess::showSystemTest() {
    if (!m_testWindow) {
        const analysis::FormModel& form = m_form;
        m_testWindow = new SystemTestWindow(
            SystemTestServices{m_services.messages, m_services.dialogs, m_services.writer,
                               m_services.diagnostics, m_services.dataFolder,
                               [&form] { return spinsOfMainWindow(form.state); }, m_services.libraryFolder},
            m_window);
        placeWindowBeside(*m_testWindow, *m_window);
    } else {
        m_testWindow->reloadSystems();
    }
    m_testWindow->show();
    m_testWindow->raise();
    m_testWindow->activateWindow();
}

void SystemTestAccess::testLibrarySelection(const std::filesystem::path& folder,
                                            std::vector<std::uint64_t> ids) {
    showSystemTest();
    m_testWindow->permanenceChoice()->chooseLibrarySelection(folder, std::move(ids));
}

} // namespace window
