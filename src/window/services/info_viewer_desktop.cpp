// Opening the information file on desktops other than Windows: the file goes
// to the desktop's default application for text files.
#include "info_viewer.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace window {

bool openInTextEditor(const std::string& path) {
    return QDesktopServices::openUrl(
        QUrl::fromLocalFile(QFileInfo(QString::fromStdString(path)).absoluteFilePath()));
}

} // namespace window
