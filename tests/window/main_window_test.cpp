#include "analysis/colours.h"
#include "window_doubles.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

using testing_support::WindowFixture;

namespace {

QColor cellColour(QTableView* grid, int row, int column) {
    return grid->model()->data(grid->model()->index(row, column), Qt::BackgroundRole).value<QColor>();
}

QString cellText(QTableView* grid, int row, int column) {
    return grid->model()->data(grid->model()->index(row, column)).toString();
}

const QColor kLightRed(0xFF, 0x80, 0x80);
const QColor kGrey(0x80, 0x80, 0x80);

} // namespace

// Written out from the window's layout by hand, independently of the table
// the window is built from: place and size in pixels, caption, tooltip.
TEST(Layout, SampleOfControlsSitsWhereTheLayoutSays) {
    WindowFixture f;
    EXPECT_EQ(f.window->objectName(), "Form1");
    EXPECT_EQ(f.window->windowTitle().left(32), "Morvane      Zintu / V.2016.02  ");
    EXPECT_TRUE(f.window->windowTitle().contains("example.org"));
    EXPECT_EQ(f.window->size(), QSize(1225, 846));

    struct Case {
        const char* name;
        QRect geometry;
        QString caption;
    };
    const Case cases[] = {
        {"okinfo", {1124, 24, 41, 33}, "INFO"},     {"okzahl", {1008, 88, 81, 33}, "O K"},
        {"okloadok", {24, 152, 81, 25}, "O K"},     {"okstartneu", {24, 32, 81, 33}, "Neuanfang"},
        {"Labduplikat", {944, 44, 27, 25}, "--->"}, {"okneuanfang", {557, 40, 44, 33}, "Neu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* button = f.get<QPushButton>(c.name);
        EXPECT_EQ(button->geometry(), c.geometry);
        EXPECT_EQ(button->text(), c.caption);
    }
    EXPECT_EQ(f.get<QLabel>("Label32")->text(), "M       P         >");
    EXPECT_EQ(f.get<QGroupBox>("Framestart")->title(), " S t a r t ");
    EXPECT_EQ(f.get<QWidget>("tabpleinin")->geometry(), QRect(1002, 280, 96, 492));
    EXPECT_EQ(f.get<QWidget>("okbetvoyager")->toolTip(),
              " Liest jede gefallene Zahl aus dem Betvoyager noZero Tisch automatisch ein. Setzt zwingend "
              "Zweitmonitor vorraus mit 19\" und 1280 x 1024 Bildpunkten. ");
    EXPECT_EQ(f.get<QWidget>("Label7")->toolTip(), " Summenzähler  Rot - Schwarz  ");
    EXPECT_EQ(f.get<QWidget>("Label8")->toolTip(), " Summenzähler  Rot - Schwarz ");
    EXPECT_FALSE(f.get<QWidget>("okstep")->isEnabled());
    EXPECT_EQ(f.get<QLineEdit>("Textstep")->text(), "36");
    EXPECT_FALSE(f.get<QWidget>("Framedatei")->isVisible());
    EXPECT_FALSE(f.get<QWidget>("Labbetvo")->isVisible());
}

TEST(Layout, EveryControlCarriesItsName) {
    const char* names[] = {
        "okinfo",     "okneuanfang", "okanzahlrs",   "txtanzahlrs", "okstep",           "Textstep",
        "Picture2",   "Timer2",      "Picture1",     "Timer1",      "Dialog1",          "Labduplikat",
        "Framedatei", "okloadok",    "Option1(1)",   "Option1(0)",  "oklloadabbrechen", "Label12",
        "labanzahl",  "Framestart",  "okbetvoyager", "okstartneu",  "okstartfile",      "okstartende",
        "zahlin",     "okzahl",      "frameeingabe", "okende",      "oksave",           "Label15",
        "Label14",    "Label6",      "lfnanzeige",   "tabrs",       "tabrsgv",          "tabpleinin",
        "tabgu",      "tabgugv",     "tabmp",        "tabmpgv",     "Shape3",           "Shape2",
        "Shape1",     "Label32",     "Label31",      "Label18",     "Label9",           "Label5",
        "Line1",      "Label4",      "Label3",       "Label1",      "Label30",          "Label29",
        "Label28",    "Label27",     "Label26",      "Label25",     "Label24",          "Label23",
        "Label22",    "Label21",     "Label20",      "Label19",     "Label8",           "Label7",
        "Labbetvo",   "Line25",      "Line24",       "Label17",     "Label16",          "Line22",
        "Line21",     "Label13",     "labzufall",    "Label11",     "Label10",          "Label2",
        "Line2",      "Line3",
    };
    ASSERT_EQ(std::size(names), 80u);
    WindowFixture f;
    for (const char* name : names)
        EXPECT_NE(f.window->control<QObject>(name), nullptr) << name;
}

TEST(StartFrame, CoversTheEntryBoxUntilAStartChoice) {
    WindowFixture f;
    QLineEdit* entry = f.get<QLineEdit>("zahlin");
    const QPoint centre = entry->geometry().center();
    QWidget* onTop = f.window->childAt(centre);
    ASSERT_NE(onTop, nullptr);
    EXPECT_NE(onTop, entry);
    EXPECT_TRUE(f.get<QWidget>("Framestart")->isAncestorOf(onTop) || onTop == f.get<QWidget>("Framestart"));

    f.click("okstartneu");
    EXPECT_FALSE(f.get<QWidget>("Framestart")->isVisible());
    EXPECT_EQ(f.window->childAt(centre), entry);
    EXPECT_EQ(f.window->childAt(f.get<QWidget>("okzahl")->geometry().center()), f.get<QWidget>("okzahl"));
}

TEST(Analysis, WorkedExampleThroughTheWidgets) {
    WindowFixture f;
    f.startManual("4");
    f.enterSpins({7, 20, 3, 15});

    auto* rs = f.get<QTableView>("tabrs");
    auto* gu = f.get<QTableView>("tabgu");
    ASSERT_EQ(rs->model()->rowCount(), 4);
    EXPECT_EQ(rs->height(), 72);
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(cellText(rs, row, 0), QString::number(row + 1));
    EXPECT_EQ(cellColour(rs, 0, 1), kLightRed);
    EXPECT_EQ(cellColour(rs, 1, 2), kGrey);
    EXPECT_EQ(cellColour(gu, 1, 1), kLightRed);
    EXPECT_EQ(cellColour(gu, 3, 2), kGrey);

    f.enterSpins({22});
    auto* rsgv = f.get<QTableView>("tabrsgv");
    auto* gugv = f.get<QTableView>("tabgugv");
    auto* mpgv = f.get<QTableView>("tabmpgv");
    EXPECT_EQ(rsgv->model()->rowCount(), 2);
    EXPECT_EQ(cellColour(rsgv, 0, 0), cellColour(rsgv, 0, 1)) << "a tie shows the neutral entry";
    EXPECT_NE(cellColour(rsgv, 0, 0), kGrey);
    EXPECT_EQ(cellText(rsgv, 0, 2), "");
    EXPECT_EQ(cellColour(gugv, 0, 1), kGrey);
    EXPECT_EQ(cellText(gugv, 0, 2), "2");
    EXPECT_EQ(cellColour(mpgv, 0, 0), kGrey);
    EXPECT_EQ(cellText(mpgv, 0, 2), "2");
    EXPECT_EQ(cellText(rs, 0, 0), "5");
    EXPECT_EQ(cellText(rs, 1, 0), "");
    EXPECT_EQ(cellColour(rs, 0, 2), kGrey);

    EXPECT_EQ(f.get<QLineEdit>("lfnanzeige")->text(), "5");
    EXPECT_EQ(f.get<QLabel>("Label7")->text(), "2");
    EXPECT_EQ(f.get<QLabel>("Label8")->text(), "3");
    EXPECT_EQ(f.get<QLabel>("Label22")->text(), "2");
    EXPECT_EQ(f.get<QLineEdit>("zahlin")->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xC0));
}

