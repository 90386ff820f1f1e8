// The player's systems in the data folder's "systeme", through the window
// "Systemtest": saved and read back, replaced only after a yes, renamed,
// deleted, a damaged file named and left out, imported and exported.
#include "files/path_text.h"
#include "system_test_kit.h"
#include "systems/system_file.h"
#include "window/services/file_saving.h"
#include "window/systems/system_store.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

using testing_support::SystemInputs;
using testing_support::SystemTestFixture;

namespace {

SystemInputs flatOn(const std::string& name, int chance) {
    SystemInputs system;
    system.name = name;
    system.lines.resize(1);
    system.lines[0].chance = chance;
    return system;
}

const std::filesystem::path& systemsFolder(const window::SystemTestWindow& tester) {
    return *tester.store().folder();
}

TEST(SystemStore, ASavedSystemIsReadBackByANewWindowAsItWasDefined) {
    SystemTestFixture f;
    window::SystemTestWindow* tester = f.open();
    ASSERT_TRUE(tester);
    SystemInputs inputs = flatOn("Paroli auf Passe", 2);
    inputs.lines[0].marsch = 0; // immer
    inputs.lines[0].side = 1;   // Passe
    inputs.progression = 4;     // Paroli
    inputs.paroliWins = 4;
    inputs.unit = 2.5;
    inputs.tableMinimum = 5;
    inputs.tableMaximum = 1000;
    inputs.atMaximum = 1;
    inputs.capital = 250.75;
    inputs.takeProfit = 40;
    SystemTestFixture::define(*tester, inputs);
    ASSERT_EQ(tester->checkedSystems().size(), 1u);
    const systems::SystemDefinition saved = tester->checkedSystems()[0];
    EXPECT_EQ(saved.lines[0].marsch.side, systems::BetSide::Second);
    EXPECT_EQ(saved.progression.paroliWins, 4);
    EXPECT_EQ(saved.limits.capital, 25075);
    EXPECT_EQ(saved.limits.atMaximum, systems::AtMaximum::PlayMaximum);
    const std::filesystem::path file = systemsFolder(*tester) / "Paroli auf Passe.zintu-system";
    EXPECT_EQ(testing_support::readBytes(file), systems::systemFileText(saved));

    // Another run of the program lists it as it was, not yet ticked.
    window::SystemTestWindow again(window::SystemTestServices{f.messages,
                                                              f.dialogs,
                                                              {},
                                                              analysis::noDiagnostics(),
                                                              f.data.path(),
                                                              [] { return std::vector<std::uint8_t>(); },
                                                              [] { return std::nullopt; }});
    ASSERT_EQ(again.store().list().systems.size(), 1u);
    EXPECT_EQ(again.store().list().systems[0].system, saved);
    EXPECT_EQ(SystemTestFixture::listed(again),
              (std::vector<std::pair<std::string, bool>>{{saved.name, false}}));

    // Edited: the editor shows it as saved, and OK without a change keeps it.
    again.systemList()->setCurrentRow(0);
    QTest::mouseClick(again.editButton(), Qt::LeftButton);
    ASSERT_TRUE(again.editor());
    EXPECT_EQ(again.editor()->read().system, std::optional(saved));
    testing_support::clickOk(*again.editor());
    EXPECT_EQ(again.store().list().systems[0].system, saved);
    EXPECT_TRUE(f.messages.shown.empty());
}

TEST(SystemStore, ANameStoredAlreadyIsReplacedOnlyAfterAYes) {
    SystemTestFixture f;
    window::SystemTestWindow* tester = f.open();
    ASSERT_TRUE(tester);
    SystemTestFixture::define(*tester, flatOn("Mein System", 0));
    const std::filesystem::path file = systemsFolder(*tester) / "Mein System.zintu-system";
    const std::string first = testing_support::readBytes(file);

    // No: the file stays, and the editor stays open with what was entered.
    f.messages.answers = {analysis::MessageAnswer::No};
    SystemTestFixture::define(*tester, flatOn("Mein System", 1));
    EXPECT_EQ(f.messages.shown.back(),
              (testing_support::ShownMessage{
                  "Ein System „Mein System“ ist schon gespeichert.\nSoll es ersetzt "
                  "werden?",
                  " System ersetzen ", analysis::MessageButtons::YesNo, analysis::MessageIcon::Question}));
    EXPECT_EQ(testing_support::readBytes(file), first);
    ASSERT_TRUE(tester->editor() && tester->editor()->isVisible());
    EXPECT_EQ(testing_support::input<QComboBox>(*tester->editor(), "lineChance1")->currentIndex(), 1);

    // Yes: replaced.
    f.messages.answers = {analysis::MessageAnswer::Yes};
    testing_support::clickOk(*tester->editor());
    EXPECT_FALSE(tester->editor() && tester->editor()->isVisible());
    ASSERT_EQ(tester->store().list().systems.size(), 1u);
    EXPECT_EQ(tester->store().list().systems[0].system.lines[0].chance, systems::Chance::EvenOdd);

    // A name whose file name another system has: the question names it.
    SystemTestFixture::define(*tester, flatOn("A/B", 0));
    SystemTestFixture::define(*tester, flatOn("A_B", 0));
    EXPECT_EQ(
        f.messages.shown.back().prompt,
        "Das System „A/B“ ist unter demselben Dateinamen gespeichert.\nSoll es durch „A_B“ ersetzt werden?");
}

TEST(SystemStore, RenamingReplacesTheOldFileAndDeletingAsksFirst) {
    SystemTestFixture f;
    window::SystemTestWindow* tester = f.open();
    ASSERT_TRUE(tester);
    SystemTestFixture::define(*tester, flatOn("Alt", 0));
    SystemTestFixture::define(*tester, flatOn("Zweites", 1));
    tester->setChecked("Alt", false);
    tester->systemList()->setCurrentRow(0);
    QTest::mouseClick(tester->editButton(), Qt::LeftButton);
    ASSERT_TRUE(tester->editor());
    testing_support::input<QLineEdit>(*tester->editor(), "systemName")->setText(QStringLiteral("Neu"));
    testing_support::clickOk(*tester->editor());
    EXPECT_TRUE(f.messages.shown.empty());
    const std::set<std::string> files = [&] {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(systemsFolder(*tester)))
            names.insert(entry.path().filename().string());
        return names;
    }();
    EXPECT_EQ(files, (std::set<std::string>{"Neu.zintu-system", "Zweites.zintu-system"}));
    EXPECT_EQ(SystemTestFixture::listed(*tester),
              (std::vector<std::pair<std::string, bool>>{{"Neu", false}, {"Zweites", true}}))
        << "a renamed system stays unticked";

