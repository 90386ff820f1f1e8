// Writes the program's icon as a Windows icon file with one picture for each
// size given. The Windows build runs it to make the icon that the program's
// resources carry (dist/windows/zintu.rc.in), from the same drawing the
// window shows. Needs no display.
#include "ico_writer.h"
#include "window/program_icon.h"

#include <QList>
#include <QSaveFile>
#include <QString>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <file.ico> <size>...\n", argv[0]);
        return 2;
    }
    QList<QImage> images;
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 1 || size > 256) {
            std::fprintf(stderr, "%s: not a size from 1 to 256: %s\n", argv[0], argv[i]);
            return 2;
        }
        images.append(window::programIconImage(size));
    }
    const QByteArray ico = tools::icoFile(images);
    QSaveFile file(QString::fromLocal8Bit(argv[1]));
    if (ico.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(ico) != ico.size() ||
        !file.commit()) {
        std::fprintf(stderr, "%s: could not write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
