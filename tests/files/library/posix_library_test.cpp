// A change of the library killed at each of its steps: before the new index
// is renamed into place the library is as it was, after it the change is
// whole; the next change removes what the killed one left behind.
#include "child_process.h"
#include "files/library/library_repair.h"
#include "library_fixture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using files::PermanenceLibrary;
using testing_support::libraryContents;
using testing_support::runInChild;
using testing_support::somePermanence;
using testing_support::TempFolder;

namespace {

// The names stand in the order the library reports them, and TheHookNamesEveryStepOfAChange
// compares the whole list, so order and repeats count. "index-replaced" divides the outcomes: a
// kill at an earlier name leaves the old index in force, a kill there the new one.
const std::vector<std::string> kStepsOfAnAdd = {
    "locked",        "pack-half-written",  "pack-temporary-written",
    "pack-written",  "index-half-written", "index-temporary-written",
    "index-replaced"};
// A removal writes the list of the pack it removes from again first.
const std::vector<std::string> kStepsOfARemove = {"locked",
                                                  "pack-half-written",
                                                  "pack-temporary-written",
                                                  "index-half-written",
                                                  "index-temporary-written",
                                                  "index-replaced"};

// In a new library these get the numbers 1 and 2 and share the pack daten/1.spins; tests below
// load and remove them by those numbers.
std::vector<files::Permanence> firstPermanences() {
    return {somePermanence("Hamburg", "1", "2024-01-05", 300),
            somePermanence("Wien", "2", "2024-01-06", 200)};
}

// Added second, these get the numbers 3 and 4 and share daten/2.spins. Removing both leaves that
// pack unused, while removing number 1 leaves number 2 in the first pack.
std::vector<files::Permanence> morePermanences() {
    return {somePermanence("Baden", "3", "2024-01-07", 250),
            somePermanence("Lindau", "4", "2024-01-08", 100)};
}

// Runs `change` in a child whose library is killed at `step`.
void killedAt(const std::filesystem::path& folder, const std::string& step,
              const std::function<void(PermanenceLibrary&)>& change) {
    const testing_support::ChildOutcome outcome = runInChild([&] {
        PermanenceLibrary library(folder);
        // SIGKILL cannot be caught, so no destructor or other clean-up runs in the child and the
        // folder stays as the step left it. An exception would unwind the library instead.
        library.setChangeStepHook([&](const std::string& reached) {
            if (reached == step)
                ::raise(SIGKILL);
        });
        change(library);
        // Reached when no reported step bore the name; the child then runs to its end, and the
        // expectation on `ended` fails in the parent.
        ADD_FAILURE() << "not killed";
    });
    EXPECT_FALSE(outcome.ended);
}

// Compares by position: entry i must load as permanences[i], so the order of adding counts as well
// as the content. The size is asserted first because entries()[i] could otherwise run past the
// end; a failed ASSERT leaves just this helper, and the calling test goes on.
void expectLoads(PermanenceLibrary& library, const std::vector<files::Permanence>& permanences) {
    ASSERT_EQ(library.entries().size(), permanences.size()) << library.error();
    for (std::size_t i = 0; i < permanences.size(); ++i)
        EXPECT_EQ(library.load(library.entries()[i].id), permanences[i]) << library.error();
}

} // namespace

TEST(LibraryKilled, AnAddKilledAtAnyStepLeavesTheLibraryOrAddsAll) {
    for (const std::string& step : kStepsOfAnAdd) {
        SCOPED_TRACE("killed at " + step);
        TempFolder folder;
        // The temporary library is gone at the end of this statement, so the parent holds none
        // open while the child changes the folder.
        ASSERT_TRUE(PermanenceLibrary(folder.path()).add(firstPermanences()));
        const auto before = libraryContents(folder.path());

        killedAt(folder.path(), step, [](PermanenceLibrary& library) { library.add(morePermanences()); });

        PermanenceLibrary library(folder.path());
        EXPECT_EQ(library.error(), "");
        std::vector<files::Permanence> expected = firstPermanences();
        // Killed at "pack-written", the new pack has been written, yet the index still lists two
        // permanences and those two must load; killed at "index-replaced", four must load.
        if (step == "index-replaced") {
            for (const files::Permanence& permanence : morePermanences())
                expected.push_back(permanence);
        } else {
            EXPECT_EQ(libraryContents(folder.path()).at("permanenzen.index"), before.at("permanenzen.index"));
        }
        expectLoads(library, expected);

        // The next change leaves only what the library uses.
        ASSERT_TRUE(library.add({somePermanence("Neu", "5", "2024-01-09", 10)})) << library.error();
        expected.push_back(somePermanence("Neu", "5", "2024-01-09", 10));
        expectLoads(library, expected);
        // Killed at "index-replaced", the packs of both adds and of "Neu" are in use, which makes
        // 3. Killed earlier, a pack of the lost add is in no index and must go, leaving the first
        // pack and that of "Neu", 2.
        const std::size_t packs = step == "index-replaced" ? 3 : 2;
        EXPECT_EQ(testing_support::folderContents(folder / "daten").size(), packs);
        EXPECT_EQ(folder.names(), (std::set<std::string>{"daten", "permanenzen.index", "permanenzen.lock"}));
    }
}