    tester->systemList()->setCurrentRow(1);
    f.messages.answers = {analysis::MessageAnswer::No};
    QTest::mouseClick(tester->deleteButton(), Qt::LeftButton);
    EXPECT_EQ(f.messages.shown.back(),
              (testing_support::ShownMessage{"Soll das System „Zweites“ wirklich gelöscht werden?",
                                             " System löschen ", analysis::MessageButtons::YesNo,
                                             analysis::MessageIcon::Question}));
    EXPECT_EQ(tester->systemList()->count(), 2);
    f.messages.answers = {analysis::MessageAnswer::Yes};
    QTest::mouseClick(tester->deleteButton(), Qt::LeftButton);
    EXPECT_EQ(SystemTestFixture::listed(*tester),
              (std::vector<std::pair<std::string, bool>>{{"Neu", false}}));
    EXPECT_FALSE(std::filesystem::exists(systemsFolder(*tester) / "Zweites.zintu-system"));
}

TEST(SystemStore, ADamagedFileIsNamedOnceWithItsReasonAndLeftOut) {
    SystemTestFixture f;
    const std::filesystem::path folder = f.data / "systeme";
    std::filesystem::create_directories(folder);
    const std::string damaged = "Zintu-System 1\nname=Kaputt\nline=red-black seitwärts\n";
    testing_support::writeBytes(folder / "kaputt.zintu-system", damaged);
    window::SystemStore writer(f.data.path(), f.messages, f.dialogs);
    systems::SystemDefinition good;
    good.name = "Gut";
    good.lines.push_back({});
    ASSERT_TRUE(writer.save(good));

    window::SystemTestWindow* tester = f.open();
    ASSERT_TRUE(tester);
    EXPECT_EQ(SystemTestFixture::listed(*tester),
              (std::vector<std::pair<std::string, bool>>{{"Gut", false}}));
    const std::string reason = systems::readSystemText(damaged).problem;
    ASSERT_FALSE(reason.empty());
    ASSERT_EQ(f.messages.shown.size(), 1u);
    EXPECT_EQ(f.messages.shown[0],
              (testing_support::ShownMessage{
                  "Diese Dateien im Ordner „" + files::utf8TextOf(folder) +
                      "“ enthalten kein brauchbares System und fehlen darum in der "
                      "Liste:\n„kaputt.zintu-system“: " +
                      reason,
                  " Systemtest ", analysis::MessageButtons::Ok, analysis::MessageIcon::Exclamation}));
    // Once: listing again, or opening the window again, says nothing more.
    tester->reloadSystems();
    tester->close();
    f.open();
    EXPECT_EQ(f.messages.shown.size(), 1u);
}

