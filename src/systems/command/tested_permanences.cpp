#include "tested_permanences.h"

#include "files/path_text.h"

namespace systems {

void PermanenceSet::add(files::Permanence permanence) {
    m_permanences.push_back(std::move(permanence));
}

std::size_t PermanenceSet::spinCount() const {
    std::size_t spins = 0;
    for (const files::Permanence& permanence : m_permanences)
        spins += permanence.spins.size();
    return spins;
}

std::vector<TestedPermanence> PermanenceSet::tested() const {
    std::vector<TestedPermanence> tested;
    tested.reserve(m_permanences.size());
    for (const files::Permanence& permanence : m_permanences)
        tested.push_back({files::permanenceTitle(permanence.info), permanence.spins,
                          files::zeroPocketsOf(permanence.info.wheel)});
    return tested;
}

ReadPermanences permanencesFromFiles(const std::vector<std::filesystem::path>& paths, bool reverseUnstated) {
    ReadPermanences read;
    files::ImportChoices choices;
    choices.flipUnstatedOrder = reverseUnstated;
    for (const std::filesystem::path& path : paths) {
        files::ImportResult imported = files::importPermanenceFile(path, choices);
        if (imported.accepted())
            read.set.add(std::move(imported.permanence));
        else
            read.refusals.push_back(files::utf8TextOf(path.filename()) + ": " + imported.refusal);
    }
    return read;
}

namespace {

void load(const files::PermanenceLibrary& library, std::uint64_t id, ReadPermanences& read) {
    std::optional<files::Permanence> permanence = library.load(id);
    if (permanence)
        read.set.add(std::move(*permanence));
    else
        read.refusals.push_back(
            "Permanenz " + std::to_string(id) + ": " +
            (library.error().empty() ? std::string("Die Bibliothek kennt sie nicht.") : library.error()));
}

} // namespace

ReadPermanences permanencesFromLibrary(const files::PermanenceLibrary& library,
                                       const files::LibraryFilter& filter) {
    ReadPermanences read;
    for (const files::LibraryEntry& entry : library.list(filter))
        load(library, entry.id, read);
    return read;
}

ReadPermanences permanencesFromLibrary(const files::PermanenceLibrary& library,
                                       const std::vector<std::uint64_t>& ids) {
    ReadPermanences read;
    for (std::uint64_t id : ids)
        load(library, id, read);
    return read;
}

} // namespace systems
