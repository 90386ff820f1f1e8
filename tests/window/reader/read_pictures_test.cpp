// The pictures of the committed reads: kept as PNG files with their list,
// the oldest forgotten, never a failure beyond a note; and the window that
// lists them.
#include "number_pictures.h"
#include "taught_table_kit.h"
#include "test_doubles.h"
#include "window/reader/read_pictures.h"
#include "window/reader/seen_reads_window.h"

#include <QImage>
#include <QTableWidget>

#include <gtest/gtest.h>

using testing_support::fileText;
using testing_support::TemporaryFolder;
using window::ReadPictureFolder;

namespace {

// Stamps one second apart from 18:12:00 on.
struct Clock {
    static constexpr int kStart = 18 * 3600 + 12 * 60;
    int seconds = kStart;
    std::string operator()() {
        const int now = seconds++;
        char text[32];
        std::snprintf(text, sizeof text, "2026-12-17-%02d%02d%02d", now / 3600, now / 60 % 60, now % 60);
        return text;
    }
};

std::size_t pngFiles(const std::filesystem::path& folder) {
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        count += entry.path().extension() == ".png";
    return count;
}

TEST(ReadPictures, EachReadIsKeptAsAPictureAndAListLine) {
    TemporaryFolder data;
    Clock clock;
    ReadPictureFolder keeper(data.path(), std::ref(clock));
    const analysis::Image seventeen = sources_testing::numberBox(17);
    EXPECT_EQ(keeper.keep(seventeen, 17, 0.935f, "Tisch 3"), "2026-12-17-181200-17.png");
    // The same second and number: the name is not taken twice.
    clock.seconds = Clock::kStart;
    EXPECT_EQ(keeper.keep(sources_testing::numberBox(17), 17, 1.0f, "Tisch 3"), "2026-12-17-181200-17-2.png");
    EXPECT_EQ(keeper.keep(sources_testing::numberBox(0), 0, 0.5f, "Tisch 3"), "2026-12-17-181201-0.png");

    const std::filesystem::path folder = data.path() / "gelesen";
    EXPECT_EQ(fileText(folder / "gelesen.txt"),
              "2026-12-17-181200\t17\t0.935\t2026-12-17-181200-17.png\tTisch%203\n"
              "2026-12-17-181200\t17\t1.000\t2026-12-17-181200-17-2.png\tTisch%203\n"
              "2026-12-17-181201\t0\t0.500\t2026-12-17-181201-0.png\tTisch%203\n");
    // The picture as it was read.
    const QImage kept(QString::fromStdString((folder / "2026-12-17-181200-17.png").string()));
    ASSERT_EQ(kept.size(), QSize(100, 100));
    EXPECT_EQ(kept.convertToFormat(QImage::Format_RGB32), window::imageOf(seventeen));
    // Read back as the capture gave it, for teaching it again.
    EXPECT_EQ(window::captureOf(kept).bgrx, seventeen.bgrx);

    const std::vector<window::SeenRead> reads = window::seenReads(folder);
    ASSERT_EQ(reads.size(), 3u);
    EXPECT_EQ(reads[0].number, 0);
    EXPECT_EQ(reads[0].picture, folder / "2026-12-17-181201-0.png");
    EXPECT_EQ(reads[2].stamp, "2026-12-17-181200");
    EXPECT_FLOAT_EQ(reads[2].confidence, 0.935f);
    EXPECT_EQ(reads[2].table, "Tisch 3");
}

TEST(ReadPictures, OnlyTheLastFiveHundredAreKept) {
    TemporaryFolder data;
    Clock clock;
    ReadPictureFolder keeper(data.path(), std::ref(clock));
    const analysis::Image small = sources_testing::numberBox(3, {8});
    for (int read = 0; read < 503; ++read)
        ASSERT_FALSE(keeper.keep(small, read % 37, 1.0f, "Tisch 3").empty());
    const std::filesystem::path folder = data.path() / "gelesen";
    EXPECT_EQ(pngFiles(folder), 500u);
    const std::vector<window::SeenRead> reads = window::seenReads(folder);
    ASSERT_EQ(reads.size(), 500u);
    EXPECT_EQ(reads.back().stamp, "2026-12-17-181203") << "the first three are gone";
    EXPECT_FALSE(std::filesystem::exists(folder / "2026-12-17-181202-2.png"));
    EXPECT_TRUE(std::filesystem::exists(folder / "2026-12-17-181203-3.png"));
}

TEST(ReadPictures, AFolderThatTakesNothingIsNotedNeverThrown) {
    TemporaryFolder data;
    testing_support::writeFile(data.path() / "gelesen", "a file where the folder should be");
    testing_support::RecordingDiagnostics diagnostics;
    Clock clock;
    ReadPictureFolder blocked(data.path(), std::ref(clock), diagnostics);
    EXPECT_EQ(blocked.keep(sources_testing::numberBox(5), 5, 1.0f, "Tisch 3"), "");
    ASSERT_EQ(diagnostics.failures.size(), 1u);
    EXPECT_EQ(diagnostics.failures[0].topic, analysis::DiagnosticTopic::Reader);

    // A writer that fails as a full disk does.
    TemporaryFolder full;
    ReadPictureFolder noRoom(full.path(), std::ref(clock), diagnostics,
                             files::SafeFileWriter([](std::FILE*, std::string_view) { return false; }));
    EXPECT_EQ(noRoom.keep(sources_testing::numberBox(5), 5, 1.0f, "Tisch 3"), "");
    EXPECT_EQ(diagnostics.failures.size(), 2u);
    EXPECT_EQ(pngFiles(full.path() / "gelesen"), 0u);

    ReadPictureFolder none(std::nullopt, std::ref(clock), diagnostics);
    EXPECT_EQ(none.keep(sources_testing::numberBox(5), 5, 1.0f, "Tisch 3"), "");
}

TEST(ReadPictures, TextsOfTheList) {
    EXPECT_EQ(window::readTimeText("2026-12-17-181203"), "17.12.2026 18:12:03");
    EXPECT_EQ(window::readTimeText("kaputt"), "kaputt");
    EXPECT_EQ(window::confidenceText(0.935f), "93,5 %");
    EXPECT_EQ(window::confidenceText(1.0f), "100,0 %");
    EXPECT_EQ(window::confidenceText(0.0f), "0,0 %");
}

TEST(SeenReadsWindow, ListsTheReadsNewestFirstAndAMissingPictureEmpty) {
    TemporaryFolder data;
    Clock clock;
    ReadPictureFolder keeper(data.path(), std::ref(clock));
    keeper.keep(sources_testing::numberBox(17), 17, 0.935f, "Tisch 3");
    const std::string gone = keeper.keep(sources_testing::numberBox(4), 4, 1.0f, "Tisch 3");
    std::filesystem::remove(data.path() / "gelesen" / gone);
    // A torn last line, as a crash may leave it, is left out.
    std::ofstream(data.path() / "gelesen" / "gelesen.txt", std::ios::app | std::ios::binary)
        << "2026-12-17-1813";

    window::SeenReadsWindow seen(keeper.folder());
    seen.show();
    const QTableWidget* table = seen.table();
    ASSERT_EQ(table->rowCount(), 2);
    const auto texts = [table](int row) {
        return QStringList{table->item(row, 1)->text(), table->item(row, 2)->text(),
                           table->item(row, 3)->text()};
    };
    EXPECT_EQ(texts(0), (QStringList{"4", "100,0 %", "17.12.2026 18:12:01"}));
    EXPECT_EQ(texts(1), (QStringList{"17", "93,5 %", "17.12.2026 18:12:00"}));
    EXPECT_TRUE(table->item(0, 0)->data(Qt::DecorationRole).value<QPixmap>().isNull());
    EXPECT_FALSE(table->item(1, 0)->data(Qt::DecorationRole).value<QPixmap>().isNull());

    // The next read starts a line of its own after the torn one.
    keeper.keep(sources_testing::numberBox(9), 9, 0.5f, "Tisch 3");
    seen.refresh();
    ASSERT_EQ(table->rowCount(), 3);
    EXPECT_EQ(texts(0), (QStringList{"9", "50,0 %", "17.12.2026 18:12:02"}));
}

} // namespace
