// The window's real file dialog (and its message boxes, where they open),
// on the application set up as the program sets it up, answered by a timer
// once it shows.
#include "file_test_doubles.h"
#include "files/permanence_commands.h"
#include "window/services/qt_file_services.h"
#include "window/services/qt_services.h"
#include "window/services/remembered_places.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <gtest/gtest.h>
#include <set>

namespace {

// A path as Qt writes it, with forward slashes on every system.
QString qtPath(const std::filesystem::path& path) {
    return QDir::fromNativeSeparators(QString::fromStdU16String(path.u16string()));
}

// The dialogs give a path as the system writes it, the way the program's
// messages show it to the user: with backslashes on Windows.
void expectSystemSeparators(const std::filesystem::path& path) {
    EXPECT_EQ(path.native(), std::filesystem::path(path).make_preferred().native());
}

// What one dialog showed: the icons of its buttons and of the entries its
// views list, by identity, and how it listed the files.
struct ShownDialog {
    std::set<qint64> buttonIcons;
    std::set<qint64> entryIcons;
    QFileDialog::ViewMode viewMode = QFileDialog::Detail;
    bool listedTheFolder = false;
};

// The entries that the visible view of `dialog` showing `folder` lists, or
// 0 while none shows it yet.
int entriesListed(const QFileDialog& dialog, const QString& folder) {
    for (const auto* view : dialog.findChildren<QAbstractItemView*>()) {
        if (view->isVisible() && view->model() &&
            view->rootIndex().data(QFileSystemModel::FilePathRole).toString() == folder)
            return view->model()->rowCount(view->rootIndex());
    }
    return 0;
}

ShownDialog look(const QFileDialog& dialog) {
    ShownDialog seen;
    seen.viewMode = dialog.viewMode();
    for (const auto* button : dialog.findChildren<QToolButton*>()) {
        if (!button->icon().isNull())
            seen.buttonIcons.insert(button->icon().cacheKey());
    }
    for (const auto* view : dialog.findChildren<QAbstractItemView*>()) {
        if (!view->isVisible() || !view->model())
            continue;
        const QAbstractItemModel& model = *view->model();
        for (int row = 0; row < model.rowCount(view->rootIndex()); ++row) {
            const auto icon = model.index(row, 0, view->rootIndex()).data(Qt::DecorationRole).value<QIcon>();
            if (!icon.isNull())
                seen.entryIcons.insert(icon.cacheKey());
        }
    }
    return seen;
}

// Answers the modal windows a dialog opens while it runs its own event
// loop: every 10 ms `answer` is given the active modal window of the kind
// `Modal`, until it says it is done, for the life of the object.
template <typename Modal> class ModalAnswer {
public:
    explicit ModalAnswer(std::function<bool(Modal&)> answer) {
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, [this, answer = std::move(answer)] {
            auto* modal = qobject_cast<Modal*>(QApplication::activeModalWidget());
            if (modal && answer(*modal))
                m_poll.stop();
        });
        m_poll.start();
    }

private:
    QTimer m_poll;
};

// Opens the dialog and cancels it once it lists the `entries` entries of
// `folder` (or after five seconds).
ShownDialog openAndCancel(window::QtFileDialogs& dialogs, files::DialogMode mode, const QString& folder,
                          int entries) {
    ShownDialog seen;
    QElapsedTimer clock;
    clock.start();
    const ModalAnswer<QFileDialog> cancel([&](QFileDialog& dialog) {
        const bool listed = entriesListed(dialog, folder) == entries;
        if (!listed && clock.elapsed() < 5000)
            return false;
        seen = look(dialog);
        seen.listedTheFolder = listed;
        dialog.reject();
        return true;
    });
    const files::DialogChoice choice =
        dialogs.show(mode, mode == files::DialogMode::Open ? files::kOpenTitle : files::kSaveTitle,
                     files::kFileFilter, files::kDialogFlags);
    EXPECT_TRUE(choice.path.empty()) << "cancelled";
    return seen;
}

