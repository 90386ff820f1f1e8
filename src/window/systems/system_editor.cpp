/*
 * Shows a system definition in a dialog and turns the inputs back into one when OK is pressed.
 * showSystem() copies a definition into the widgets and m_system; read() builds a fresh one from
 * the widgets and checks it; accept() stores that in m_system once the keeper, if set, has agreed.
 * The bet lines sit in a fixed array of rows of which the first m_lineCount are in use, so adding
 * or removing a line moves contents instead of creating widgets. Changes to the count or the
 * progression end in enableInputs(), which adjusts what is visible and enabled.
 */
#include "system_editor.h"

#include "bet_line_inputs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace window {

namespace {

using systems::Cents;
using systems::ProgressionKind;

// The progressions in the order of ProgressionKind.
constexpr const char* kProgressionNames[] = {"Masse égale", "Martingale", "d’Alembert",
                                             "Fibonacci",   "Paroli",     "Einsatzliste"};
// What a win or a loss does to a stake list, in the order of ListStep.
constexpr const char* kListStepNames[] = {"zum ersten", "eine Stufe zurück", "nächste Stufe"};
// The zero rules in the order of ZeroRule.
constexpr const char* kZeroRuleNames[] = {"Zero verliert", "Partage", "En prison"};

// The items must follow the order of the enum they stand for, because showSystem() and read() cast
// directly between the position in the box and the enum value.
QComboBox* makeChoice(const char* name, std::initializer_list<QString> items, QWidget* parent) {
    auto* choice = new QComboBox(parent);
    choice->setObjectName(QString::fromLatin1(name));
    for (const QString& item : items)
        choice->addItem(item);
    return choice;
}

// An amount in euros with two decimals, as a German player writes it.
QDoubleSpinBox* makeAmount(const char* name, double lowest, const QString& tooltip, QWidget* parent) {
    auto* amount = new QDoubleSpinBox(parent);
    amount->setObjectName(QString::fromLatin1(name));
    amount->setLocale(QLocale(QLocale::German, QLocale::Germany));
    amount->setDecimals(2);
    // The limit is kept in cents and the box works in euros, hence the division. The box also
    // clamps values set from code, so an amount outside the range is shown as the nearest limit.
    amount->setRange(lowest, static_cast<double>(systems::kLargestAmount) / 100);
    amount->setSuffix(QStringLiteral(" €"));
    amount->setToolTip(tooltip);
    amount->setMinimumWidth(amount->fontMetrics().horizontalAdvance(QStringLiteral("0000000000,00 €")));
    return amount;
}

// Rounds instead of truncating, because most decimal fractions are inexact in binary: 0.29 * 100
// comes out slightly below 29, which a plain cast would turn into 28 cents.
Cents centsOf(const QDoubleSpinBox& amount) {
    return std::llround(amount.value() * 100);
}

void showCents(QDoubleSpinBox& amount, Cents cents) {
    amount.setValue(static_cast<double>(cents) / 100);
}

// setLayout() hands the layout to the box, and the widgets in it become children of the box
// although they were created with the dialog as parent.
QGroupBox* group(const QString& title, QLayout* content, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    box->setLayout(content);
    return box;
}

} // namespace

// Walks the text once, skipping separators and collecting runs of digits: "1, 2;4" gives 1, 2, 4.
// Separators may repeat or stand at either end. A sign, a decimal point or a letter rejects the
// whole text, including numbers already collected. Empty text gives an empty list, not
// std::nullopt.
std::optional<std::vector<long long>> stakeListOf(std::string_view text) {
    std::vector<long long> stakes;
    std::size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (c == ' ' || c == ',' || c == ';' || c == '\t') {
            ++at;
            continue;
        }
        if (c < '0' || c > '9')
            return std::nullopt;
        long long stake = 0;
        // Capping after each digit stops the value from growing with the length of the input,
        // which could otherwise overflow. The cap lies one above the limit, so an oversized number
        // stays distinct from the largest permitted one. With a limit of 1000, "99999" would run
        // 9, 99, 999, 1001, 1001.
        for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
            stake = std::min(stake * 10 + (text[at] - '0'), systems::kLargestListStake + 1);
        stakes.push_back(stake);
    }
    return stakes;
}

