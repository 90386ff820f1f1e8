#pragma once

// "System bearbeiten": a system of the tester in the player's terms: its
// name, its bet lines, its progression, the limits in euros and the zero
// rule. OK takes the system only when the tester can run it; otherwise the
// editor says why and keeps what was entered.

#include "analysis/platform.h"
#include "systems/system_definition.h"

#include <QDialog>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace window {

class BetLineInputs;

inline constexpr const char* kEditorTitle = " System bearbeiten ";

// The stake list "1, 2, 4, 8" as whole numbers (commas, semicolons or blanks
// between them); nothing when something else is among them. A number too
// large to hold counts as one more than the largest stake a list takes.
std::optional<std::vector<long long>> stakeListOf(std::string_view text);
// The stakes as the editor shows them: "1, 2, 4, 8".
std::string stakeListText(const std::vector<long long>& stakes);

// The inputs carry object names for the tests: "systemName", "addLine" and
// those of BetLineInputs; "progressionKind", "paroliWins", "stakeList",
// "onWin", "onLoss"; "unit", "tableMinimum", "tableMaximum", "atMaximum",
// "capital", "stopLoss", "takeProfit"; "zeroRule"; "okButton",
// "cancelButton".
class SystemEditor : public QDialog {
    Q_OBJECT
public:
    // Opens with a new system of one line (Nachsetzen on Rot/Schwarz, flat).
    explicit SystemEditor(analysis::MessageBoxService& messages, QWidget* parent = nullptr);
    ~SystemEditor() override;

    void showSystem(const systems::SystemDefinition& system);

    // The system the inputs describe, or the German sentence why they
    // describe none the tester can run.
    struct Reading {
        std::optional<systems::SystemDefinition> system;
        std::string problem;
    };
    Reading read() const;

    // The system taken by OK.
    const systems::SystemDefinition& system() const { return m_system; }
    // What OK does with a system the tester can run (it saves it); false
    // keeps the editor open with what was entered.
    using Keeper = std::function<bool(const systems::SystemDefinition&)>;
    void keepWith(Keeper keeper) { m_keeper = std::move(keeper); }

    int lineCount() const { return m_lineCount; }
    void addLine();
    void removeLine(int index);

    // OK: takes the system and keeps it, or shows why not and stays open.
    void accept() override;

private:
    void enableInputs();

    analysis::MessageBoxService& m_messages;
    Keeper m_keeper;
    systems::SystemDefinition m_system;
    QLineEdit* m_name;
    std::array<BetLineInputs*, systems::kMostLines> m_lines{};
    int m_lineCount = 0;
    QPushButton* m_addLine;
    QComboBox* m_progression;
    QSpinBox* m_paroliWins;
    QLineEdit* m_stakeList;
    QComboBox* m_onWin;
    QComboBox* m_onLoss;
    QDoubleSpinBox* m_unit;
    QDoubleSpinBox* m_tableMinimum;
    QDoubleSpinBox* m_tableMaximum;
    QComboBox* m_atMaximum;
    QDoubleSpinBox* m_capital;
    QDoubleSpinBox* m_stopLoss;
    QDoubleSpinBox* m_takeProfit;
    QComboBox* m_zeroRule;
};

} // namespace window