TEST(Analysis, MissingRotationLengthShowsTheMessage) {
    WindowFixture f;
    f.click("okstartneu");
    f.type("zahlin", "7");
    f.click("okzahl");
    ASSERT_EQ(f.messages.shown.size(), 1u);
    EXPECT_EQ(f.messages.shown[0],
              (testing_support::ShownMessage{
                  "Im Texteingabefeld ROTATION fehlt die Angabe einer Rotationslänge ", " Parameter fehlt ",
                  analysis::MessageButtons::Ok, analysis::MessageIcon::Stop}));
    EXPECT_EQ(f.get<QLineEdit>("zahlin")->text(), "7");
}

TEST(Analysis, ResetApplyAndTemporaryCounterThroughTheirControls) {
    WindowFixture f;
    f.startManual("3");
    f.click("Label29");
    f.enterSpins({1, 2, 3, 4});
    EXPECT_EQ(f.get<QLabel>("Label29")->text(), "4");
    EXPECT_EQ(f.get<QLabel>("Label29")->palette().color(QPalette::Window), QColor(0xC0, 0xFF, 0xFF));

    f.click("okneuanfang");
    EXPECT_EQ(f.get<QLineEdit>("txtanzahlrs")->text(), "");
    for (const char* grid : {"tabrs", "tabgu", "tabmp", "tabrsgv", "tabgugv", "tabmpgv"}) {
        SCOPED_TRACE(grid);
        EXPECT_EQ(f.get<QTableView>(grid)->model()->rowCount(), 1);
        EXPECT_EQ(cellText(f.get<QTableView>(grid), 0, 0), "");
    }
    EXPECT_EQ(f.get<QLineEdit>("lfnanzeige")->text(), "4") << "the run number stays";

    f.type("txtanzahlrs", "5");
    f.click("okanzahlrs");
    f.enterSpins({5});
    EXPECT_EQ(cellText(f.get<QTableView>("tabrs"), 0, 0), "5");
    EXPECT_EQ(f.get<QTableView>("tabrs")->model()->rowCount(), 5);
    EXPECT_EQ(f.get<QLabel>("Label29")->text(), "5");

    f.click("Label29");
    EXPECT_EQ(f.get<QLabel>("Label29")->text(), "");
    EXPECT_EQ(f.get<QLabel>("Label29")->palette().color(QPalette::Window), QColor(0xE0, 0xE0, 0xE0));
}

