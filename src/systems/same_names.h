#pragma once

// Systems tested together under one name: told apart in the tables by where
// each comes from, and said so under them, so that two columns of one name
// never stand side by side without a word.

#include "system_tables.h"

#include <span>
#include <string>
#include <vector>

namespace systems {

// Gives each system whose name another of `systems` shares its source
// after the name, "Martingale (kopie.zintu-system)", and returns the note
// that says so, one sentence per shared name, saying too when the systems
// of that name are the same system (and so have the same results); empty
// when every name is its own. `sources` names where each system comes from
// (its file), in the order of `systems`.
std::string tellApartSameNames(std::vector<TestedSystem>& systems, std::span<const std::string> sources);

// The systems' names as tellApartSameNames would make them.
std::vector<std::string> namesToldApart(std::span<const SystemDefinition> systems,
                                        std::span<const std::string> sources);

} // namespace systems
