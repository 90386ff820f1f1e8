#include "qt_services.h"

#include "dialog_owner.h"
#include "info_viewer.h"
#include "information_folder.h"

#include <QCoreApplication>
#include <QKeyEvent>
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

// Notes that a box was closed without a button: by Esc, which presses the
// box's "Nein" for it, or by its title bar.
class ClosingWatch : public QObject {
public:
    bool closed = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close || (event->type() == QEvent::KeyPress &&
                                               static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel)))
            closed = true;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

analysis::MessageAnswer QtMessageBoxes::show(const std::string& prompt, const std::string& title,
                                             analysis::MessageButtons buttons, analysis::MessageIcon icon) {
    const DialogOwner owner(m_parent);
    QMessageBox box(owner.window());
    box.setText(QString::fromStdString(prompt));
    box.setWindowTitle(title.empty() ? QCoreApplication::applicationName() : QString::fromStdString(title));
    box.setIcon(qtIcon(icon));
    if (buttons == analysis::MessageButtons::YesNo) {
        QPushButton* yes = box.addButton(QStringLiteral("Ja"), QMessageBox::YesRole);
        box.addButton(QStringLiteral("Nein"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
        ClosingWatch watch;
        box.installEventFilter(&watch);
        box.exec();
        if (box.clickedButton() == yes)
            return analysis::MessageAnswer::Yes;
        return watch.closed ? analysis::MessageAnswer::Closed : analysis::MessageAnswer::No;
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