TEST(SystemStore, ImportsASystemFileAndRefusesADamagedOneWithItsSentence) {
    SystemTestFixture f;
    window::SystemTestWindow* tester = f.open();
    ASSERT_TRUE(tester);
    const std::string damaged =
        "Zintu-System 1\nname=Zu viel\nline=red-black follow-last\nprogression=paroli 99\n";
    testing_support::writeBytes(f.files / "fremd.zintu-system", damaged);
    f.dialogs.answers.push_back({f.files / "fremd.zintu-system", "fremd.zintu-system"});
    QTest::mouseClick(tester->importButton(), Qt::LeftButton);
    EXPECT_EQ(f.dialogs.requests.back().title, window::kSystemImportTitle);
    EXPECT_EQ(f.dialogs.requests.back().filter, window::kSystemFilter);
    const std::string reason = systems::readSystemText(damaged).problem;
    ASSERT_FALSE(reason.empty());
    ASSERT_EQ(f.messages.shown.size(), 1u);
    EXPECT_EQ(f.messages.shown[0], testing_support::errorMessage(
                                       "Die Datei „" + files::utf8TextOf(f.files / "fremd.zintu-system") +
                                       "“ ist kein brauchbares System:\n" + reason));
    EXPECT_EQ(tester->systemList()->count(), 0);

    systems::SystemDefinition passed;
    passed.name = "Von einem Freund";
    passed.lines.push_back({});
    passed.lines[0].marsch.kind = systems::MarschKind::RotationWinner;
    passed.lines[0].marsch.length = 12;
    passed.progression.kind = systems::ProgressionKind::Fibonacci;
    // As a player edits it by hand: a comment, and line ends of Windows.
    std::string text;
    for (const char c : systems::systemFileText(passed))
        text += c == '\n' ? std::string("\r\n") : std::string(1, c);
    text.insert(text.find('\n') + 1, "# von Hand\r\n");
    testing_support::writeBytes(f.files / "freund.zintu-system", text);
    f.dialogs.answers.push_back({f.files / "freund.zintu-system", "freund.zintu-system"});
    QTest::mouseClick(tester->importButton(), Qt::LeftButton);
    EXPECT_EQ(tester->checkedSystems(), std::vector{passed}) << "an imported system comes ticked";
}