TEST(LibraryKilled, ARemoveKilledAtAnyStepLeavesTheLibraryOrRemovesAll) {
    for (const std::string& step : kStepsOfARemove) {
        SCOPED_TRACE("killed at " + step);
        TempFolder folder;
        {
            PermanenceLibrary library(folder.path());
            ASSERT_TRUE(library.add(firstPermanences()));
            ASSERT_TRUE(library.add(morePermanences()));
        }
        const auto before = libraryContents(folder.path());

        killedAt(folder.path(), step, [](PermanenceLibrary& library) { library.remove({3, 4}); });

        PermanenceLibrary library(folder.path());
        EXPECT_EQ(library.error(), "");
        // The index decides here too: after a kill at any earlier step all four permanences must
        // still load, so a removal must not destroy what the old index refers to before the new
        // one is in place.
        if (step == "index-replaced") {
            expectLoads(library, firstPermanences());
        } else {
            EXPECT_EQ(libraryContents(folder.path()).at("permanenzen.index"), before.at("permanenzen.index"));
            std::vector<files::Permanence> all = firstPermanences();
            for (const files::Permanence& permanence : morePermanences())
                all.push_back(permanence);
            expectLoads(library, all);
        }
        // The pack of the removed permanences goes with the next change.
        ASSERT_TRUE(library.remove({1}));
        // Number 1 has been removed by now as well. The first pack stays because number 2 is still
        // in it; the second stays exactly when the killed removal did not count, for then 3 and 4
        // are still listed.
        EXPECT_EQ(std::filesystem::exists(folder / "daten" / "2.spins"), step != "index-replaced");
        EXPECT_TRUE(std::filesystem::exists(folder / "daten" / "1.spins"));
    }
}

// Every step named by the hook is reached: a step renamed in the library
// would otherwise let the tests above pass without killing anything there.
TEST(LibraryKilled, TheHookNamesEveryStepOfAChange) {
    TempFolder folder;
    PermanenceLibrary library(folder.path());
    std::vector<std::string> reached;
    library.setChangeStepHook([&](const std::string& step) { reached.push_back(step); });
    ASSERT_TRUE(library.add(firstPermanences()));
    EXPECT_EQ(reached, kStepsOfAnAdd);
    // The same hook goes on collecting, so the names of the add are dropped before the removal.
    reached.clear();
    ASSERT_TRUE(library.remove({1}));
    EXPECT_EQ(reached, kStepsOfARemove);
}

