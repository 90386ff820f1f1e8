// Opening the information file on Windows: Notepad from the Windows folder,
// with the file path as a separate argument.
#include "info_viewer.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

namespace window {

bool openInTextEditor(const std::string& path) {
    const QString windowsFolder = QProcessEnvironment::systemEnvironment().value(QStringLiteral("windir"));
    if (windowsFolder.isEmpty())
        return false;
    const QString notepad = QDir(windowsFolder).filePath(QStringLiteral("notepad.exe"));
    if (!QFileInfo::exists(notepad))
        return false;
    return QProcess::startDetached(notepad, {QDir::toNativeSeparators(QString::fromStdString(path))});
}

} // namespace window