// Makes a folder the current one, where the dialog opens, for the life of
// the object.
class CurrentFolder {
public:
    explicit CurrentFolder(const QString& path) : m_previous(QDir::currentPath()) { QDir::setCurrent(path); }
    ~CurrentFolder() { QDir::setCurrent(m_previous); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    QString m_previous;
};

// Shows the dialog and answers it by choosing `choice` (a path), or cancels
// it when `choice` is empty. Returns the folder the dialog showed first.
QString startFolder(window::QtFileDialogs& dialogs, files::DialogMode mode, const QString& choice) {
    QString shown;
    const ModalAnswer<QFileDialog> answer([&](QFileDialog& dialog) {
        shown = dialog.directory().absolutePath();
        if (choice.isEmpty()) {
            dialog.reject();
            return true;
        }
        // As the user does: goes to the file's folder and types its name.
        // (selectFile() leaves the name field alone while it has the focus.)
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        EXPECT_NE(name, nullptr);
        if (!name) {
            dialog.reject();
            return true;
        }
        dialog.setDirectory(QFileInfo(choice).path());
        name->setText(QFileInfo(choice).fileName());
        // As the dialog's own button does: QFileDialog's accept() checks the
        // choice, and is open to callers only as QDialog's slot.
        QMetaObject::invokeMethod(&dialog, "accept");
        return true;
    });
    const files::DialogChoice chosen = dialogs.show(
        mode, mode == files::DialogMode::Open ? files::kOpenTitle : files::kSaveTitle, files::kFileFilter, 0);
    EXPECT_EQ(qtPath(chosen.path), choice);
    expectSystemSeparators(chosen.path);
    return shown;
}

// The folder a dialog that `ask` opens shows first; the dialog is cancelled.
QString folderShownBy(const std::function<void()>& ask) {
    QString shown;
    const ModalAnswer<QFileDialog> cancel([&](QFileDialog& dialog) {
        shown = dialog.directory().absolutePath();
        dialog.reject();
        return true;
    });
    ask();
    return shown;
}

// What a save dialog gave for a name typed in `folder`, and whether it asked
// before replacing a file (answered with "Ja").
struct TypedName {
    std::filesystem::path path;
    bool askedToReplace = false;
};

TypedName saveTyped(window::QtFileDialogs& dialogs, const char* filter, int flags, const QString& folder,
                    const QString& name) {
    TypedName result;
    bool typed = false;
    const ModalAnswer<QWidget> answer([&](QWidget& modal) {
        if (auto* question = qobject_cast<QMessageBox*>(&modal)) {
            result.askedToReplace = true;
            question->button(QMessageBox::Yes)->click();
            return false;
        }
        auto* dialog = qobject_cast<QFileDialog*>(&modal);
        if (!dialog || typed)
            return false;
        typed = true;
        dialog->setDirectory(folder);
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(name);
        // Queued: the question before replacing a file opens from accept().
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        return false;
    });
    result.path = dialogs.show(files::DialogMode::Save, "Speichern", filter, flags).path;
    return result;
}

} // namespace

// The file last chosen, to open or to save, names the folder where both
// dialogs start, in this run and the next; before any, and when that folder
// has been removed since, they start in the player's home folder, never in
// the folder the program was started in.
TEST(FileDialog, OpeningAndSavingStartInTheFolderOfTheFileLastChosen) {
    testing_support::TempFolder folder;
    std::filesystem::create_directory(folder / "heute");
    std::filesystem::create_directory(folder / "gestern");
    testing_support::writeBytes(folder / "heute" / "abend.txt", "");
    const QString today = qtPath(folder / "heute");
    const QString yesterday = qtPath(folder / "gestern");
    const QString settings = qtPath(folder / "zintu.ini");
    const CurrentFolder current(today);
    const QString home = QDir::homePath();
    ASSERT_NE(home, today);
    using files::DialogMode;
    {
        window::RememberedPlaces places(settings);
        window::QtFileDialogs dialogs(places);
        SCOPED_TRACE("first run");
        EXPECT_EQ(startFolder(dialogs, DialogMode::Save, {}), home);
        EXPECT_EQ(folderShownBy([&] { dialogs.showSeveral("Importieren", files::kFileFilter); }), home);
        EXPECT_EQ(folderShownBy([&] { dialogs.chooseFolder("Ordner wählen"); }), home);
        EXPECT_EQ(startFolder(dialogs, DialogMode::Open, today + "/abend.txt"), home);
        EXPECT_EQ(startFolder(dialogs, DialogMode::Save, yesterday + "/nacht.txt"), today);
        EXPECT_EQ(startFolder(dialogs, DialogMode::Open, {}), yesterday);
        EXPECT_EQ(startFolder(dialogs, DialogMode::Save, {}), yesterday)
            << "a cancelled dialog changes nothing";
    }
    {
        window::RememberedPlaces places(settings);
        window::QtFileDialogs dialogs(places);
        SCOPED_TRACE("next run");
        EXPECT_EQ(startFolder(dialogs, DialogMode::Open, {}), yesterday);
        EXPECT_EQ(folderShownBy([&] { dialogs.showSeveral("Importieren", files::kFileFilter); }), yesterday);
        EXPECT_EQ(folderShownBy([&] { dialogs.chooseFolder("Ordner wählen"); }), yesterday);
    }
    std::filesystem::remove_all(folder / "gestern");
    {
        window::RememberedPlaces places(settings);
        window::QtFileDialogs dialogs(places);
        SCOPED_TRACE("the folder is gone");
        EXPECT_EQ(startFolder(dialogs, DialogMode::Save, {}), home);
    }
}

