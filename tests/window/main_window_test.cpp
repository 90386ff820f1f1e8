#include "analysis/colours.h"
#include "analysis/form_model.h"
#include "window/layout/layout_table.h"
#include "window_doubles.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

namespace control = window::control;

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
    EXPECT_EQ(f.window->objectName(), control::form);
    EXPECT_EQ(f.window->windowTitle().left(32), "Morvane      Zintu / V.2016.02  ");
    EXPECT_TRUE(f.window->windowTitle().contains("example.org"));
    EXPECT_EQ(f.window->size(), QSize(1225, 846));

    struct Case {
        const char* name;
        QRect geometry;
        QString caption;
    };
    const Case cases[] = {
        {control::infoButton, {1124, 24, 41, 33}, "INFO"},
        {control::evaluateButton, {1008, 88, 81, 33}, "O K"},
        {control::startReplayButton, {24, 152, 81, 25}, "O K"},
        {control::startManualEntryButton, {24, 32, 81, 33}, "Neuanfang"},
        {control::copyRandomNumberButton, {944, 44, 27, 25}, "--->"},
        {control::resetButton, {557, 40, 44, 33}, "Neu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* button = f.get<QPushButton>(c.name);
        EXPECT_EQ(button->geometry(), c.geometry);
        EXPECT_EQ(button->text(), c.caption);
    }
    EXPECT_EQ(f.get<QLabel>(control::manquePasseSummaryHeading)->text(), "M       P         >");
    EXPECT_EQ(f.get<QGroupBox>(control::startFrame)->title(), " S t a r t ");
    EXPECT_EQ(f.get<QWidget>(control::numberTableau)->geometry(), QRect(1002, 280, 96, 492));
    EXPECT_EQ(f.get<QWidget>(control::startTableReaderButton)->toolTip(),
              " Liest jede gefallene Zahl aus dem Betvoyager noZero Tisch automatisch ein. Setzt zwingend "
              "Zweitmonitor vorraus mit 19\" und 1280 x 1024 Bildpunkten. ");
    EXPECT_EQ(f.get<QWidget>(control::redSumLabel)->toolTip(), " Summenzähler  Rot - Schwarz  ");
    EXPECT_EQ(f.get<QWidget>(control::blackSumLabel)->toolTip(), " Summenzähler  Rot - Schwarz ");
    EXPECT_FALSE(f.get<QWidget>(control::stepButton)->isEnabled());
    EXPECT_EQ(f.get<QLineEdit>(control::stepLengthBox)->text(), "36");
    EXPECT_FALSE(f.get<QWidget>(control::fileFrame)->isVisible());
    EXPECT_FALSE(f.get<QWidget>(control::recognisedNumberLabel)->isVisible());
}

TEST(Layout, EveryControlCarriesItsName) {
    const char* names[] = {
        control::infoButton,
        control::resetButton,
        control::applyRotationLengthButton,
        control::rotationLengthBox,
        control::stepButton,
        control::stepLengthBox,
        control::captureView,
        control::scanTimer,
        control::captureBox,
        control::spareTimer,
        control::fileDialog,
        control::copyRandomNumberButton,
        control::fileFrame,
        control::startReplayButton,
        control::allAtOnceOption,
        control::fromStartOption,
        control::cancelLoadingButton,
        control::fileSpinCountHeading,
        control::fileSpinCountLabel,
        control::startFrame,
        control::startTableReaderButton,
        control::startManualEntryButton,
        control::openPermanenceButton,
        control::startFrameQuitButton,
        control::entryBox,
        control::evaluateButton,
        control::entryFrame,
        control::entryFrameQuitButton,
        control::saveButton,
        control::stepSpinCountLabel,
        control::stepPositionLabel,
        control::stepBlankLabel,
        control::runNumberBox,
        control::redBlackGrid,
        control::redBlackSummaryGrid,
        control::numberTableau,
        control::evenOddGrid,
        control::evenOddSummaryGrid,
        control::manquePasseGrid,
        control::manquePasseSummaryGrid,
        control::manquePasseOutline,
        control::evenOddOutline,
        control::redBlackOutline,
        control::manquePasseSummaryHeading,
        control::evenOddSummaryHeading,
        control::manquePasseHeading,
        control::evenOddHeading,
        control::manualEntryHeading,
        control::rotationLine,
        control::redBlackSummaryHeading,
        control::redBlackHeading,
        control::rotationHeading,
        control::tempCounterHeading,
        control::tempCounterLabel,
        control::passeSumHeading,
        control::manqueSumHeading,
        control::oddSumHeading,
        control::evenSumHeading,
        control::blackSumHeading,
        control::redSumHeading,
        control::passeSumLabel,
        control::manqueSumLabel,
        control::oddSumLabel,
        control::evenSumLabel,
        control::blackSumLabel,
        control::redSumLabel,
        control::recognisedNumberLabel,
        control::hiddenLeftLine,
        control::hiddenTopLine,
        control::blankLabelRight,
        control::blankLabelMiddle,
        control::entryLine,
        control::randomNumberLine,
        control::numberHeading,
        control::randomNumberLabel,
        control::fileNameLabel,
        control::fileNameHeading,
        control::runNumberHeading,
        control::stepLine,
        control::sumCounterLine,
    };
    ASSERT_EQ(std::size(names), 80u);
    WindowFixture f;
    for (const char* name : names)
        EXPECT_NE(f.window->control<QObject>(name), nullptr) << name;
}