TEST(Exit, BothButtonsAskAndOnlyYesEnds) {
    for (const char* button : {"okstartende", "okende"}) {
        SCOPED_TRACE(button);
        WindowFixture f;
        if (QLatin1String(button) == QLatin1String("okende"))
            f.startManual("5");
        f.messages.answers = {analysis::MessageAnswer::No};
        f.click(button);
        ASSERT_EQ(f.messages.shown.size(), 1u);
        EXPECT_EQ(f.messages.shown[0],
                  (testing_support::ShownMessage{"Soll das Programm beendet werden ?     ", " Beenden",
                                                 analysis::MessageButtons::YesNo,
                                                 analysis::MessageIcon::Question}));
        EXPECT_EQ(f.exit.quits, 0);
        EXPECT_TRUE(f.window->isVisible());

        f.messages.answers = {analysis::MessageAnswer::Yes};
        f.click(button);
        EXPECT_EQ(f.exit.quits, 1);
    }
}

TEST(Info, OpensInfoTxtFromTheInformationFolderAndNamesItWhenNoEditorStarts) {
    WindowFixture f;
    f.click("okinfo");
    ASSERT_EQ(f.info.opened.size(), 1u);
    EXPECT_EQ(f.info.opened[0], "/opt/zintu/info.txt");
    EXPECT_TRUE(f.messages.shown.empty());

    f.info.editorAvailable = false;
    f.click("okinfo");
    ASSERT_EQ(f.messages.shown.size(), 1u);
    EXPECT_EQ(f.messages.shown[0], testing_support::errorMessage(
                                       "Der Texteditor konnte nicht gestartet werden. Die Datei info.txt "
                                       "liegt im Ordner /opt/zintu."));
    EXPECT_TRUE(f.window->isVisible());
}