// Uses separators that stakeListOf() accepts, so stakes within its range survive the way into the
// input and back. An empty list becomes empty text.
std::string stakeListText(const std::vector<long long>& stakes) {
    std::string text;
    for (long long stake : stakes)
        text += (text.empty() ? "" : ", ") + std::to_string(stake);
    return text;
}

// The message service is kept by reference and must outlive the dialog.
SystemEditor::SystemEditor(analysis::MessageBoxService& messages, QWidget* parent)
    : QDialog(parent), m_messages(messages) {
    setObjectName(QStringLiteral("systemEditor"));
    setWindowTitle(QStringLiteral("System bearbeiten"));

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("systemName"));
    m_name->setMaxLength(static_cast<int>(systems::kLongestSystemName));
    auto* nameRow = new QFormLayout;
    nameRow->addRow(QStringLiteral("Name:"), m_name);

    // The bet lines: one row each under the headings; all nine are made,
    // and those beyond the count are hidden.
    auto* lines = new QGridLayout;
    const QString headings[] = {QStringLiteral("Chance"), QStringLiteral("Marsch"), QStringLiteral("Seite"),
                                QStringLiteral("k / N"),  QStringLiteral("Serie"),  QStringLiteral("Figur")};
    for (int column = 0; column < static_cast<int>(std::size(headings)); ++column)
        lines->addWidget(new QLabel(headings[column], this), 0, column);
    lines->setColumnStretch(5, 1);
    auto* linesBox = new QGroupBox(QStringLiteral("Satzlinien"), this);
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const int index = static_cast<int>(i);
        m_lines[i] = new BetLineInputs(*lines, index + 1, index + 1, linesBox);
        // The captured index names the row, not the line shown in it. removeLine() moves contents
        // between rows, so the index stays right for the button that was pressed.
        connect(m_lines[i], &BetLineInputs::removeRequested, this, [this, index] { removeLine(index); });
    }
    m_addLine = new QPushButton(QStringLiteral("Satzlinie hinzufügen"), linesBox);
    m_addLine->setObjectName(QStringLiteral("addLine"));
    connect(m_addLine, &QPushButton::clicked, this, &SystemEditor::addLine);
    auto* linesLayout = new QVBoxLayout(linesBox);
    linesLayout->addLayout(lines);
    auto* addRow = new QHBoxLayout;
    addRow->addWidget(m_addLine);
    addRow->addStretch();
    linesLayout->addLayout(addRow);

    QStringList progressions;
    for (const char* name : kProgressionNames)
        progressions << QString::fromUtf8(name);
    m_progression = new QComboBox(this);
    m_progression->setObjectName(QStringLiteral("progressionKind"));
    m_progression->addItems(progressions);
    m_paroliWins = new QSpinBox(this);
    m_paroliWins->setObjectName(QStringLiteral("paroliWins"));
    m_paroliWins->setRange(1, systems::kMostParoliWins);
    m_paroliWins->setValue(3);
    m_paroliWins->setToolTip(
        QStringLiteral("Nach so vielen Gewinnen in Folge beginnt der Paroli wieder mit 1."));
    m_stakeList = new QLineEdit(this);
    m_stakeList->setObjectName(QStringLiteral("stakeList"));
    m_stakeList->setPlaceholderText(QStringLiteral("1, 2, 4, 8"));
    m_stakeList->setToolTip(QStringLiteral("Die Einsätze der Liste in Stück, durch Kommas getrennt."));
    const std::initializer_list<QString> steps = {QString::fromUtf8(kListStepNames[0]),
                                                  QString::fromUtf8(kListStepNames[1]),
                                                  QString::fromUtf8(kListStepNames[2])};
    m_onWin = makeChoice("onWin", steps, this);
    m_onLoss = makeChoice("onLoss", steps, this);
    auto* progression = new QFormLayout;
    progression->addRow(QStringLiteral("Art:"), m_progression);
    progression->addRow(QStringLiteral("Gewinne in Folge (Paroli):"), m_paroliWins);
    progression->addRow(QStringLiteral("Einsatzliste (Stück):"), m_stakeList);
    progression->addRow(QStringLiteral("Nach einem Gewinn:"), m_onWin);
    progression->addRow(QStringLiteral("Nach einem Verlust:"), m_onLoss);
    // Connected once the items are in and the dependent inputs exist. Inserting the first item
    // changes the current index, and enableInputs() would then use pointers that are not yet set.
    connect(m_progression, &QComboBox::currentIndexChanged, this, &SystemEditor::enableInputs);

    // The other amounts go down to 0, which switches them off; a unit of 0 would leave stakes
    // without value, so this one starts at a cent.
    m_unit = makeAmount(
        "unit", 0.01, QStringLiteral("Der Wert eines Stücks; jeder Einsatz ist eine ganze Zahl von Stücken."),
        this);
    m_tableMinimum =
        makeAmount("tableMinimum", 0,
                   QStringLiteral("Der kleinste Einsatz, den der Tisch nimmt; ein kleinerer wird "
                                  "darauf erhöht. 0 = kein Tischminimum."),
                   this);
    m_tableMaximum =
        makeAmount("tableMaximum", 0,
                   QStringLiteral("Der größte Einsatz, den der Tisch nimmt. 0 = kein Tischmaximum."), this);
    m_atMaximum = makeChoice("atMaximum",
                             {QString::fromStdString(atMaximumName(systems::AtMaximum::RestartProgression)),
                              QString::fromStdString(atMaximumName(systems::AtMaximum::PlayMaximum))},
                             this);
    m_atMaximum->setToolTip(QStringLiteral("Was geschieht, wenn die Progression mehr setzen will, als das "
                                           "Tischmaximum erlaubt."));
    m_capital =
        makeAmount("capital", 0,
                   QStringLiteral("Das Kapital zu Beginn, über alle Permanenzen. Reicht es für die "
                                  "Einsätze eines Wurfs nicht mehr, ist das System ruiniert. 0 = kein "
                                  "Startkapital (und kein Ruin)."),
                   this);
    m_stopLoss =
        makeAmount("stopLoss", 0,
                   QStringLiteral("Kein Einsatz mehr in dieser Permanenz, sobald ihr Verlust so groß ist. "
                                  "0 = kein Stop-Loss."),
                   this);
    m_takeProfit =
        makeAmount("takeProfit", 0,
                   QStringLiteral("Kein Einsatz mehr in dieser Permanenz, sobald ihr Gewinn so groß ist. "
                                  "0 = kein Take-Profit."),
                   this);
    auto* limits = new QFormLayout;
    limits->addRow(QStringLiteral("Stück:"), m_unit);
    limits->addRow(QStringLiteral("Tischminimum:"), m_tableMinimum);
    limits->addRow(QStringLiteral("Tischmaximum:"), m_tableMaximum);
    limits->addRow(QStringLiteral("Am Tischmaximum:"), m_atMaximum);
    limits->addRow(QStringLiteral("Startkapital:"), m_capital);
    limits->addRow(QStringLiteral("Stop-Loss je Permanenz:"), m_stopLoss);
    limits->addRow(QStringLiteral("Take-Profit je Permanenz:"), m_takeProfit);

    m_zeroRule = makeChoice("zeroRule",
                            {QString::fromUtf8(kZeroRuleNames[0]), QString::fromUtf8(kZeroRuleNames[1]),
                             QString::fromUtf8(kZeroRuleNames[2])},
                            this);
    m_zeroRule->setToolTip(
        QStringLiteral("Was eine Zero (0 oder 00) mit einem Einsatz auf einer einfachen "
                       "Chance macht: er verliert, die Hälfte kommt zurück (Partage), oder "
                       "er bleibt für den nächsten Wurf liegen (En prison)."));
    auto* zero = new QVBoxLayout;
    zero->addWidget(m_zeroRule);
    zero->addStretch();

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    // OK goes to the override, which checks before it closes. Cancel goes straight to reject() and
    // leaves m_system untouched.
    connect(buttons, &QDialogButtonBox::accepted, this, &SystemEditor::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* below = new QHBoxLayout;
    below->addWidget(group(QStringLiteral("Progression"), progression, this), 1);
    below->addWidget(group(QStringLiteral("Grenzen"), limits, this), 1);
    below->addWidget(group(QStringLiteral("Zero"), zero, this));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(nameRow);
    layout->addWidget(linesBox);
    layout->addLayout(below);
    layout->addStretch();
    layout->addWidget(buttons);

    // Comes last because showSystem() writes to the inputs made above. It also raises m_lineCount
    // from 0 to 1, which makes the first row visible.
    systems::SystemDefinition fresh;
    fresh.lines.push_back({});
    showSystem(fresh);
}

