/*
 * Lets the user pick one of four sources of permanences with radio buttons and turns the pick into
 * a set when read() is called. Files differ in timing: chooseFiles() reads them as soon as the
 * dialog closes and keeps the result in m_chosenFiles, while the main window's spins and the
 * library are fetched inside read(). chooseLibrarySelection() stores a folder and ids that read()
 * later hands to readLibrary(), which also serves the filter fields. A source that yields nothing
 * comes back as an empty set with a German sentence.
 */
#include "permanence_choice.h"

#include "files/library/permanence_library.h"
#include "window/library/library_window.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QVBoxLayout>

namespace window {

namespace {

// Groups the number the German way, so 1234 becomes "1.234". The singular is taken for exactly 1,
// and 0 gets the plural: "0 Permanenzen". The nouns are decoded as UTF-8 because "Würfe" is among
// them.
QString counted(std::size_t count, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(QLocale(QLocale::German).toString(static_cast<qulonglong>(count)),
                                       QString::fromUtf8(count == 1 ? one : many));
}

QRadioButton* makeOption(const char* name, const QString& caption, QWidget* parent) {
    auto* option = new QRadioButton(caption, parent);
    option->setObjectName(QString::fromLatin1(name));
    return option;
}

} // namespace

QString permanenceCount(std::size_t permanences, std::size_t spins) {
    return QStringLiteral("%1, %2").arg(counted(permanences, "Permanenz", "Permanenzen"),
                                        counted(spins, "Wurf", "Würfe"));
}

QString librarySelectionText(std::size_t count) {
    return QStringLiteral("Auswahl der Bibliothek (%1)").arg(counted(count, "Permanenz", "Permanenzen"));
}

// The message and dialog services are held by reference and must outlive the widget. The two
// callbacks are called later without a test for an empty function, so both must be set.
PermanenceChoice::PermanenceChoice(PermanenceChoiceServices services, QWidget* parent)
    : QGroupBox(QStringLiteral("Permanenzen"), parent), m_services(std::move(services)) {
    setObjectName(QStringLiteral("permanenceChoice"));
    m_mainWindow = makeOption("mainWindowSource", QString::fromUtf8(kMainWindowPermanence), this);
    m_mainWindow->setToolTip(QStringLiteral("Die Würfe, die das Hauptfenster bis jetzt ausgewertet hat."));
    m_files = makeOption("filesSource", QStringLiteral("Dateien …"), this);
    m_files->setToolTip(QStringLiteral("Permanenzen aus Dateien, in jedem Format, das die Bibliothek "
                                       "importiert; jede Datei ist eine Permanenz."));
    m_filesSummary = new QLabel(QStringLiteral("keine gewählt"), this);
    m_filesSummary->setObjectName(QStringLiteral("filesSummary"));
    m_library = makeOption("librarySource", QStringLiteral("Bibliothek"), this);
    m_library->setToolTip(QStringLiteral("Die Permanenzen der Bibliothek, die zu Casino, Tisch und Datum "
                                         "passen (ein leeres Feld passt zu allen)."));
    m_selectionOption = makeOption("selectionSource", librarySelectionText(0), this);
    m_selectionOption->hide();
    // The group is exclusive by default, so checking one option unchecks the others. read()
    // depends on this: it tests three options and takes the fourth for granted.
    auto* options = new QButtonGroup(this);
    for (QRadioButton* option : {m_mainWindow, m_files, m_library, m_selectionOption})
        options->addButton(option);
    m_mainWindow->setChecked(true);

    m_casino = new QLineEdit(this);
    m_casino->setObjectName(QStringLiteral("casinoFilter"));
    m_casino->setPlaceholderText(QStringLiteral("beliebig"));
    m_table = new QLineEdit(this);
    m_table->setObjectName(QStringLiteral("tableFilter"));
    m_table->setPlaceholderText(QStringLiteral("beliebig"));
    m_from = makeFilterDateField(this);
    m_from->setObjectName(QStringLiteral("fromFilter"));
    m_to = makeFilterDateField(this);
    m_to->setObjectName(QStringLiteral("toFilter"));
    // A filter field filled in chooses the library.
    const auto chooseLibrary = [this] { m_library->setChecked(true); };
    // Connected after the fields are set up, so their starting values do not move the choice away
    // from the main window. textEdited reports typing but not setText(), so filling a text filter
    // from code leaves the choice alone.
    connect(m_casino, &QLineEdit::textEdited, this, chooseLibrary);
    connect(m_table, &QLineEdit::textEdited, this, chooseLibrary);
    connect(m_from, &QDateEdit::userDateChanged, this, chooseLibrary);
    connect(m_to, &QDateEdit::userDateChanged, this, chooseLibrary);

    auto* filters = new QGridLayout;
    filters->setContentsMargins(24, 0, 0, 0);
    const std::pair<QString, QWidget*> fields[] = {{QStringLiteral("Casino:"), m_casino},
                                                   {QStringLiteral("Tisch:"), m_table},
                                                   {QStringLiteral("Datum von:"), m_from},
                                                   {QStringLiteral("bis:"), m_to}};
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(fields[i].first, this);
        label->setBuddy(fields[i].second);
        // Two pairs of label and field per row: i = 0 goes to row 0, columns 0 and 1; i = 3 goes
        // to row 1, columns 2 and 3.
        filters->addWidget(label, i / 2, (i % 2) * 2);
        filters->addWidget(fields[i].second, i / 2, (i % 2) * 2 + 1);
    }
    auto* filesRow = new QHBoxLayout;
    filesRow->addWidget(m_files);
    filesRow->addWidget(m_filesSummary, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_mainWindow);
    layout->addLayout(filesRow);
    layout->addWidget(m_library);
    layout->addLayout(filters);
    layout->addWidget(m_selectionOption);
    layout->addStretch();

