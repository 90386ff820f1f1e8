#include "file_test_doubles.h"
#include "files/path_text.h"
#include "taught_table_kit.h"
#include "test_doubles.h"
#include "window/reader/profile_store.h"
#include "window/services/file_saving.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing_support::fileText;
using testing_support::madeUpProfile;
using testing_support::RecordingMessageBoxes;
using testing_support::ScriptedFileDialog;
using testing_support::TemporaryFolder;
using testing_support::writeFile;
using window::profileFileName;
using window::ProfileStore;

namespace {

struct StoreFixture {
    TemporaryFolder data;
    RecordingMessageBoxes messages;
    ScriptedFileDialog dialogs;
    testing_support::RecordingDiagnostics diagnostics;
    ProfileStore store{data.path(), messages, dialogs, {}, diagnostics};

    std::filesystem::path folder() const { return data.path() / "tische"; }
};

TEST(ProfileStore, FileNamesAreSafeOnWindowsAndLinux) {
    const std::pair<const char*, const char*> cases[] = {
        {"Tisch 7", "Tisch 7.zintu-tisch"},
        {"Roulette/Live: \"VIP\" <1>?*|\\", "Roulette_Live_ _VIP_ _1_____.zintu-tisch"},
        {"  .Tisch.  ", "Tisch.zintu-tisch"},
        {"...", "Tisch.zintu-tisch"},
        {"", "Tisch.zintu-tisch"},
        {"con", "con_.zintu-tisch"},
        {"LPT1", "LPT1_.zintu-tisch"},
        {"COMx", "COMx.zintu-tisch"},
        {"Zeile\nzwei\t", "Zeile_zwei_.zintu-tisch"},
        {"Spieltisch für Größe", "Spieltisch für Größe.zintu-tisch"},
    };
    for (const auto& [name, file] : cases)
        EXPECT_EQ(profileFileName(name), file) << "name '" << name << "'";

    // Shortened, but never inside a letter of two bytes.
    std::string umlauts;
    for (int i = 0; i < 80; ++i)
        umlauts += "ä";
    const std::string shortened = profileFileName(umlauts);
    EXPECT_EQ(shortened, std::string(umlauts, 0, 100) + ".zintu-tisch");
    const std::string oddStart = "x" + umlauts;
    EXPECT_EQ(profileFileName(oddStart), std::string(oddStart, 0, 99) + ".zintu-tisch");
}

TEST(ProfileStore, SavedProfilesAreListedAndLoadedAsTheyWere) {
    StoreFixture f;
    EXPECT_TRUE(f.store.list().empty()) << "no folder yet";
    const sources::TableProfile first = madeUpProfile("Tisch 7", {0, 17, sources::kNoNumber});
    const sources::TableProfile second = madeUpProfile("Roulette: VIP", {5});
    ASSERT_TRUE(f.store.save(first));
    ASSERT_TRUE(f.store.save(second));
    EXPECT_TRUE(f.messages.shown.empty());

    const std::vector<window::StoredProfile> stored = f.store.list();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0], (window::StoredProfile{"Roulette: VIP", f.folder() / "Roulette_ VIP.zintu-tisch"}));
    EXPECT_EQ(stored[1], (window::StoredProfile{"Tisch 7", f.folder() / "Tisch 7.zintu-tisch"}));
    const std::optional<sources::TableProfile> loaded = f.store.load(stored[1]);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(sources::profileFileText(*loaded), sources::profileFileText(first));
    EXPECT_EQ(loaded->pictures.size(), 3u);
    EXPECT_EQ(f.store.find("Roulette: VIP"), stored[0]);
    EXPECT_FALSE(f.store.find("Tisch 8"));
}

TEST(ProfileStore, AStoredNameIsReplacedOnlyWhenThePlayerSaysSo) {
    StoreFixture f;
    ASSERT_TRUE(f.store.save(madeUpProfile("Tisch 7", {1})));
    const std::string before = fileText(f.folder() / "Tisch 7.zintu-tisch");

    f.messages.answers = {analysis::MessageAnswer::No, analysis::MessageAnswer::Yes};
    EXPECT_FALSE(f.store.save(madeUpProfile("Tisch 7", {1, 2})));
    EXPECT_EQ(fileText(f.folder() / "Tisch 7.zintu-tisch"), before);
    ASSERT_EQ(f.messages.shown.size(), 1u);
    EXPECT_EQ(
        f.messages.shown[0],
        (testing_support::ShownMessage{
            "Ein Tischprofil „Tisch 7“ ist schon gespeichert.\nSoll es ersetzt werden?",
            " Tischprofil ersetzen ", analysis::MessageButtons::YesNo, analysis::MessageIcon::Question}));

    EXPECT_TRUE(f.store.save(madeUpProfile("Tisch 7", {1, 2})));
    EXPECT_EQ(fileText(f.folder() / "Tisch 7.zintu-tisch"),
              sources::profileFileText(madeUpProfile("Tisch 7", {1, 2})));
    // Saved again by the reader after an answer: without a question.
    EXPECT_TRUE(f.store.save(madeUpProfile("Tisch 7", {1, 2, 3}), false));
    EXPECT_EQ(f.messages.shown.size(), 2u);
}

