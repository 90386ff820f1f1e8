#pragma once

#include <QString>

namespace window {

// The folder that holds info.txt for a program in `programFolder`: the
// program's own folder when the file lies there (the build tree, or a
// program kept in one folder), else share/zintu beside the program's bin
// folder when it lies there (the installed program: bin/zintu and
// share/zintu/info.txt), else the program's own folder, where the editor
// then finds no file.
QString informationFolder(const QString& programFolder);

} // namespace window
