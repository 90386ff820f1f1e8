// Window tests run headless on the offscreen platform, with one application
// object for the whole executable. The platform shows two screens: the
// primary one of 1280 x 1024 pixels and, to its right, a small one of
// 1366 x 768 (test_screens.json). Settings go to a folder of the test's own.
#include "test_settings.h"
#include "window/application_setup.h"

#include <QApplication>
#include <QDir>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // The platform's options are separated by colons, so the file is named
    // relative to the current folder, without a drive letter.
    const QString screens = QDir::current().relativeFilePath(QStringLiteral(ZINTU_TEST_SCREENS));
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.toLocal8Bit());
    const testing_support::TestSettingsFolder settings;
    QApplication app(argc, argv);
    window::setUpApplication(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
