// The window on a real X server, as the window manager and the X selection
// see it: the test starts an Xvfb of its own and runs Qt's xcb platform on it.
#include "window/application_setup.h"
#include "window/qt_services.h"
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

using sources_testing::XvfbServer;
using testing_support::WindowFixture;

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

    // The bytes of the property, "(none)" when the window does not have it.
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
        return value;
    }

private:
    Display* m_display;
};

// Lets the event loop run until `done` holds, for at most five seconds.
bool runUntil(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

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

} // namespace

#define SKIP_WITHOUT_XVFB()                                                                                  \
    if (!g_onXvfb)                                                                                           \
    GTEST_SKIP() << "Xvfb is not installed, so the window cannot be tried on a real X server"

TEST(WindowManager, SeesTheCaptionAndEachMessageTitleExactly) {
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
    struct Case {
        std::string title;
        int code;
        std::string shown;
    };
    const Case cases[] = {
        {" Fehler! ", 48, " Fehler! "},
        {" Parameter fehlt ", 16, " Parameter fehlt "},
        {" Beenden", 36, " Beenden"},
        {"", 16, "Zintu"}, // the table reader's message
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("title '" + c.title + "'");
        WindowManagerNames boxNames{"(not shown)", "(not shown)"};
        QTimer::singleShot(0, [&] {
            QWidget* box = nullptr;
            runUntil([&] { return (box = QApplication::activeModalWidget()) != nullptr; });
            if (!box)
                return;
            boxNames = namesOf(x, box);
            box->close();
        });
        boxes.show("Ein Text", c.title, c.code);
        EXPECT_EQ(boxNames.wmName, c.shown);
        EXPECT_EQ(boxNames.netWmName, c.shown);
    }
}

TEST(EntryBox, MiddleClickDoesNotPasteTheSelection) {
    SKIP_WITHOUT_XVFB();
    ASSERT_TRUE(QApplication::clipboard()->supportsSelection());
    WindowFixture f;
    f.click("okstartneu");
    f.type("zahlin", "12");
    QLineEdit* entry = f.get<QLineEdit>("zahlin");
    for (const QString& selected : {QString("abc"), QString("5"), QString("3,5")}) {
        SCOPED_TRACE("selection " + selected.toStdString());
        QApplication::clipboard()->setText(selected, QClipboard::Selection);
        ASSERT_EQ(QApplication::clipboard()->text(QClipboard::Selection), selected);
        QTest::mouseClick(entry, Qt::MiddleButton, {}, entry->rect().center());
        EXPECT_EQ(entry->text(), QString("12"));
        EXPECT_EQ(f.window->form().zahlin.text(), "12");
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
        g_onXvfb = true;
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int status = 0;
    {
        QApplication app(argc, argv);
        window::setUpApplication(app);
        status = RUN_ALL_TESTS();
    }
    return status;
}