SystemEditor::~SystemEditor() = default;

void SystemEditor::showSystem(const systems::SystemDefinition& system) {
    m_system = system;
    m_name->setText(QString::fromStdString(system.name));
    // At least one row stays in use, so a system without lines appears with one default line.
    // Lines beyond kMostLines get no row and are missing from a later read(), though m_system
    // still has them.
    m_lineCount = static_cast<int>(std::clamp<std::size_t>(system.lines.size(), 1, systems::kMostLines));
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        // Rows past the last line are reset as well, so nothing of a system shown earlier remains
        // in them.
        const systems::BetLine line = i < system.lines.size() ? system.lines[i] : systems::BetLine{};
        m_lines[i]->show({line, figureLetters(line.chance, line.marsch.figure)});
    }
    const systems::Progression& progression = system.progression;
    // A changed index runs enableInputs() through its signal, with m_lineCount already up to date.
    // An unchanged kind sends no signal, hence the explicit call at the end.
    m_progression->setCurrentIndex(static_cast<int>(progression.kind));
    m_paroliWins->setValue(progression.paroliWins);
    m_stakeList->setText(QString::fromStdString(stakeListText(progression.stakes)));
    m_onWin->setCurrentIndex(static_cast<int>(progression.onWin));
    m_onLoss->setCurrentIndex(static_cast<int>(progression.onLoss));
    const systems::Limits& limits = system.limits;
    showCents(*m_unit, limits.unit);
    showCents(*m_tableMinimum, limits.tableMinimum);
    showCents(*m_tableMaximum, limits.tableMaximum);
    m_atMaximum->setCurrentIndex(static_cast<int>(limits.atMaximum));
    showCents(*m_capital, limits.capital);
    showCents(*m_stopLoss, limits.stopLoss);
    showCents(*m_takeProfit, limits.takeProfit);
    m_zeroRule->setCurrentIndex(static_cast<int>(system.zeroRule));
    enableInputs();
}

