#include "remembered_places.h"

#include <QFileInfo>
#include <QSettings>

namespace window {

namespace {

const QString kFileFolderKey = QStringLiteral("files/folder");
const QString kWindowPlacementKey = QStringLiteral("window/placement");
const QString kStatisticsPlacementKey = QStringLiteral("statistics/placement");
const QString kLibraryFolderKey = QStringLiteral("library/folder");
const QString kLibraryPlacementKey = QStringLiteral("library/placement");

} // namespace

RememberedPlaces::RememberedPlaces()
    : m_settings(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                             QStringLiteral("zintu"), QStringLiteral("zintu"))) {}

RememberedPlaces::RememberedPlaces(const QString& path)
    : m_settings(std::make_unique<QSettings>(path, QSettings::IniFormat)) {}

RememberedPlaces::~RememberedPlaces() = default;

QString RememberedPlaces::fileFolder() const {
    const QString folder = m_settings->value(kFileFolderKey).toString();
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

void RememberedPlaces::rememberFileFolder(const QString& folder) {
    m_settings->setValue(kFileFolderKey, folder);
    m_settings->sync();
}

QByteArray RememberedPlaces::windowPlacement() const {
    return m_settings->value(kWindowPlacementKey).toByteArray();
}

void RememberedPlaces::rememberWindowPlacement(const QByteArray& placement) {
    m_settings->setValue(kWindowPlacementKey, placement);
    m_settings->sync();
}

QByteArray RememberedPlaces::statisticsPlacement() const {
    return m_settings->value(kStatisticsPlacementKey).toByteArray();
}

void RememberedPlaces::rememberStatisticsPlacement(const QByteArray& placement) {
    if (placement.isEmpty())
        return;
    m_settings->setValue(kStatisticsPlacementKey, placement);
    m_settings->sync();
}

QByteArray RememberedPlaces::libraryPlacement() const {
    return m_settings->value(kLibraryPlacementKey).toByteArray();
}

void RememberedPlaces::rememberLibraryPlacement(const QByteArray& placement) {
    if (placement.isEmpty())
        return;
    m_settings->setValue(kLibraryPlacementKey, placement);
    m_settings->sync();
}

QString RememberedPlaces::libraryFolder() const {
    return m_settings->value(kLibraryFolderKey).toString();
}

void RememberedPlaces::rememberLibraryFolder(const QString& folder) {
    if (folder.isEmpty())
        return;
    m_settings->setValue(kLibraryFolderKey, folder);
    m_settings->sync();
}

} // namespace window