// Qt keeps what it draws from an icon in its pixmap cache under a key made
// from that icon, and keeps that key for good; dialogs that each brought
// icons of their own left memory behind with every open.
TEST(FileDialog, EveryDialogShowsTheIconsOfTheFirstAndListsTheFiles) {
    testing_support::TempFolder folder;
    testing_support::writeBytes(folder / "permanenz.txt", "");
    testing_support::writeBytes(folder / "notiz.dat", "");
    std::filesystem::create_directory(folder / "Ordner");
    const QString path = qtPath(folder.path());
    // Qt's dialogs keep their settings in a file of their own, the view last
    // used among them. The test's go to Qt's test folder, not the user's,
    // and start with the details view.
    QStandardPaths::setTestModeEnabled(true);
    QSettings(QSettings::UserScope, QStringLiteral("QtProject"))
        .setValue(QStringLiteral("FileDialog/viewMode"), QStringLiteral("Detail"));
    window::RememberedPlaces places(qtPath(folder / "zintu.ini"));
    places.rememberFileFolder(path); // where the dialogs open
    window::QtFileDialogs dialogs(places);

    // The folder and the file that the filter lets through.
    const ShownDialog first = openAndCancel(dialogs, files::DialogMode::Save, path, 2);
    ASSERT_TRUE(first.listedTheFolder);
    EXPECT_FALSE(first.buttonIcons.empty());
    EXPECT_FALSE(first.entryIcons.empty());
    // The details view's header draws its heading from a new image on every
    // paint, which the cache would keep a key for.
    EXPECT_EQ(first.viewMode, QFileDialog::List);

    for (const files::DialogMode mode : {files::DialogMode::Save, files::DialogMode::Open}) {
        SCOPED_TRACE(mode == files::DialogMode::Save ? "save again" : "open");
        const ShownDialog again = openAndCancel(dialogs, mode, path, 2);
        ASSERT_TRUE(again.listedTheFolder);
        EXPECT_EQ(again.buttonIcons, first.buttonIcons);
        EXPECT_EQ(again.entryIcons, first.entryIcons);
        EXPECT_EQ(again.viewMode, QFileDialog::List);
    }
}