// A bound control's caption and background are its model's, at start and
// after every change, whatever kind of control shows them.
TEST(Layout, BoundControlsShowTheCaptionAndBackgroundOfTheirModel) {
    struct Case {
        const char* name;
        analysis::ControlModel analysis::FormModel::*model;
        QPalette::ColorRole background;
        QString startCaption;
    };
    const Case cases[] = {
        {control::startFrame, &analysis::FormModel::startFrame, QPalette::Window, " S t a r t "},
        {control::fromStartOption, &analysis::FormModel::fromStartOption, QPalette::Window, " Ab Anfang"},
        {control::allAtOnceOption, &analysis::FormModel::allAtOnceOption, QPalette::Window, " Bis Ende"},
        {control::numberHeading, &analysis::FormModel::numberHeading, QPalette::Window, "Zufall"},
        {control::stepLengthBox, &analysis::FormModel::stepLengthBox, QPalette::Base, "36"},
    };
    auto caption = [](QWidget* widget) {
        if (auto* frame = qobject_cast<QGroupBox*>(widget))
            return frame->title();
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            return button->text();
        if (auto* label = qobject_cast<QLabel*>(widget))
            return label->text();
        return qobject_cast<QLineEdit*>(widget)->text();
    };
    WindowFixture f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* widget = f.get(c.name);
        analysis::ControlModel& model = f.window->form().*c.model;
        EXPECT_EQ(caption(widget), c.startCaption);
        model.setText("anders");
        model.setBackground(analysis::colours::firstSideMarked);
        EXPECT_EQ(caption(widget), "anders");
        EXPECT_EQ(widget->palette().color(c.background), kLightRed);
    }
}

TEST(StartFrame, CoversTheEntryBoxUntilAStartChoice) {
    WindowFixture f;
    QLineEdit* entry = f.get<QLineEdit>(control::entryBox);
    const QPoint centre = entry->geometry().center();
    QWidget* onTop = f.window->childAt(centre);
    ASSERT_NE(onTop, nullptr);
    EXPECT_NE(onTop, entry);
    EXPECT_TRUE(f.get<QWidget>(control::startFrame)->isAncestorOf(onTop) ||
                onTop == f.get<QWidget>(control::startFrame));

    f.click(control::startManualEntryButton);
    EXPECT_FALSE(f.get<QWidget>(control::startFrame)->isVisible());
    EXPECT_EQ(f.window->childAt(centre), entry);
    EXPECT_EQ(f.window->childAt(f.get<QWidget>(control::evaluateButton)->geometry().center()),
              f.get<QWidget>(control::evaluateButton));
}

TEST(Analysis, WorkedExampleThroughTheWidgets) {
    WindowFixture f;
    f.startManual("4");
    f.enterSpins({7, 20, 3, 15});

    auto* rs = f.get<QTableView>(control::redBlackGrid);
    auto* gu = f.get<QTableView>(control::evenOddGrid);
    ASSERT_EQ(rs->model()->rowCount(), 4);
    EXPECT_EQ(rs->height(), 72);
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(cellText(rs, row, 0), QString::number(row + 1));
    EXPECT_EQ(cellColour(rs, 0, 1), kLightRed);
    EXPECT_EQ(cellColour(rs, 1, 2), kGrey);
    EXPECT_EQ(cellColour(gu, 1, 1), kLightRed);
    EXPECT_EQ(cellColour(gu, 3, 2), kGrey);

    f.enterSpins({22});
    auto* rsgv = f.get<QTableView>(control::redBlackSummaryGrid);
    auto* gugv = f.get<QTableView>(control::evenOddSummaryGrid);
    auto* mpgv = f.get<QTableView>(control::manquePasseSummaryGrid);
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

    EXPECT_EQ(f.get<QLineEdit>(control::runNumberBox)->text(), "5");
    EXPECT_EQ(f.get<QLabel>(control::redSumLabel)->text(), "2");
    EXPECT_EQ(f.get<QLabel>(control::blackSumLabel)->text(), "3");
    EXPECT_EQ(f.get<QLabel>(control::passeSumLabel)->text(), "2");
    EXPECT_EQ(f.get<QLineEdit>(control::entryBox)->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xC0));
}

