/*
 * Looks for info.txt beside the program, then in the installed share folder.
 */
#include "information_folder.h"

#include <QDir>
#include <QFileInfo>

namespace window {

QString informationFolder(const QString& programFolder) {
    const QDir program(programFolder);
    if (QFileInfo(program.filePath(QStringLiteral("info.txt"))).isFile())
        return program.path();
    // cleanPath() resolves the "..": from /usr/bin this gives /usr/share/zintu.
    const QString installed = QDir::cleanPath(program.filePath(QStringLiteral("../share/zintu")));
    if (QFileInfo(QDir(installed).filePath(QStringLiteral("info.txt"))).isFile())
        return installed;
    return program.path();
}

} // namespace window
