// The window on a real X server, as the window manager and the X selection
// see it: the test starts an Xvfb of its own and runs Qt's xcb platform on it.
#include "test_settings.h"
#include "window/application_setup.h"
#include "window/layout/layout_table.h"
#include "window/services/qt_file_services.h"
#include "window/services/qt_services.h"
#include "window_doubles.h"
#include "x_session.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace control = window::control;

using sources_testing::XvfbServer;
using testing_support::WindowFixture;

using testing_support::runUntil;

namespace {

bool g_onXvfb = false;

// The X server's own view of window properties, over a connection of the test.
class XProperties {
public:
    XProperties() : m_display(XOpenDisplay(nullptr)) {}
    ~XProperties() {
        if (m_display)
            XCloseDisplay(m_display);
    }
    XProperties(const XProperties&) = delete;
    XProperties& operator=(const XProperties&) = delete;

    bool connected() const { return m_display != nullptr; }

    // The property's text in UTF-8 ("(none)" when the window does not have
    // it): a STRING holds Latin-1, as WM_NAME does for Latin-1 titles.
    std::string text(WId window, const char* property) const {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, remaining = 0;
        unsigned char* data = nullptr;
        const int status =
            XGetWindowProperty(m_display, window, XInternAtom(m_display, property, False), 0, 4096, False,
                               AnyPropertyType, &type, &format, &count, &remaining, &data);
        if (status != Success || !data)
            return "(none)";
        std::string value(reinterpret_cast<const char*>(data), count);
        XFree(data);
        if (type == XA_STRING)
            return QString::fromLatin1(value).toStdString();
        if (type == XInternAtom(m_display, "UTF8_STRING", False))
            return value;
        return "(unexpected type) " + value;
    }

    // The window a WINDOW property names (WM_TRANSIENT_FOR: the window a
    // dialog belongs to, which the window manager keeps it over), or 0.
    WId windowNamed(WId window, const char* property) const {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, remaining = 0;
        unsigned char* data = nullptr;
        const int status = XGetWindowProperty(m_display, window, XInternAtom(m_display, property, False), 0,
                                              1, False, XA_WINDOW, &type, &format, &count, &remaining, &data);
        WId named = 0;
        if (status == Success && data && type == XA_WINDOW && format == 32 && count == 1)
            named = static_cast<WId>(*reinterpret_cast<const unsigned long*>(data));
        if (data)
            XFree(data);
        return named;
    }

private:
    Display* m_display;
};

struct WindowManagerNames {
    std::string wmName;
    std::string netWmName;
};

WindowManagerNames namesOf(const XProperties& x, QWidget* window) {
    WindowManagerNames names;
    runUntil([&] {
        names = {x.text(window->winId(), "WM_NAME"), x.text(window->winId(), "_NET_WM_NAME")};
        return names.netWmName != "(none)";
    });
    return names;
}

// The names of the modal window that `open` shows; the window is closed
// again once they have been read.
WindowManagerNames namesOfModal(const XProperties& x, const std::function<void()>& open) {
    WindowManagerNames names{"(not shown)", "(not shown)"};
    QTimer::singleShot(0, [&] {
        QWidget* modal = nullptr;
        runUntil([&] { return (modal = QApplication::activeModalWidget()) != nullptr; });
        if (!modal)
            return;
        names = namesOf(x, modal);
        modal->close();
    });
    open();
    return names;
}

} // namespace

#define SKIP_WITHOUT_XVFB()                                                                                  \
    if (!g_onXvfb)                                                                                           \
    GTEST_SKIP() << "Xvfb is not installed, so the window cannot be tried on a real X server"

TEST(WindowManager, SeesTheCaptionAndEachDialogTitleExactly) {
    SKIP_WITHOUT_XVFB();
    XProperties x;
    ASSERT_TRUE(x.connected());
    WindowFixture f;
    const std::string caption = window::MainWindow::caption().toStdString();
    const WindowManagerNames names = namesOf(x, f.window.get());
    EXPECT_EQ(names.wmName, caption);
    EXPECT_EQ(names.netWmName, caption);

    window::QtMessageBoxes boxes;
    boxes.setParentWidget(f.window.get());
    window::RememberedPlaces places;
    window::QtFileDialogs dialogs(places);
    dialogs.setParentWidget(f.window.get());
    struct Case {
        const char* kind;
        std::string title;
        std::function<void(const std::string& title)> open;
        std::string shown;
    };
    using analysis::MessageButtons;
    using analysis::MessageIcon;
    const auto messageBox = [&](MessageButtons buttons, MessageIcon icon) {
        return [&boxes, buttons, icon](const std::string& title) {
            boxes.show("Ein Text", title, buttons, icon);
        };
    };
    const auto fileDialog = [&](files::DialogMode mode) {
        return
            [&dialogs, mode](const std::string& title) { dialogs.show(mode, title, files::kFileFilter, 0); };
    };
    const Case cases[] = {
        {"message", " Fehler! ", messageBox(MessageButtons::Ok, MessageIcon::Exclamation), " Fehler! "},
        {"message", " Parameter fehlt ", messageBox(MessageButtons::Ok, MessageIcon::Stop),
         " Parameter fehlt "},
        {"question", " Beenden", messageBox(MessageButtons::YesNo, MessageIcon::Question), " Beenden"},
        {"table reader's message", "", messageBox(MessageButtons::Ok, MessageIcon::Stop), "Zintu"},
        {"open dialog", files::kOpenTitle, fileDialog(files::DialogMode::Open), files::kOpenTitle},
        {"save dialog", files::kSaveTitle, fileDialog(files::DialogMode::Save), files::kSaveTitle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " titled '" + c.title + "'");
        const WindowManagerNames shown = namesOfModal(x, [&] { c.open(c.title); });
        EXPECT_EQ(shown.wmName, c.shown);
        EXPECT_EQ(shown.netWmName, c.shown);
    }
}

