#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QSettings;

namespace window {

// What the program keeps from one run to the next in a settings file of the
// user's: the folder last used in the file dialog and where the window and
// the statistics and library windows were last placed. Nothing of the
// permanence is ever kept here; it is saved only when the user saves it.
class RememberedPlaces {
public:
    // The user's settings file: zintu/zintu.ini in the user's configuration
    // folder (~/.config on Linux, %APPDATA% on Windows).
    RememberedPlaces();
    // The settings file at `path`.
    explicit RememberedPlaces(const QString& path);
    ~RememberedPlaces();
    RememberedPlaces(const RememberedPlaces&) = delete;
    RememberedPlaces& operator=(const RememberedPlaces&) = delete;

    // The folder of the file last chosen in the file dialog; empty when
    // there is none or the folder no longer exists.
    QString fileFolder() const;
    void rememberFileFolder(const QString& folder);

    // The window's placement as MainWindow::placement() gave it; empty when
    // none was kept.
    QByteArray windowPlacement() const;
    void rememberWindowPlacement(const QByteArray& placement);

    // The statistics window's placement and size as
    // MainWindow::statisticsPlacement() gave it; empty when none was kept.
    QByteArray statisticsPlacement() const;
    void rememberStatisticsPlacement(const QByteArray& placement);

    // The library window's placement and size as LibraryAccess::placement()
    // gave it; empty when none was kept.
    QByteArray libraryPlacement() const;
    void rememberLibraryPlacement(const QByteArray& placement);

    // The folder the permanence library was kept in, as the user chose it;
    // empty when none was chosen (the data folder's library is used).
    QString libraryFolder() const;
    void rememberLibraryFolder(const QString& folder);

private:
    std::unique_ptr<QSettings> m_settings;
};

} // namespace window