// Works out the state afresh from m_lineCount and the chosen progression, so repeated calls do no
// harm, but the count must be updated first. Disabled inputs keep their contents: switching from
// Einsatzliste to Martingale and back brings the typed list back.
void SystemEditor::enableInputs() {
    for (int i = 0; i < static_cast<int>(m_lines.size()); ++i) {
        m_lines[static_cast<std::size_t>(i)]->setVisible(i < m_lineCount);
        m_lines[static_cast<std::size_t>(i)]->removeButton()->setEnabled(m_lineCount > 1);
    }
    m_addLine->setEnabled(m_lineCount < static_cast<int>(systems::kMostLines));
    const auto kind = static_cast<ProgressionKind>(m_progression->currentIndex());
    m_paroliWins->setEnabled(kind == ProgressionKind::Paroli);
    // The element type is spelled out because a line edit and combo boxes give no common type to
    // deduce.
    for (QWidget* input : std::initializer_list<QWidget*>{m_stakeList, m_onWin, m_onLoss})
        input->setEnabled(kind == ProgressionKind::StakeList);
}

// The method is public, so the limit is tested here too and not just through the disabled button;
// one line more would index past the end of m_lines.
void SystemEditor::addLine() {
    if (m_lineCount >= static_cast<int>(systems::kMostLines))
        return;
    // Position m_lineCount is the first hidden row. It may still hold a removed line, so it is
    // reset before it appears.
    m_lines[static_cast<std::size_t>(m_lineCount)]->show({});
    ++m_lineCount;
    enableInputs();
}