// A dialog asked for in a window beside the main window belongs to that
// window, as the window manager sees it: closing it brings back that
// window, not the main window in front of it.
TEST(WindowManager, SeesADialogOfASideWindowAsThatWindowsOwn) {
    SKIP_WITHOUT_XVFB();
    XProperties x;
    ASSERT_TRUE(x.connected());
    WindowFixture f;
    QWidget side(f.window.get(), Qt::Window);
    side.setWindowTitle(QStringLiteral("Systemtest"));
    side.resize(300, 200);
    side.show();
    window::QtMessageBoxes boxes;
    boxes.setParentWidget(f.window.get());
    window::RememberedPlaces places;
    window::QtFileDialogs dialogs(places);
    dialogs.setParentWidget(f.window.get());
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"file dialog",
         [&] { dialogs.show(files::DialogMode::Save, files::kSaveTitle, files::kFileFilter, 0); }},
        {"message box",
         [&] {
             boxes.show("Ein Text", " Fehler! ", analysis::MessageButtons::Ok, analysis::MessageIcon::Stop);
         }},
    };
    for (QWidget* asking : {static_cast<QWidget*>(&side), static_cast<QWidget*>(f.window.get())}) {
        for (const auto& [kind, open] : cases) {
            SCOPED_TRACE(std::string(kind) +
                         (asking == &side ? " of the side window" : " of the main window"));
            asking->activateWindow();
            ASSERT_TRUE(runUntil([&] { return QApplication::activeWindow() == asking; }));
            WId owner = 0;
            QTimer::singleShot(0, [&] {
                QWidget* modal = nullptr;
                runUntil([&] { return (modal = QApplication::activeModalWidget()) != nullptr; });
                if (!modal)
                    return;
                runUntil([&] { return (owner = x.windowNamed(modal->winId(), "WM_TRANSIENT_FOR")) != 0; });
                modal->close();
            });
            open();
            EXPECT_EQ(owner, asking->winId());
        }
    }
}

TEST(EntryBox, MiddleClickDoesNotPasteTheSelection) {
    SKIP_WITHOUT_XVFB();
    ASSERT_TRUE(QApplication::clipboard()->supportsSelection());
    WindowFixture f;
    f.click(control::startManualEntryButton);
    f.type(control::entryBox, "12");
    QLineEdit* entry = f.get<QLineEdit>(control::entryBox);
    for (const QString& selected : {QString("abc"), QString("5"), QString("3,5")}) {
        SCOPED_TRACE("selection " + selected.toStdString());
        QApplication::clipboard()->setText(selected, QClipboard::Selection);
        ASSERT_EQ(QApplication::clipboard()->text(QClipboard::Selection), selected);
        QTest::mouseClick(entry, Qt::MiddleButton, {}, entry->rect().center());
        EXPECT_EQ(entry->text(), QString("12"));
        EXPECT_EQ(f.window->form().entryBox.text(), "12");
    }
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no X server.
    std::unique_ptr<XvfbServer> server;
    if (!::testing::GTEST_FLAG(list_tests) && XvfbServer::available()) {
        server = std::make_unique<XvfbServer>();
        setenv("DISPLAY", server->display().c_str(), 1);
        qputenv("QT_QPA_PLATFORM", "xcb");
        // No session bus either: the window talks only to the test's own X
        // server (and libdbus leaves a buffer behind when it looks for a bus).
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
        g_onXvfb = true;
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const testing_support::TestSettingsFolder settings;
    int status = 0;
    {
        QApplication app(argc, argv);
        window::setUpApplication(app);
        status = RUN_ALL_TESTS();
    }
    return status;
}
