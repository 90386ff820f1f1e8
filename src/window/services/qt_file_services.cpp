#include "qt_file_services.h"

#include "dialog_owner.h"

#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

namespace window {

namespace {

// "Dateien (*.txt)|*.txt" -> "Dateien (*.txt)"; a description without the
// pattern gets it appended.
QString qtFilter(const std::string& filter) {
    const QString text = QString::fromStdString(filter);
    const qsizetype bar = text.indexOf(u'|');
    if (bar < 0)
        return text;
    const QString description = text.left(bar);
    const QString pattern = text.mid(bar + 1);
    return description.contains(pattern) ? description : QStringLiteral("%1 (%2)").arg(description, pattern);
}

// "Dateien (*.txt)|*.txt" -> "txt": the extension of the filter's pattern,
// empty when it has none.
QString filterExtension(const std::string& filter) {
    const QString text = QString::fromStdString(filter);
    const qsizetype dot = text.lastIndexOf(QLatin1String("*."));
    if (dot < 0)
        return {};
    const QString extension = text.mid(dot + 2);
    return extension.contains(QRegularExpression(QStringLiteral("^[A-Za-z0-9]+$"))) ? extension : QString();
}

} // namespace

QString QtFileDialogs::startFolder() const {
    // The folder last used, or the player's home on a first start (not the
    // folder the program happens to be started in); never the folder Qt
    // itself last showed in this run, which may be gone.
    const QString folder = m_places.fileFolder();
    return folder.isEmpty() ? QDir::homePath() : folder;
}

files::DialogChoice QtFileDialogs::show(files::DialogMode mode, const std::string& title,
                                        const std::string& filter, int flags) {
    const DialogOwner owner(m_parent);
    QFileDialog dialog(owner.window(), QString::fromStdString(title), QString(), qtFilter(filter));
    dialog.setFileMode(mode == files::DialogMode::Open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setAcceptMode(mode == files::DialogMode::Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(flags & files::kDialogFlags));
    // The dialog adds the extension before it asks whether to replace a file.
    if (flags & files::kDialogAddsExtension)
        dialog.setDefaultSuffix(filterExtension(filter));
    // The list, not the details: the details' header draws its column
    // heading from a new image on every paint, and Qt's pixmap cache keeps
    // a key for each of them for good.
    dialog.setViewMode(QFileDialog::List);
    dialog.setDirectory(startFolder());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QFileInfo chosen(dialog.selectedFiles().constFirst());
    m_places.rememberFileFolder(chosen.absolutePath());
    // The path as the system names it: wide on Windows, the local encoding
    // elsewhere; never through a single-byte text. Its separators are the
    // system's (backslashes on Windows), as messages show it to the user.
    std::filesystem::path path = chosen.filesystemFilePath();
    path.make_preferred();
    return {path, chosen.fileName().toStdString()};
}

std::vector<files::DialogChoice> QtFileDialogs::showSeveral(const std::string& title,
                                                            const std::string& filter) {
    const DialogOwner owner(m_parent);
    QFileDialog dialog(owner.window(), QString::fromStdString(title), QString(), qtFilter(filter));
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setViewMode(QFileDialog::List);
    dialog.setDirectory(startFolder());
    if (dialog.exec() != QDialog::Accepted)
        return {};
    std::vector<files::DialogChoice> chosen;
    for (const QString& name : dialog.selectedFiles()) {
        const QFileInfo file(name);
        m_places.rememberFileFolder(file.absolutePath());
        std::filesystem::path path = file.filesystemFilePath();
        path.make_preferred();
        chosen.push_back({path, file.fileName().toStdString()});
    }
    return chosen;
}

std::filesystem::path QtFileDialogs::chooseFolder(const std::string& title) {
    const DialogOwner owner(m_parent);
    const QString folder =
        QFileDialog::getExistingDirectory(owner.window(), QString::fromStdString(title), startFolder());
    if (folder.isEmpty())
        return {};
    std::filesystem::path path = QFileInfo(folder).filesystemAbsoluteFilePath();
    path.make_preferred();
    return path;
}

QString fourDigitYearFormat(const QLocale& locale) {
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QRegularExpression(QStringLiteral("y+")), QStringLiteral("yyyy"));
    return format;
}

std::string LocaleDate::shortDate() {
    const QLocale locale = QLocale::system();
    return locale.toString(QDate::currentDate(), fourDigitYearFormat(locale)).toStdString();
}

} // namespace window
