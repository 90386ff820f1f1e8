#include "qt_services.h"

#include "info_viewer.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

namespace window {

int QtMessageBoxes::show(const std::string& prompt, const std::string& title, int code) {
    using namespace analysis::msgbox;
    QMessageBox box(m_parent);
    box.setText(QString::fromStdString(prompt));
    box.setWindowTitle(title.empty() ? QCoreApplication::applicationName() : QString::fromStdString(title));
    switch (code & 0x70) {
    case kCritical:
        box.setIcon(QMessageBox::Critical);
        break;
    case kQuestion:
        box.setIcon(QMessageBox::Question);
        break;
    case kExclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    default:
        box.setIcon(QMessageBox::Information);
        break;
    }
    if ((code & 0x7) == kYesNo) {
        QPushButton* yes = box.addButton(QStringLiteral("Ja"), QMessageBox::YesRole);
        box.addButton(QStringLiteral("Nein"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
        box.exec();
        return box.clickedButton() == yes ? kAnswerYes : kAnswerNo;
    }
    box.setDefaultButton(box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole));
    box.exec();
    return kAnswerOk;
}

void QtApplicationExit::quit() {
    QCoreApplication::exit(0);
}

bool SystemInfoViewer::open(const std::string& path) {
    return openInTextEditor(path);
}

std::string SystemInfoViewer::programFolder() const {
    return QCoreApplication::applicationDirPath().toStdString();
}

} // namespace window