    // "Dateien …" opens the dialog each time it is clicked.
    connect(m_files, &QRadioButton::pressed, this, [this] {
        // pressed comes before the button changes its state and clicked after it, so the earlier
        // option is still checked here. When "Dateien …" was already chosen, m_files itself is
        // recorded.
        for (QRadioButton* option : {m_mainWindow, m_files, m_library, m_selectionOption}) {
            if (option->isChecked())
                m_before = option;
        }
    });
    connect(m_files, &QRadioButton::clicked, this, &PermanenceChoice::chooseFiles);
}

// Puts the whole batch into one message, one refusal per line; an empty list shows nothing, so
// callers need no test.
void PermanenceChoice::tellRefusals(const std::vector<std::string>& refusals, const char* what) const {
    if (refusals.empty())
        return;
    std::string text = std::string(what) + ":";
    for (const std::string& refusal : refusals)
        text += "\n" + refusal;
    m_services.messages.show(text, kSystemTestTitle, analysis::MessageButtons::Ok,
                             analysis::MessageIcon::Exclamation);
}

// Replaces the earlier file set rather than adding to it. When the new files yield no permanence,
// the set is empty, the summary returns to "keine gewählt" and read() reports that no file is
// chosen.
void PermanenceChoice::chooseFiles() {
    const std::vector<files::DialogChoice> chosen =
        m_services.dialogs.showSeveral(kPermanenceFilesTitle, kImportFilter);
    // The click has already checked "Dateien …" by now. If m_before is null or m_files itself,
    // there is no other option to go back to.
    if (chosen.empty()) {
        // Nothing chosen now: the files chosen before stay, or the option
        // chosen before.
        if (m_chosenFiles.empty() && m_before && m_before != m_files)
            m_before->setChecked(true);
        return;
    }
    std::vector<std::filesystem::path> paths;
    for (const files::DialogChoice& file : chosen)
        paths.push_back(file.path);
    systems::ReadPermanences read = systems::permanencesFromFiles(paths, false);
    m_chosenFiles = std::move(read.set);
    m_files->setChecked(true);
    m_filesSummary->setText(m_chosenFiles.empty() ? QStringLiteral("keine gewählt")
                                                  : permanenceCount(m_chosenFiles.permanences().size(),
                                                                    m_chosenFiles.spinCount()));
    tellRefusals(read.refusals, "Diese Dateien konnten nicht gelesen werden");
}

void PermanenceChoice::chooseLibrarySelection(const std::filesystem::path& folder,
                                              std::vector<std::uint64_t> ids) {
    m_selectionFolder = folder;
    // The size is taken before ids is moved away below; afterwards it could not be relied on.
    m_selectionOption->setText(librarySelectionText(ids.size()));
    m_selectionOption->show();
    m_selectionOption->setChecked(true);
    m_selectionIds = std::move(ids);
}

// With `ids` the entries are picked by id and the filter fields are ignored; std::nullopt lets the
// fields decide. An empty list still counts as a list and does not fall back to the filters.
PermanenceChoice::Chosen
PermanenceChoice::readLibrary(const std::filesystem::path& folder,
                              const std::optional<std::vector<std::uint64_t>>& ids) const {
    const files::PermanenceLibrary library(folder);
    if (!library.error().empty())
        return {{}, "Die Bibliothek kann nicht benutzt werden: " + library.error()};
    systems::ReadPermanences read =
        ids ? systems::permanencesFromLibrary(library, *ids)
            : systems::permanencesFromLibrary(
                  library, files::LibraryFilter{.casino = m_casino->text().trimmed().toStdString(),
                                                .table = m_table->text().trimmed().toStdString(),
                                                .fromDate = filterDate(*m_from),
                                                .toDate = filterDate(*m_to)});
    // Told before the test for an empty set, so a partly readable choice gives both a message and
    // a usable set.
    tellRefusals(read.refusals, "Diese Permanenzen der Bibliothek konnten nicht gelesen werden");
    if (read.set.empty())
        return {{},
                ids ? "Keine der gewählten Permanenzen der Bibliothek konnte gelesen werden."
                    : "Die Bibliothek hat keine Permanenz, die zu Casino, Tisch und Datum passt."};
    return {std::move(read.set), {}};
}

PermanenceChoice::Chosen PermanenceChoice::read() const {
    if (m_mainWindow->isChecked()) {
        files::Permanence permanence;
        permanence.info.sourceFile = kMainWindowPermanence;
        permanence.spins = m_services.mainWindowSpins();
        if (permanence.spins.empty())
            return {{}, "Das Hauptfenster hat noch keinen Wurf ausgewertet."};
        Chosen chosen;
        chosen.set.add(std::move(permanence));
        return chosen;
    }
    if (m_files->isChecked()) {
        if (m_chosenFiles.empty())
            return {{}, "Es ist noch keine Datei gewählt: bitte „Dateien …“ anklicken."};
        // Returns a copy, so the same files can be read again without the dialog.
        return {m_chosenFiles, {}};
    }
    if (m_library->isChecked()) {
        const std::optional<std::filesystem::path> folder = m_services.libraryFolder();
        if (!folder)
            return {{}, "Für die Bibliothek ist kein Ordner bekannt."};
        return readLibrary(*folder, std::nullopt);
    }
    // What remains is the library window's selection. It uses the folder stored with its ids,
    // which need not be the one libraryFolder() names now.
    return readLibrary(m_selectionFolder, m_selectionIds);
}

} // namespace window