TEST(ProfileStore, ADamagedFileIsRefusedWithItsNameAndTheProblem) {
    StoreFixture f;
    std::filesystem::create_directories(f.folder());
    const std::string damaged =
        sources::profileFileText(madeUpProfile("Tisch 7", {1})).substr(0, 40) + "\nunsinn\n";
    const sources::ProfileReading reading = sources::readProfileText(damaged);
    ASSERT_FALSE(reading.profile) << "the made-up damage is no damage";
    const std::filesystem::path path = f.folder() / "Kaputt.zintu-tisch";
    writeFile(path, damaged);

    // Listed under its file's name, so that the player can delete it.
    const std::vector<window::StoredProfile> stored = f.store.list();
    ASSERT_EQ(stored, (std::vector<window::StoredProfile>{{"Kaputt", path}}));
    EXPECT_FALSE(f.store.load(stored[0]));
    ASSERT_EQ(f.messages.shown.size(), 1u);
    EXPECT_EQ(f.messages.shown[0],
              testing_support::errorMessage("Die Datei „" + path.string() +
                                            "“ ist kein brauchbares Tischprofil:\n" + reading.problem));

    // Deleted after a question, and not before the player says yes.
    f.messages.answers = {analysis::MessageAnswer::No, analysis::MessageAnswer::Yes};
    EXPECT_FALSE(f.store.remove(stored[0]));
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(f.store.remove(stored[0]));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(f.messages.shown[1].prompt, "Soll das Tischprofil „Kaputt“ wirklich gelöscht werden?");
}

TEST(ProfileStore, ExportWritesTheProfileWhereThePlayerChooses) {
    StoreFixture f;
    TemporaryFolder elsewhere;
    ASSERT_TRUE(f.store.save(madeUpProfile("Tisch 7", {4, 5})));
    const window::StoredProfile stored = *f.store.find("Tisch 7");

    f.dialogs.answers.push_back({});
    EXPECT_FALSE(f.store.exportProfile(stored)) << "cancelled";
    f.dialogs.answers.push_back({elsewhere.path() / "weiter.zintu-tisch", "weiter.zintu-tisch"});
    EXPECT_TRUE(f.store.exportProfile(stored));
    EXPECT_EQ(fileText(elsewhere.path() / "weiter.zintu-tisch"), fileText(stored.path));
    ASSERT_EQ(f.dialogs.requests.size(), 2u);
    EXPECT_EQ(f.dialogs.requests[1].mode, files::DialogMode::Save);
    EXPECT_EQ(f.dialogs.requests[1].title, "Tischprofil exportieren");
    EXPECT_EQ(f.dialogs.requests[1].filter, "Tischprofile (*.zintu-tisch)|*.zintu-tisch");
    EXPECT_EQ(f.dialogs.requests[1].flags, files::kDialogFlags | files::kDialogAddsExtension);

    // A folder that is not there: the file and why, as every export says.
    const std::filesystem::path blocked = elsewhere.path() / "fehlt" / "weiter.zintu-tisch";
    f.dialogs.answers.push_back({blocked, "weiter.zintu-tisch"});
    EXPECT_FALSE(f.store.exportProfile(stored));
    EXPECT_EQ(f.messages.shown.back(), testing_support::errorMessage(window::saveFailedMessage(
                                           blocked, files::SaveError::FolderNotWritable)));
    EXPECT_FALSE(f.diagnostics.failures.empty());
}

