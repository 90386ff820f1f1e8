#pragma once

#include <QSettings>
#include <QTemporaryDir>

namespace testing_support {

// Sends every setting the test process reads or writes, the program's and
// Qt's own (the file dialog keeps some), to a temporary folder of its own,
// removed at the end: a test never sees the user's settings, nor another
// test's. Made before anything reads a setting.
class TestSettingsFolder {
public:
    TestSettingsFolder() {
        for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
            for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
                QSettings::setPath(format, scope, m_folder.path());
        }
    }

private:
    QTemporaryDir m_folder;
};

} // namespace testing_support