// The statistics window's exports ask for the filter's extension to be added
// to a name typed without one; the permanence's "Speichern" does not, and
// keeps a name as it was typed. Where the name with its extension exists,
// the dialog asks before replacing it.
TEST(FileDialog, AddsTheFiltersExtensionOnlyWhenAskedAndAsksBeforeReplacingThatFile) {
    testing_support::TempFolder folder;
    testing_support::writeBytes(folder / "alt.csv", "");
    const QString path = qtPath(folder.path());
    window::RememberedPlaces places(qtPath(folder / "zintu.ini"));
    window::QtFileDialogs dialogs(places);
    const int exportFlags = files::kDialogFlags | files::kDialogAddsExtension;
    struct Case {
        const char* filter;
        int flags;
        const char* typed;
        const char* saved;
        bool asked;
    };
    for (const Case& c : {
             Case{"CSV-Dateien (*.csv)|*.csv", exportFlags, "zahlen", "zahlen.csv", false},
             Case{"PNG-Bilder (*.png)|*.png", exportFlags, "grafik", "grafik.png", false},
             Case{"CSV-Dateien (*.csv)|*.csv", exportFlags, "chancen.csv", "chancen.csv", false},
             Case{"CSV-Dateien (*.csv)|*.csv", exportFlags, "alt", "alt.csv", true},
             Case{files::kFileFilter, files::kDialogFlags, "permanenz", "permanenz", false},
         }) {
        SCOPED_TRACE(c.typed);
        const TypedName chosen = saveTyped(dialogs, c.filter, c.flags, path, QString::fromLatin1(c.typed));
        EXPECT_EQ(qtPath(chosen.path), QDir(path).filePath(QString::fromLatin1(c.saved)));
        expectSystemSeparators(chosen.path);
        EXPECT_EQ(chosen.askedToReplace, c.asked);
    }
}

namespace {

// What one dialog of the service was opened over, and which window was
// active once it had closed.
struct DialogOver {
    QWidget* parent = nullptr;
    QWidget* activeAfter = nullptr;
};

// Asks `dialogs` for `ask` while `asking` is the active window; the dialog
// is cancelled as soon as it shows.
DialogOver dialogAskedFrom(QWidget& asking, const std::function<void()>& ask) {
    asking.activateWindow();
    // (A window counts as active while a window of its own is: wait for
    // this one itself.)
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &asking; }));
    DialogOver over;
    const ModalAnswer<QDialog> cancel([&](QDialog& dialog) {
        over.parent = dialog.parentWidget();
        dialog.reject();
        return true;
    });
    ask();
    // The activation that follows the dialog's closing comes as an event.
    QTest::qWait(50);
    over.activeAfter = QApplication::activeWindow();
    return over;
}

} // namespace

// The main window is the parent of every window beside it (the system
// tester, the library, the statistics); a dialog that one of them asks for
// opens over that window and leaves it active when it closes. Over the main
// window, the window manager brought the main window in front of the window
// the player was working in.
TEST(FileDialog, OpensOverTheWindowThatAskedAndLeavesItInFront) {
    testing_support::TempFolder folder;
    QWidget main;
    main.setWindowTitle(QStringLiteral("Hauptfenster"));
    main.show();
    QWidget side(&main, Qt::Window);
    side.setWindowTitle(QStringLiteral("Systemtest"));
    side.show();
    window::RememberedPlaces places(qtPath(folder / "zintu.ini"));
    window::QtFileDialogs dialogs(places);
    dialogs.setParentWidget(&main);
    window::QtMessageBoxes messages;
    messages.setParentWidget(&main);
    struct Case {
        const char* name;
        std::function<void()> ask;
    };
    const Case cases[] = {
        {"open", [&] { dialogs.show(files::DialogMode::Open, files::kOpenTitle, files::kFileFilter, 0); }},
        {"save",
         [&] {
             dialogs.show(files::DialogMode::Save, files::kSaveTitle, files::kFileFilter,
                          files::kDialogFlags);
         }},
        {"several files", [&] { dialogs.showSeveral("Importieren", files::kFileFilter); }},
        {"a folder", [&] { dialogs.chooseFolder("Ordner wählen"); }},
        {"a message",
         [&] {
             messages.show("Ein Text", " Fehler! ", analysis::MessageButtons::Ok,
                           analysis::MessageIcon::Exclamation);
         }},
        {"a question",
         [&] {
             messages.show("Ersetzen?", " System ersetzen ", analysis::MessageButtons::YesNo,
                           analysis::MessageIcon::Question);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DialogOver fromSide = dialogAskedFrom(side, c.ask);
        EXPECT_EQ(fromSide.parent, &side);
        EXPECT_EQ(fromSide.activeAfter, &side);
        const DialogOver fromMain = dialogAskedFrom(main, c.ask);
        EXPECT_EQ(fromMain.parent, &main);
        EXPECT_EQ(fromMain.activeAfter, &main);
    }
}
