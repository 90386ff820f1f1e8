// What the program keeps from one run to the next: the folder of the file
// dialog and where the window was placed.
#include "window/services/remembered_places.h"
#include "window_doubles.h"

#include <QGuiApplication>
#include <QSettings>

#include <gtest/gtest.h>

using testing_support::WindowFixture;

namespace {

QScreen* screenNamed(const QString& name) {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->name() == name)
            return screen;
    }
    ADD_FAILURE() << "no screen named " << name.toStdString();
    return QGuiApplication::primaryScreen();
}

// Whether the window's top-left corner, where its title bar begins, lies in
// the available area of a screen.
bool reachable(const QRect& frame) {
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen->availableGeometry().contains(frame.topLeft()))
            return true;
    }
    return false;
}

// The placement of a window that was left at `geometry` on `screen`, shown
// or closed.
QByteArray placementOfWindowLeftAt(const QString& screen, const QRect& geometry, bool closed) {
    WindowFixture earlier({}, screenNamed(screen));
    earlier.window->setGeometry(geometry);
    QApplication::processEvents();
    if (closed)
        earlier.window->close();
    return earlier.window->placement();
}

} // namespace

TEST(RememberedPlaces, KeepsTheFolderAndThePlacementForTheNextRunAndNothingElse) {
    testing_support::TempFolder folder;
    std::filesystem::create_directory(folder / "Permanenzen");
    const QString permanences = QString::fromStdString((folder / "Permanenzen").string());
    const QString settings = QString::fromStdString((folder / "zintu.ini").string());
    {
        window::RememberedPlaces places(settings);
        EXPECT_TRUE(places.fileFolder().isEmpty());
        EXPECT_TRUE(places.windowPlacement().isEmpty());
        EXPECT_TRUE(places.statisticsPlacement().isEmpty());
        EXPECT_TRUE(places.libraryPlacement().isEmpty());
        EXPECT_TRUE(places.libraryFolder().isEmpty());
        places.rememberFileFolder(permanences);
        places.rememberLibraryFolder(QStringLiteral("/daten/bibliothek"));
        places.rememberWindowPlacement("placement");
        places.rememberStatisticsPlacement("statistics");
        places.rememberLibraryPlacement("library");
    }
    {
        // A run without the statistics window keeps its earlier place, one
        // without a library folder chosen the earlier folder.
        window::RememberedPlaces places(settings);
        places.rememberStatisticsPlacement({});
        places.rememberLibraryPlacement({});
        places.rememberLibraryFolder({});
    }
    window::RememberedPlaces nextRun(settings);
    EXPECT_EQ(nextRun.fileFolder(), permanences);
    EXPECT_EQ(nextRun.windowPlacement(), QByteArray("placement"));
    EXPECT_EQ(nextRun.statisticsPlacement(), QByteArray("statistics"));
    EXPECT_EQ(nextRun.libraryPlacement(), QByteArray("library"));
    EXPECT_EQ(nextRun.libraryFolder(), QStringLiteral("/daten/bibliothek"));
    EXPECT_EQ(QSettings(settings, QSettings::IniFormat).allKeys(),
              QStringList({QStringLiteral("files/folder"), QStringLiteral("library/folder"),
                           QStringLiteral("library/placement"), QStringLiteral("statistics/placement"),
                           QStringLiteral("window/placement")}));

    std::filesystem::remove(folder / "Permanenzen");
    EXPECT_TRUE(nextRun.fileFolder().isEmpty()) << "a folder that is gone is no place to start in";
}

// The screens are a large one at (0, 0) and a small one of 1366 x 768 to its
// right (test_screens.json).
TEST(WindowPlacement, TheWindowReopensWhereItWasLeft) {
    struct Case {
        const char* screen;
        QRect geometry;
        bool closed;
    };
    const Case cases[] = {
        {"large", {40, 60, 1000, 700}, false},
        {"large", {200, 100, 1225, 846}, true},
        {"small", {1300, 20, 1225, 700}, false},
        {"small", {1500, 300, 800, 400}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen << " " << c.geometry.x() << "," << c.geometry.y() << " "
                                        << c.geometry.width() << " x " << c.geometry.height()
                                        << (c.closed ? ", closed" : ", shown"));
        WindowFixture next(placementOfWindowLeftAt(c.screen, c.geometry, c.closed));
        QApplication::processEvents();
        EXPECT_TRUE(next.placementRestored);
        EXPECT_EQ(next.window->geometry(), c.geometry);
        EXPECT_EQ(next.window->screen()->name(), QString::fromLatin1(c.screen));
    }
}

// A window left where no screen is now, or larger than its screen is now,
// comes back onto a screen with its title bar where the user can take it.
TEST(WindowPlacement, AWindowLeftOffTheScreensComesBackWithinReach) {
    struct Case {
        const char* screen;
        QRect geometry;
    };
    const Case cases[] = {
        {"small", {5000, 3000, 1000, 600}},
        {"large", {-2000, -900, 1000, 600}},
        {"small", {1280, 0, 1800, 1200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen << " " << c.geometry.x() << "," << c.geometry.y() << " "
                                        << c.geometry.width() << " x " << c.geometry.height());
        WindowFixture next(placementOfWindowLeftAt(c.screen, c.geometry, false));
        QApplication::processEvents();
        EXPECT_TRUE(reachable(next.window->frameGeometry()))
            << next.window->frameGeometry().x() << "," << next.window->frameGeometry().y() << " "
            << next.window->frameGeometry().width() << " x " << next.window->frameGeometry().height();
    }
}

// Without a placement that can be read the window opens as on a first start:
// the layout's size at the top-left corner of the primary screen.
TEST(WindowPlacement, WithoutAPlacementTheWindowOpensAsOnAFirstStart) {
    for (const QByteArray& placement : {QByteArray(), QByteArray("no placement at all")}) {
        SCOPED_TRACE(placement.toStdString());
        WindowFixture next(placement);
        QApplication::processEvents();
        EXPECT_FALSE(next.placementRestored);
        EXPECT_EQ(next.window->pos(), QPoint(0, 0)) << "the frame's corner";
        EXPECT_EQ(next.window->size(), window::MainWindow::layoutSize());
        EXPECT_EQ(next.window->screen(), QGuiApplication::primaryScreen());
    }
}