// What only POSIX makes where a file of the library belongs: a named pipe
// (opening it would wait for a writer for ever), a link to a folder, a file
// the user may not read. Each is named at once, in a child with a time limit.
TEST(LibraryFiles, AnIndexOrPackThatIsAPipeALinkToAFolderOrUnreadableIsNamedAtOnce) {
    namespace fs = std::filesystem;
    const auto quoted = [](const fs::path& path) { return "\u201E" + files::utf8TextOf(path) + "\u201C"; };
    // `make` damages a sound library in the given folder. An empty openError means that the
    // library must open without an error and the fault must show when permanence 1 is loaded;
    // loadError is then the end of that message, after the path.
    struct Case {
        std::string name;
        std::function<void(const fs::path&)> make;
        std::string openError; // with {index} for the index's quoted path
        bool needsRepair = false;
        std::string loadError; // of permanence 1, when the library opens
    };
    const Case cases[] = {
        {"the index is a named pipe",
         [](const fs::path& f) {
             fs::remove(f / "permanenzen.index");
             ASSERT_EQ(::mkfifo((f / "permanenzen.index").c_str(), 0666), 0);
         },
         "Das Verzeichnis der Bibliothek {index} ist keine Datei, sondern eine benannte Pipe (FIFO). Die "
         "Bibliothek nimmt keine \u00C4nderungen an.",
         true, ""},
        {"the index is a link to a folder",
         [](const fs::path& f) {
             fs::remove(f / "permanenzen.index");
             fs::create_directory(f / "woanders");
             // The link's target is relative, so it resolves from the folder the link lies in and
             // finds the one made above.
             fs::create_directory_symlink("woanders", f / "permanenzen.index");
         },
         "Das Verzeichnis der Bibliothek {index} ist keine Datei, sondern ein Ordner. Die Bibliothek nimmt "
         "keine \u00C4nderungen an.",
         true, ""},
        {"the index may not be read",
         [](const fs::path& f) { fs::permissions(f / "permanenzen.index", fs::perms::owner_write); },
         "Das Verzeichnis der Bibliothek {index} kann nicht gelesen werden. Bitte die Rechte an der Datei "
         "pr\u00FCfen.",
         false, ""},
        {"a pack is a named pipe",
         [](const fs::path& f) {
             fs::remove(f / "daten" / "1.spins");
             ASSERT_EQ(::mkfifo((f / "daten" / "1.spins").c_str(), 0666), 0);
         },
         "", false, "ist keine Datei, sondern eine benannte Pipe (FIFO)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        // The child gives up root, so the user it becomes must be able to enter these folders and
        // open the lock file; a refusal there would hide the fault under test.
        fs::permissions(folder.path(), fs::perms::all);
        ASSERT_TRUE(PermanenceLibrary(folder / "bib").add(firstPermanences()));
        fs::permissions(folder / "bib", fs::perms::all);
        fs::permissions(folder / "bib" / "daten", fs::perms::all);
        fs::permissions(folder / "bib" / "permanenzen.lock", fs::perms::all);
        c.make(folder / "bib");
        const testing_support::ChildOutcome outcome = runInChild(
            [&] {
                // Root reads a file whatever its mode bits say, so without this the unreadable
                // index would be readable.
                if (!testing_support::dropRootPrivileges())
                    return;
                PermanenceLibrary library(folder / "bib");
                EXPECT_EQ(library.indexNeedsRepair(), c.needsRepair);
                if (!c.openError.empty()) {
                    std::string expected = c.openError;
                    // 7 is the length of "{index}". The path cannot stand in the table because the
                    // temporary folder is made per case.
                    expected.replace(expected.find("{index}"), 7,
                                     quoted(folder / "bib" / "permanenzen.index"));
                    EXPECT_EQ(library.error(), expected);
                    EXPECT_TRUE(library.entries().empty());
                    return;
                }
                // A bad pack does not stop the library from opening: the fault comes up when its
                // spins are wanted, and load then yields nothing and sets the error.
                EXPECT_EQ(library.error(), "");
                EXPECT_FALSE(library.load(1));
                EXPECT_EQ(library.error(), "Die W\u00FCrfe der Permanenz Nr. 1 sind nicht lesbar: " +
                                               quoted(folder / "bib" / "daten" / "1.spins") + " " +
                                               c.loadError);
            },
            std::chrono::seconds(5));
        // `ended` is false when the time limit had to stop the child, as it would if opening the
        // pipe blocked.
        EXPECT_TRUE(outcome.ended) << "waited";
        EXPECT_EQ(outcome.exitCode, 0);
    }
}

// A repair killed at any step: before the new index is in place the
// library is as damaged as it was, with at most a copy of the damaged index
// beside it, and a second repair makes it whole; after, it is whole.
TEST(LibraryKilled, ARepairKilledAtAnyStepCanBeRunAgain) {
    const std::vector<std::string> steps = {"locked", "aside-kept", "index-half-written",
                                            "index-temporary-written", "index-replaced"};
    for (const std::string& step : steps) {
        SCOPED_TRACE("killed at " + step);
        TempFolder folder;
        ASSERT_TRUE(PermanenceLibrary(folder.path()).add(firstPermanences()));
        // Nothing of the old index survives, so a repair has to get both permanences back from the
        // pack.
        testing_support::writeBytes(folder / "permanenzen.index", "kaputt\n");
        const testing_support::ChildOutcome outcome = runInChild([&] {
            files::repairLibrary(folder.path(), "2027-01-03", "2027-01-03-141500",
                                 [&](const std::string& at) {
                                     if (at == step)
                                         ::raise(SIGKILL);
                                 });
            ADD_FAILURE() << "not killed";
        });
        EXPECT_FALSE(outcome.ended);
        {
            PermanenceLibrary library(folder.path());
            EXPECT_EQ(library.indexNeedsRepair(), step != "index-replaced");
            if (step == "index-replaced") {
                expectLoads(library, firstPermanences());
                continue;
            }
        }
        EXPECT_EQ(testing_support::readBytes(folder / "permanenzen.index"), "kaputt\n");
        // The arguments equal those of the killed repair, so a copy that one kept aside may be met
        // again; the repair must still succeed and name a file with the damaged bytes.
        const files::RepairOutcome again =
            files::repairLibrary(folder.path(), "2027-01-03", "2027-01-03-141500");
        EXPECT_EQ(again.exitCode, 0) << again.report;
        EXPECT_EQ(testing_support::readBytes(again.keptAside), "kaputt\n");
        PermanenceLibrary library(folder.path());
        expectLoads(library, firstPermanences());
    }
}

TEST(LibraryKilled, TheHookNamesEveryStepOfARepair) {
    TempFolder folder;
    ASSERT_TRUE(PermanenceLibrary(folder.path()).add(firstPermanences()));
    testing_support::writeBytes(folder / "permanenzen.index", "kaputt\n");
    std::vector<std::string> reached;
    files::repairLibrary(folder.path(), "2027-01-03", "2027-01-03-141500",
                         [&](const std::string& step) { reached.push_back(step); });
    // The whole list is compared, so a step added, dropped or moved in the repair must be changed
    // here and in the test above.
    EXPECT_EQ(reached, (std::vector<std::string>{"locked", "aside-kept", "index-half-written",
                                                 "index-temporary-written", "index-replaced"}));
}
