#pragma once

#include "file_test_doubles.h"
#include "files/permanence_commands.h"
#include "form_fixture.h"

#include <string>
#include <vector>

namespace testing_support {

// What a save that failed shows, whatever the reason.
inline const ShownMessage kSaveFailedMessage{
    "Ein Fehler ist aufgetreten, bitte überprüfen Sie Ihre Eingaben..  ", " Fehler! ",
    analysis::MessageButtons::Ok, analysis::MessageIcon::Exclamation};

// The form at start-up with the file commands, a scripted file dialog, a
// fixed date and a folder for the files.
struct FileCommands : FormFixture {
    ScriptedFileDialog dialog;
    FixedDate date;
    testing_support::DirectReading reading;
    TempFolder folder;
    files::PermanenceCommands commands;

    explicit FileCommands(files::SafeFileWriter writer = {})
        : commands(form, dialog, date, reading, std::move(writer)) {}

    // Puts the bytes into a file, answers the open dialog with it and
    // presses "Datei öffnen".
    void open(const std::string& bytes, const std::string& name = "perm.txt") {
        writeBytes(folder / name, bytes);
        dialog.answers.push_back({folder / name, name});
        commands.openPermanence();
    }

    void selectAllAtOnce() {
        form.fromStartOption.setChecked(false);
        form.allAtOnceOption.setChecked(true);
    }

    void step(const std::string& length) {
        form.stepLengthBox.setText(length);
        commands.replayNextStep();
    }

    std::vector<double> permanence() const {
        return {form.state.spinList.begin() + 1, form.state.spinList.begin() + 1 + form.state.runNumber};
    }
};

} // namespace testing_support