// Every file chosen is imported, each system ticked; the files that hold no
// system are named together in one message, with what was taken.
TEST(SystemStore, ImportsEveryFileChosenAndNamesTheRefusedOnes) {
    SystemTestFixture f;
    window::SystemTestWindow* tester = f.open();
    ASSERT_TRUE(tester);
    std::vector<files::DialogChoice> chosen;
    std::vector<std::string> reasons;
    const auto write = [&](const std::string& file, const std::string& text) {
        testing_support::writeBytes(f.files / file, text);
        chosen.push_back({f.files / file, file});
    };
    systems::SystemDefinition first;
    first.name = "Erstes";
    first.lines.push_back({});
    systems::SystemDefinition second = first;
    second.name = "Zweites";
    second.lines[0].chance = systems::Chance::ManquePasse;
    write("erstes.zintu-system", systems::systemFileText(first));
    write("kaputt.zintu-system", "Zintu-System 1\nname=Kaputt\n");
    write("zweites.zintu-system", systems::systemFileText(second));
    write("leer.zintu-system", "");
    for (const char* damaged : {"Zintu-System 1\nname=Kaputt\n", ""})
        reasons.push_back(systems::readSystemText(damaged).problem);
    f.dialogs.severalAnswers.push_back(chosen);
    QTest::mouseClick(tester->importButton(), Qt::LeftButton);
    EXPECT_EQ(f.dialogs.requests.back().title, window::kSystemImportTitle);
    EXPECT_EQ(f.dialogs.requests.back().filter, window::kSystemFilter);
    EXPECT_EQ(SystemTestFixture::listed(*tester),
              (std::vector<std::pair<std::string, bool>>{{"Erstes", true}, {"Zweites", true}}));
    ASSERT_EQ(f.messages.shown.size(), 1u);
    EXPECT_EQ(f.messages.shown[0],
              testing_support::errorMessage(
                  "Importiert: „Erstes“, „Zweites“.\nDiese Dateien enthalten kein brauchbares System und "
                  "wurden nicht importiert:\n„" +
                  files::utf8TextOf(f.files / "kaputt.zintu-system") + "“: " + reasons[0] + "\n„" +
                  files::utf8TextOf(f.files / "leer.zintu-system") + "“: " + reasons[1]));

    // A name stored already is replaced only after a yes; a no leaves out
    // that file alone.
    second.lines[0].chance = systems::Chance::EvenOdd;
    chosen.clear();
    write("zweites-neu.zintu-system", systems::systemFileText(second));
    systems::SystemDefinition third = first;
    third.name = "Drittes";
    write("drittes.zintu-system", systems::systemFileText(third));
    f.dialogs.severalAnswers.push_back(chosen);
    f.messages.answers.push_back(analysis::MessageAnswer::No);
    QTest::mouseClick(tester->importButton(), Qt::LeftButton);
    ASSERT_EQ(f.messages.shown.size(), 2u);
    EXPECT_EQ(f.messages.shown[1].title, window::kReplaceSystemTitle);
    EXPECT_EQ(
        SystemTestFixture::listed(*tester),
        (std::vector<std::pair<std::string, bool>>{{"Drittes", true}, {"Erstes", true}, {"Zweites", true}}));
    EXPECT_EQ(tester->store().list().systems.back().system.lines[0].chance, systems::Chance::ManquePasse);
}

TEST(SystemStore, ExportsTheSelectedSystemAsItsFile) {
    SystemTestFixture f;
    window::SystemTestWindow* tester = f.open();
    ASSERT_TRUE(tester);
    SystemTestFixture::define(*tester, flatOn("Weitergeben", 1));
    tester->systemList()->setCurrentRow(0);
    f.dialogs.answers.push_back({f.files / "weiter.zintu-system", "weiter.zintu-system"});
    QTest::mouseClick(tester->exportButton(), Qt::LeftButton);
    const testing_support::ScriptedFileDialog::Request& asked = f.dialogs.requests.back();
    EXPECT_EQ(asked.title, window::kSystemExportTitle);
    EXPECT_EQ(asked.mode, files::DialogMode::Save);
    EXPECT_EQ(asked.flags, files::kDialogFlags | files::kDialogAddsExtension);
    EXPECT_EQ(testing_support::readBytes(f.files / "weiter.zintu-system"),
              systems::systemFileText(tester->checkedSystems().at(0)));

    // A folder that is not there: the file and why, as every export says.
    const std::filesystem::path blocked = f.files / "fehlt" / "weiter.zintu-system";
    f.dialogs.answers.push_back({blocked, "weiter.zintu-system"});
    QTest::mouseClick(tester->exportButton(), Qt::LeftButton);
    ASSERT_FALSE(f.messages.shown.empty());
    EXPECT_EQ(f.messages.shown.back().prompt,
              window::saveFailedMessage(blocked, files::SaveError::FolderNotWritable));
}

} // namespace
