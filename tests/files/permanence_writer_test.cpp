#include "files/permanence_reader.h"
#include "files/permanence_writer.h"

#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using files::readPermanence;
using files::ReadResult;
using files::ReadStatus;

TEST(PermanenceWriter, WorkedExampleByteForByte) {
    const std::vector<double> spins{17, 5, 32};
    const std::string bytes = files::writePermanence(spins, "15.12.2024");
    EXPECT_EQ(bytes, "Spielbank Betvoyager\r\n"
                     "Tisch unbekannt\r\n"
                     "Erzeugt von Zintu am: 15.12.2024\r\n"
                     "W\xFC"
                     "rfe:\r\n"
                     " 17 \r\n"
                     " 5 \r\n"
                     " 32 \r\n");

    std::istringstream in(bytes);
    const ReadResult back = readPermanence(in);
    EXPECT_EQ(back.status, ReadStatus::Read);
    EXPECT_EQ(back.spins, spins);
}

TEST(PermanenceWriter, NoSpinsGiveTheFourHeaderLines) {
    EXPECT_EQ(files::writePermanence({}, "01.02.2025"),
              "Spielbank Betvoyager\r\nTisch unbekannt\r\nErzeugt von Zintu am: 01.02.2025\r\nW\xFCrfe:\r\n");
    // A date in words is written in the file's code page.
    EXPECT_EQ(
        files::writePermanence({}, "1. M\xC3\xA4rz 2025"),
        "Spielbank Betvoyager\r\nTisch unbekannt\r\nErzeugt von Zintu am: 1. M\xE4rz 2025\r\nW\xFCrfe:\r\n");
}

TEST(PermanenceWriter, RandomPermanenceReadsBackUnchanged) {
    std::mt19937 generator(20241215);
    std::uniform_int_distribution<int> spin(1, 36);
    std::vector<double> spins(999);
    for (double& s : spins)
        s = spin(generator);
    const ReadResult back = readPermanence(std::string_view(files::writePermanence(spins, "15.12.2024")));
    EXPECT_EQ(back.status, ReadStatus::Read);
    EXPECT_EQ(back.spins, spins);
}
