// Makes the README's picture of the library window: "Permanenzen" offscreen
// over a library of its own with a week at two tables of two casinos, saved
// as a PNG file at the size the window opens at.
#include "files/library/permanence_library.h"
#include "screenshot_services.h"
#include "window/application_setup.h"
#include "window/library/library_window.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

namespace {

// A day at a table: its spins from a fixed seed, zeros where the wheel has one.
files::Permanence dayAt(const std::string& casino, const std::string& table, const std::string& date,
                        files::Wheel wheel, unsigned seed, int spins) {
    files::Permanence permanence;
    permanence.info = {casino, table, date, wheel, "tag-" + date + ".txt", "2027-01-03"};
    unsigned state = seed;
    const unsigned pockets = wheel == files::Wheel::WithoutZero ? 36 : 37;
    for (int i = 0; i < spins; ++i) {
        state = state * 1103515245u + 12345u;
        const unsigned pocket = (state >> 16) % pockets;
        permanence.spins.push_back(
            static_cast<std::uint8_t>(wheel == files::Wheel::WithoutZero ? pocket + 1 : pocket));
    }
    return permanence;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <picture.png>\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    window::setUpApplication(app);
    QTemporaryDir data;
    if (!data.isValid())
        return 1;
    const std::filesystem::path folder = std::filesystem::path(data.path().toStdU16String()) / "permanenzen";

    std::vector<files::Permanence> days;
    const char* dates[] = {"2026-12-14", "2026-12-15", "2026-12-16", "2026-12-17", "2026-12-18"};
    for (int day = 0; day < 5; ++day) {
        days.push_back(dayAt("Spielbank Wiesbaden", "Tisch " + std::to_string(day % 2 + 1), dates[day],
                             files::Wheel::SingleZero, static_cast<unsigned>(17 + day * 31), 300 + day * 7));
        days.push_back(dayAt("Casino Baden-Baden", "Tisch 3", dates[day], files::Wheel::SingleZero,
                             static_cast<unsigned>(5 + day * 13), 280 + day * 11));
    }
    days.push_back(dayAt("Betvoyager", "", "2026-12-19", files::Wheel::WithoutZero, 99, 140));
    if (!files::PermanenceLibrary(folder).add(days)) {
        std::fprintf(stderr, "could not make the library in %s\n", folder.string().c_str());
        return 1;
    }

    screenshot::NoMessages messages;
    screenshot::NoDialogs dialogs;
    window::LibraryWindow library({messages,
                                   dialogs,
                                   {},
                                   analysis::noDiagnostics(),
                                   [] { return std::string("2027-01-03"); },
                                   [](const files::Permanence&) {},
                                   [](const std::filesystem::path&, const std::vector<std::uint64_t>&) {}},
                                  folder);
    library.resize(library.sizeHint());
    library.show();
    QApplication::processEvents();
    if (!library.grab().save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "could not save %s\n", argv[1]);
        return 1;
    }
    return 0;
}