TEST(ProfileStore, ImportTakesSoundFilesAndAsksBeforeReplacing) {
    StoreFixture f;
    TemporaryFolder elsewhere;
    const std::filesystem::path offered = elsewhere.path() / "von Freund.zintu-tisch";
    writeFile(offered, sources::profileFileText(madeUpProfile("Tisch 7", {8, 9})));

    f.dialogs.answers.push_back({offered, "von Freund.zintu-tisch"});
    EXPECT_EQ(f.store.importProfile(), "Tisch 7");
    EXPECT_EQ(fileText(f.folder() / "Tisch 7.zintu-tisch"), fileText(offered));
    EXPECT_EQ(f.dialogs.requests[0].mode, files::DialogMode::Open);
    EXPECT_EQ(f.dialogs.requests[0].title, "Tischprofil importieren");

    // The same name again: replaced only after "Ja".
    writeFile(offered, sources::profileFileText(madeUpProfile("Tisch 7", {8, 9, 10})));
    f.messages.answers = {analysis::MessageAnswer::No};
    f.dialogs.answers.push_back({offered, "von Freund.zintu-tisch"});
    EXPECT_FALSE(f.store.importProfile());
    EXPECT_NE(fileText(f.folder() / "Tisch 7.zintu-tisch"), fileText(offered));
    f.messages.answers = {analysis::MessageAnswer::Yes};
    f.dialogs.answers.push_back({offered, "von Freund.zintu-tisch"});
    EXPECT_EQ(f.store.importProfile(), "Tisch 7");
    EXPECT_EQ(fileText(f.folder() / "Tisch 7.zintu-tisch"), fileText(offered));
    EXPECT_EQ(f.messages.shown.size(), 2u);

    // A damaged file, a folder and a file that is not there are refused and
    // change nothing.
    const std::filesystem::path damaged = elsewhere.path() / "kaputt.zintu-tisch";
    writeFile(damaged, "Das ist kein Tischprofil.\n");
    const std::string problem = sources::readProfileText("Das ist kein Tischprofil.\n").problem;
    ASSERT_FALSE(problem.empty());
    for (const std::filesystem::path& path :
         {damaged, elsewhere.path(), elsewhere.path() / "fehlt.zintu-tisch"}) {
        SCOPED_TRACE(path.string());
        f.messages.shown.clear();
        f.dialogs.answers.push_back({path, path.filename().string()});
        EXPECT_FALSE(f.store.importProfile());
        ASSERT_EQ(f.messages.shown.size(), 1u);
        EXPECT_EQ(f.messages.shown[0].title, " Fehler! ");
        EXPECT_NE(f.messages.shown[0].prompt.find("„" + path.string() + "“"), std::string::npos)
            << f.messages.shown[0].prompt;
    }
    EXPECT_NE(f.messages.shown.size(), 0u);
    EXPECT_EQ(f.store.list().size(), 1u);
    f.messages.shown.clear();
    f.dialogs.answers.push_back({damaged, "kaputt.zintu-tisch"});
    f.store.importProfile();
    EXPECT_EQ(f.messages.shown[0],
              testing_support::errorMessage("Die Datei „" + damaged.string() +
                                            "“ ist kein brauchbares Tischprofil:\n" + problem));
}

TEST(ProfileStore, WithoutAUsableDataFolderNothingIsSavedAndThePlayerIsTold) {
    RecordingMessageBoxes messages;
    ScriptedFileDialog dialogs;
    const ProfileStore none(std::nullopt, messages, dialogs);
    EXPECT_TRUE(none.list().empty());
    EXPECT_FALSE(none.save(madeUpProfile("Tisch 7", {1})));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, " Fehler! ");

    // A data folder that is a file: the folder cannot be made.
    TemporaryFolder data;
    writeFile(data.path() / "datei", "x");
    testing_support::RecordingDiagnostics diagnostics;
    const ProfileStore blocked(data.path() / "datei", messages, dialogs, {}, diagnostics);
    EXPECT_FALSE(blocked.save(madeUpProfile("Tisch 7", {1})));
    ASSERT_EQ(messages.shown.size(), 2u);
    // The folder and why (a file on the way is the path's fault on POSIX
    // systems, the folder's on Windows).
    const std::string saying = "Das Tischprofil \u201ETisch 7\u201C konnte nicht im Ordner \u201E" +
                               files::utf8TextOf(data.path() / "datei" / "tische") +
                               "\u201C gespeichert werden.\n";
    EXPECT_THAT(messages.shown[1].prompt,
                testing::AnyOf(saying + files::saveErrorSentence(files::SaveError::PathUnusable),
                               saying + files::saveErrorSentence(files::SaveError::FolderNotWritable)));
    ASSERT_EQ(diagnostics.failures.size(), 1u);
    EXPECT_EQ(diagnostics.failures[0].topic, analysis::DiagnosticTopic::Save);
}

} // namespace