TEST(Analysis, MissingRotationLengthShowsTheMessage) {
    WindowFixture f;
    f.click(control::startManualEntryButton);
    f.type(control::entryBox, "7");
    f.click(control::evaluateButton);
    ASSERT_EQ(f.messages.shown.size(), 1u);
    EXPECT_EQ(f.messages.shown[0],
              (testing_support::ShownMessage{
                  "Im Texteingabefeld ROTATION fehlt die Angabe einer Rotationslänge ", " Parameter fehlt ",
                  analysis::MessageButtons::Ok, analysis::MessageIcon::Stop}));
    EXPECT_EQ(f.get<QLineEdit>(control::entryBox)->text(), "7");
}

TEST(Analysis, ResetApplyAndTemporaryCounterThroughTheirControls) {
    WindowFixture f;
    f.startManual("3");
    f.click(control::tempCounterLabel);
    f.enterSpins({1, 2, 3, 4});
    EXPECT_EQ(f.get<QLabel>(control::tempCounterLabel)->text(), "4");
    EXPECT_EQ(f.get<QLabel>(control::tempCounterLabel)->palette().color(QPalette::Window),
              QColor(0xC0, 0xFF, 0xFF));

    f.click(control::resetButton);
    EXPECT_EQ(f.get<QLineEdit>(control::rotationLengthBox)->text(), "");
    for (const char* grid :
         {control::redBlackGrid, control::evenOddGrid, control::manquePasseGrid, control::redBlackSummaryGrid,
          control::evenOddSummaryGrid, control::manquePasseSummaryGrid}) {
        SCOPED_TRACE(grid);
        EXPECT_EQ(f.get<QTableView>(grid)->model()->rowCount(), 1);
        EXPECT_EQ(cellText(f.get<QTableView>(grid), 0, 0), "");
    }
    EXPECT_EQ(f.get<QLineEdit>(control::runNumberBox)->text(), "4") << "the run number stays";

    f.type(control::rotationLengthBox, "5");
    f.click(control::applyRotationLengthButton);
    f.enterSpins({5});
    EXPECT_EQ(cellText(f.get<QTableView>(control::redBlackGrid), 0, 0), "5");
    EXPECT_EQ(f.get<QTableView>(control::redBlackGrid)->model()->rowCount(), 5);
    EXPECT_EQ(f.get<QLabel>(control::tempCounterLabel)->text(), "5");

    f.click(control::tempCounterLabel);
    EXPECT_EQ(f.get<QLabel>(control::tempCounterLabel)->text(), "");
    EXPECT_EQ(f.get<QLabel>(control::tempCounterLabel)->palette().color(QPalette::Window),
              QColor(0xE0, 0xE0, 0xE0));
}

TEST(Exit, BothButtonsAskAndOnlyYesEnds) {
    for (const char* button : {control::startFrameQuitButton, control::entryFrameQuitButton}) {
        SCOPED_TRACE(button);
        WindowFixture f;
        if (QLatin1String(button) == QLatin1String(control::entryFrameQuitButton))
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
    f.click(control::infoButton);
    ASSERT_EQ(f.info.opened.size(), 1u);
    EXPECT_EQ(f.info.opened[0], "/opt/zintu/info.txt");
    EXPECT_TRUE(f.messages.shown.empty());

    f.info.editorAvailable = false;
    f.click(control::infoButton);
    ASSERT_EQ(f.messages.shown.size(), 1u);
    EXPECT_EQ(f.messages.shown[0], testing_support::errorMessage(
                                       "Der Texteditor konnte nicht gestartet werden. Die Datei info.txt "
                                       "liegt im Ordner /opt/zintu."));
    EXPECT_TRUE(f.window->isVisible());
}
