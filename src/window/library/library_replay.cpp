#include "library_replay.h"

#include "files/permanence_reader.h"

namespace window {

MainWindowSpins spinsForMainWindow(const std::vector<std::uint8_t>& spins) {
    MainWindowSpins taken;
    for (std::size_t i = 0; i < spins.size(); ++i) {
        if (taken.spins.size() == files::kMaxFileSpins) {
            taken.leftOver = spins.size() - i;
            break;
        }
        if (spins[i] >= 1 && spins[i] <= 36)
            taken.spins.push_back(spins[i]);
        else
            ++taken.skippedZeros;
    }
    return taken;
}

std::string leftOutText(const MainWindowSpins& taken) {
    std::string text;
    if (taken.skippedZeros == 1)
        text = "1 Null wurde übersprungen, da das Hauptfenster nur die Zahlen 1 bis 36 auswertet.";
    else if (taken.skippedZeros > 1)
        text = std::to_string(taken.skippedZeros) +
               " Nullen wurden übersprungen, da das Hauptfenster nur die Zahlen 1 bis 36 auswertet.";
    if (taken.leftOver > 0) {
        if (!text.empty())
            text += '\n';
        text += "Das Hauptfenster nimmt höchstens " + std::to_string(files::kMaxFileSpins) + " Würfe: " +
                (taken.leftOver == 1 ? std::string("der letzte Wurf wurde")
                                     : "die letzten " + std::to_string(taken.leftOver) + " Würfe wurden") +
                " nicht geladen.";
    }
    return text;
}

} // namespace window