// With three lines and index 0, row 0 takes over row 1, row 1 takes over row 2, and row 2 is
// hidden with its old contents. The copying has to run upward, or a row would be overwritten
// before it was passed on. It uses shown(), since read() can come back without a line. The last
// remaining line cannot be removed.
void SystemEditor::removeLine(int index) {
    if (m_lineCount <= 1 || index < 0 || index >= m_lineCount)
        return;
    // The lines after it move up by one.
    for (int i = index; i + 1 < m_lineCount; ++i)
        m_lines[static_cast<std::size_t>(i)]->show(m_lines[static_cast<std::size_t>(i) + 1]->shown());
    --m_lineCount;
    enableInputs();
}

// Changes no member, so it can be called without taking the system. It stops at the first problem:
// the visible lines from the top, then the stake list, then the system as a whole. The result
// holds either a system or a sentence.
SystemEditor::Reading SystemEditor::read() const {
    systems::SystemDefinition system;
    system.name = m_name->text().trimmed().toStdString();
    for (int i = 0; i < m_lineCount; ++i) {
        BetLineInputs::Reading line = m_lines[static_cast<std::size_t>(i)]->read();
        if (!line.line)
            return {std::nullopt, line.problem};
        system.lines.push_back(std::move(*line.line));
    }
    systems::Progression& progression = system.progression;
    progression.kind = static_cast<ProgressionKind>(m_progression->currentIndex());
    // Settings of a progression that is not chosen stay at the definition's defaults. Leftover
    // text in the disabled stake list therefore neither causes a refusal here nor enters the
    // system.
    if (progression.kind == ProgressionKind::Paroli)
        progression.paroliWins = m_paroliWins->value();
    if (progression.kind == ProgressionKind::StakeList) {
        const std::string text = m_stakeList->text().toStdString();
        // Catches text that is not a list of whole numbers. An oversized number passes as the
        // limit plus one, and judging it is left to systemProblem() below.
        std::optional<std::vector<long long>> stakes = stakeListOf(text);
        if (!stakes)
            return {std::nullopt,
                    "Die Einsatzliste „" + text +
                        "“ besteht nicht nur aus ganzen Zahlen; sie wird geschrieben wie „1, 2, 4, "
                        "8“."};
        progression.stakes = std::move(*stakes);
        progression.onWin = static_cast<systems::ListStep>(m_onWin->currentIndex());
        progression.onLoss = static_cast<systems::ListStep>(m_onLoss->currentIndex());
    }
    systems::Limits& limits = system.limits;
    // Amounts go back to whole cents, so 10,50 € is stored as 1050.
    limits.unit = centsOf(*m_unit);
    limits.tableMinimum = centsOf(*m_tableMinimum);
    limits.tableMaximum = centsOf(*m_tableMaximum);
    limits.atMaximum = static_cast<systems::AtMaximum>(m_atMaximum->currentIndex());
    limits.capital = centsOf(*m_capital);
    limits.stopLoss = centsOf(*m_stopLoss);
    limits.takeProfit = centsOf(*m_takeProfit);
    system.zeroRule = static_cast<systems::ZeroRule>(m_zeroRule->currentIndex());
    // Runs last because it is given the complete definition, with lines, progression, limits and
    // zero rule filled in.
    if (std::string problem = systems::systemProblem(system); !problem.empty())
        return {std::nullopt, std::move(problem)};
    return {std::move(system), {}};
}

void SystemEditor::accept() {
    Reading reading = read();
    if (!reading.system) {
        m_messages.show(reading.problem, kEditorTitle, analysis::MessageButtons::Ok,
                        analysis::MessageIcon::Exclamation);
        return;
    }
    // Without a keeper the system is simply taken. A keeper that returns false ends the attempt
    // before m_system changes; no message is shown here, so telling the user why is up to the
    // keeper.
    if (m_keeper && !m_keeper(*reading.system))
        return;
    // Moved after the keeper has seen it, since the move may empty the source. The base class call
    // then closes the dialog; an unqualified accept() would call this method again.
    m_system = std::move(*reading.system);
    QDialog::accept();
}

} // namespace window
