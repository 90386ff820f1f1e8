/*
 * Plays a user at random: each call of randomCommand() draws one of twenty numbers, fills in the
 * input that command reads and runs it on the form, while the events collect in `log`. Every
 * choice comes from the one seeded generator, so the seed stands for a whole run, and an added or
 * dropped draw changes all that follow it.
 */
#pragma once

#include "analysis/file_replay.h"
#include "analysis/manual_start.h"
#include "analysis/number_entry.h"
#include "analysis/number_labels.h"
#include "analysis/table_reader_start.h"
#include "form_fixture.h"

#include <random>
#include <string>
#include <vector>

namespace testing_support {

// A form whose commands write their events into a list, with a generator of
// real random numbers and the step length guard the window installs.
struct JournaledForm : FormFixture {
    // The form gets the address of this object's own `log`, so the object has to stay in place
    // while the form is in use.
    explicit JournaledForm(unsigned seed) : generator(seed) {
        form.eventLog = &log;
        installStepLengthGuard(form);
        random.values.clear();
    }

    double uniform() { return std::uniform_real_distribution<double>(0.0, 1.0)(generator); }
    // Both bounds of the distribution are inclusive, hence n - 1: below(20) gives 0 to 19. `n`
    // must be at least 1.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(generator); }
    // Takes the array by reference so that its length is deduced; an item listed twice is picked
    // twice as often.
    template <typename T, std::size_t N> const T& pick(const T (&items)[N]) {
        return items[static_cast<std::size_t>(below(static_cast<int>(N)))];
    }

    // A file's items: mostly spins, now and then a 0, a number beyond 36 or
    // one with a fraction; a few files fill the permanence.
    std::vector<double> fileItems() {
        // One file in eight has 999 items; the others have 0 to 59, so an empty file occurs too.
        const int count = below(8) == 0 ? 999 : below(60);
        std::vector<double> items;
        for (int i = 0; i < count; ++i) {
            // Three of the twenty numbers give an odd item, the other seventeen a whole number
            // from 1 to 36.
            switch (below(20)) {
            case 0:
                items.push_back(0);
                break;
            case 1:
                items.push_back(37);
                break;
            case 2:
                // From 0.5 to 35.5, so the fraction also occurs below 1.
                items.push_back(below(36) + 0.5);
                break;
            default:
                items.push_back(below(36) + 1);
                break;
            }
        }
        return items;
    }

    // One command the user could give, with what he typed or chose first.
    void randomCommand() {
        static const char* const kEntries[] = {"1", "7",    "18",   "19",  "36", "0",
                                               "",  "12,5", "36,4", "0,6", "5"};
        static const char* const kRotations[] = {"1",  "2",   "3", "5",    "7",  "12",
                                                 "37", "abc", "",  "1821", "2,5"};
        static const char* const kSteps[] = {"1", "3", "36", "0,5", "900", "", "2"};
        // Fresh values for each command, but the source's position runs on: after four draws the
        // next command starts with its second value, as 4 % 3 is 1.
        random.values = {uniform(), uniform(), uniform()};
        // The number of labels on a branch is its weight: typing an entry has six of twenty, a
        // rotation length two, a reset one.
        switch (below(20)) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
            form.entryBox.setText(pick(kEntries));
            commitEntry(form);
            break;
        case 6:
            // 18 times 2 possible clicks, 36 in all. The click comes first, then the number is
            // taken, then committed.
            form.numberTableau.click(below(18), below(2));
            takeTableauNumber(form);
            commitEntry(form);
            break;
        case 7:
            copyRandomNumber(form);
            commitEntry(form);
            break;
        case 8:
            commitEntry(form); // "O K" again on whatever the box holds
            break;
        case 9:
        case 10:
            applyRotation(pick(kRotations));
            break;
        case 11:
            resetAnalysis(form);
            break;
        case 12:
            toggleTempCounter(form);
            break;
        case 13:
            startManualEntry(form);
            break;
        case 14: {
            const std::vector<double> items = fileItems();
            // Read stands twice, so half of the files are read and a quarter each end in one of
            // the other outcomes. The items are passed along whatever the outcome.
            const analysis::OpenOutcome outcomes[] = {
                analysis::OpenOutcome::Read, analysis::OpenOutcome::Read,
                analysis::OpenOutcome::InvalidFormat, analysis::OpenOutcome::Unusable};
            // Only five names, so the same file name comes up again within a run.
            form.state.fileName = "folder/file" + std::to_string(below(5)) + ".txt";
            takeOpenedPermanence(form, {.outcome = pick(outcomes),
                                        .headerAccepted = below(2) == 0,
                                        .fileTitle = "file.txt",
                                        .spins = items});
            break;
        }
        case 15: {
            const bool allAtOnce = below(2) == 0;
            // Both options are set, always opposite to each other, before the replay starts.
            form.allAtOnceOption.setChecked(allAtOnce);
            form.fromStartOption.setChecked(!allAtOnce);
            startReplay(form);
            break;
        }
        case 16:
        case 17:
            form.stepLengthBox.setText(pick(kSteps));
            replayNextStep(form);
            break;
        case 18:
            cancelLoading(form);
            break;
        case 19:
            // One in ten of this branch, so about one command in 200; the rest show a saved file's
            // name, half of them an empty one.
            if (below(10) == 0)
                showTableReaderStarted(form);
            else
                showSavedFileName(form, below(2) == 0 ? "saved.txt" : "");
            break;
        }
    }

    std::mt19937 generator;
    analysis::EventList log;
};

} // namespace testing_support
