#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

namespace tools {

// A Windows icon file (.ico) holding `images`, each stored as PNG, as
// Windows Vista and later read them: the header, one directory entry per
// image (its width and height, 0 standing for 256), then the PNG data in the
// order given. Empty when an image is empty, not square, larger than 256
// pixels, or cannot be written as PNG.
QByteArray icoFile(const QList<QImage>& images);

} // namespace tools
