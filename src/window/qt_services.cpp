#include "qt_services.h"

#include "info_viewer.h"
#include "information_folder.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

namespace window {

namespace {

QMessageBox::Icon qtIcon(analysis::MessageIcon icon) {
    switch (icon) {
    case analysis::MessageIcon::Stop:
        return QMessageBox::Critical;
    case analysis::MessageIcon::Question:
        return QMessageBox::Question;
    case analysis::MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case analysis::MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

analysis::MessageAnswer QtMessageBoxes::show(const std::string& prompt, const std::string& title,
                                             analysis::MessageButtons buttons, analysis::MessageIcon icon) {
    QMessageBox box(m_parent);
    box.setText(QString::fromStdString(prompt));
    box.setWindowTitle(title.empty() ? QCoreApplication::applicationName() : QString::fromStdString(title));
    box.setIcon(qtIcon(icon));
    if (buttons == analysis::MessageButtons::YesNo) {
        QPushButton* yes = box.addButton(QStringLiteral("Ja"), QMessageBox::YesRole);
        box.addButton(QStringLiteral("Nein"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
        box.exec();
        return box.clickedButton() == yes ? analysis::MessageAnswer::Yes : analysis::MessageAnswer::No;
    }
    box.setDefaultButton(box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole));
    box.exec();
    return analysis::MessageAnswer::Ok;
}

void QtApplicationExit::quit() {
    QCoreApplication::exit(0);
}

bool SystemInfoViewer::open(const std::string& path) {
    return openInTextEditor(path);
}

std::string SystemInfoViewer::informationFolder() const {
    return window::informationFolder(QCoreApplication::applicationDirPath()).toStdString();
}

} // namespace window
