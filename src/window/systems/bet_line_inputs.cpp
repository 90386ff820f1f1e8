#include "bet_line_inputs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace window {

namespace {

using systems::BetSide;
using systems::Chance;
using systems::MarschKind;

// The Marsch kinds in the order of MarschKind.
constexpr const char* kMarschNames[] = {"immer",
                                        "Nachsetzen",
                                        "Gegensetzen",
                                        "Serie ab k",
                                        "Sieger der letzten Rotation von N",
                                        "Ausgleich in der Rotation von N",
                                        "Figur"};

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

QString numbered(const char* kind, int number) {
    return QStringLiteral("%1%2").arg(QString::fromLatin1(kind)).arg(number);
}

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

std::optional<std::vector<BetSide>> figureOfLetters(Chance chance, std::string_view letters) {
    const char first = systems::sideLetter(chance, BetSide::First)[0];
    const char second = systems::sideLetter(chance, BetSide::Second)[0];
    std::vector<BetSide> figure;
    for (const char c : letters) {
        if (c == ' ' || c == ',' || c == '\t')
            continue;
        if (upper(c) == first)
            figure.push_back(BetSide::First);
        else if (upper(c) == second)
            figure.push_back(BetSide::Second);
        else
            return std::nullopt;
    }
    return figure;
}

std::string figureLetters(Chance chance, const std::vector<BetSide>& figure) {
    std::string letters;
    for (BetSide side : figure)
        letters += (letters.empty() ? "" : " ") + systems::sideLetter(chance, side);
    return letters;
}

BetLineInputs::BetLineInputs(QGridLayout& grid, int row, int number, QWidget* parent)
    : QObject(parent), m_number(number), m_chance(new QComboBox(parent)), m_marsch(new QComboBox(parent)),
      m_side(new QComboBox(parent)), m_length(new QSpinBox(parent)), m_series(new QComboBox(parent)),
      m_figure(new QLineEdit(parent)), m_remove(new QPushButton(QStringLiteral("Entfernen"), parent)) {
    m_chance->setObjectName(numbered("lineChance", number));
    for (int chance = 0; chance < systems::kChanceCount; ++chance)
        m_chance->addItem(text(systems::chanceName(static_cast<Chance>(chance))));
    m_marsch->setObjectName(numbered("lineMarsch", number));
    for (const char* name : kMarschNames)
        m_marsch->addItem(QString::fromUtf8(name));
    m_side->setObjectName(numbered("lineSide", number));
    m_side->setToolTip(QStringLiteral("Die Seite, die gesetzt wird: bei „immer“ vor jedem Wurf, bei „Figur“, "
                                      "sobald die letzten Würfe die Figur zeigen."));
    m_length->setObjectName(numbered("lineLength", number));
    m_length->setRange(1, systems::kLongestRotation);
    m_length->setValue(3);
    m_length->setToolTip(QStringLiteral("Bei „Serie ab k“ die Länge k der Serie (1 bis %1), bei den "
                                        "Rotationen ihre Länge N (1 bis %2 Würfe).")
                             .arg(systems::kLongestSeries)
                             .arg(systems::kLongestRotation));
    m_series->setObjectName(numbered("lineSeries", number));
    m_series->addItem(QStringLiteral("fortsetzen"));
    m_series->addItem(QStringLiteral("brechen"));
    m_series->setToolTip(
        QStringLiteral("Ob auf die Fortsetzung der Serie gesetzt wird oder auf ihren Bruch."));
    m_figure->setObjectName(numbered("lineFigure", number));
    m_figure->setToolTip(
        QStringLiteral("Die letzten Würfe, der älteste zuerst, in den Buchstaben der Chance: "
                       "„R R S“ für Rot, Rot, Schwarz; „G U“ für Gerade, Ungerade; „M P“ "
                       "für Manque, Passe. Danach wird die Seite gesetzt."));
    m_remove->setObjectName(numbered("removeLine", number));

    int column = 0;
    for (QWidget* input :
         std::initializer_list<QWidget*>{m_chance, m_marsch, m_side, m_length, m_series, m_figure, m_remove})
        grid.addWidget(input, row, column++);

    showSides();
    enableInputs();
    connect(m_chance, &QComboBox::currentIndexChanged, this, &BetLineInputs::showSides);
    connect(m_marsch, &QComboBox::currentIndexChanged, this, &BetLineInputs::enableInputs);
    connect(m_remove, &QPushButton::clicked, this, &BetLineInputs::removeRequested);
}

void BetLineInputs::showSides() {
    const auto chance = static_cast<Chance>(m_chance->currentIndex());
    const int side = std::max(0, m_side->currentIndex());
    m_side->clear();
    m_side->addItem(text(systems::sideName(chance, BetSide::First)));
    m_side->addItem(text(systems::sideName(chance, BetSide::Second)));
    m_side->setCurrentIndex(side);
    m_figure->setPlaceholderText(
        text(figureLetters(chance, {BetSide::First, BetSide::First, BetSide::Second})));
}

void BetLineInputs::enableInputs() {
    const auto kind = static_cast<MarschKind>(m_marsch->currentIndex());
    m_side->setEnabled(kind == MarschKind::FixedSide || kind == MarschKind::Figure);
    m_length->setEnabled(kind == MarschKind::AfterSeries || kind == MarschKind::RotationWinner ||
                         kind == MarschKind::SideBehind);
    m_series->setEnabled(kind == MarschKind::AfterSeries);
    m_figure->setEnabled(kind == MarschKind::Figure);
}

void BetLineInputs::show(const Shown& shown) {
    const systems::Marsch& marsch = shown.line.marsch;
    m_chance->setCurrentIndex(static_cast<int>(shown.line.chance));
    m_marsch->setCurrentIndex(static_cast<int>(marsch.kind));
    m_side->setCurrentIndex(static_cast<int>(marsch.side));
    m_length->setValue(marsch.length > 0 ? marsch.length : 3);
    m_series->setCurrentIndex(marsch.continueSeries ? 0 : 1);
    m_figure->setText(text(shown.figureText));
}

BetLineInputs::Shown BetLineInputs::shown() const {
    Shown shown;
    systems::Marsch& marsch = shown.line.marsch;
    shown.line.chance = static_cast<Chance>(m_chance->currentIndex());
    marsch.kind = static_cast<MarschKind>(m_marsch->currentIndex());
    marsch.side = static_cast<BetSide>(m_side->currentIndex());
    marsch.length = m_length->value();
    marsch.continueSeries = m_series->currentIndex() == 0;
    shown.figureText = m_figure->text().toStdString();
    return shown;
}

BetLineInputs::Reading BetLineInputs::read() const {
    const Shown all = shown();
    const Chance chance = all.line.chance;
    systems::BetLine line{chance, {}};
    systems::Marsch& marsch = line.marsch;
    marsch.kind = all.line.marsch.kind;
    switch (marsch.kind) {
    case MarschKind::FixedSide:
        marsch.side = all.line.marsch.side;
        break;
    case MarschKind::FollowLast:
    case MarschKind::AgainstLast:
        break;
    case MarschKind::AfterSeries:
        marsch.length = all.line.marsch.length;
        marsch.continueSeries = all.line.marsch.continueSeries;
        break;
    case MarschKind::RotationWinner:
    case MarschKind::SideBehind:
        marsch.length = all.line.marsch.length;
        break;
    case MarschKind::Figure: {
        marsch.side = all.line.marsch.side;
        std::optional<std::vector<BetSide>> figure = figureOfLetters(chance, all.figureText);
        if (!figure) {
            const std::string first = systems::sideLetter(chance, BetSide::First);
            const std::string second = systems::sideLetter(chance, BetSide::Second);
            return {std::nullopt, "Satzlinie " + std::to_string(m_number) + ": Die Figur „" + all.figureText +
                                      "“ enthält ein Zeichen, das nicht zu " + systems::chanceName(chance) +
                                      " gehört. Erlaubt sind " + first + " (" +
                                      systems::sideName(chance, BetSide::First) + ") und " + second + " (" +
                                      systems::sideName(chance, BetSide::Second) + ")."};
        }
        marsch.figure = std::move(*figure);
        break;
    }
    }
    return {std::move(line), {}};
}

void BetLineInputs::setVisible(bool visible) {
    for (QWidget* input :
         std::initializer_list<QWidget*>{m_chance, m_marsch, m_side, m_length, m_series, m_figure, m_remove})
        input->setVisible(visible);
}

} // namespace window
