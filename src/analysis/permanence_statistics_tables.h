#pragma once

// The tables of the window "Statistik der Permanenzen": the pockets of the
// wheel and the sides of the even chances over the permanences chosen.

#include "permanence_statistics.h"
#include "statistics_tables.h"

namespace analysis {

// One row per pocket: 0 and 00 first where a permanence's wheel has them,
// then 1 to 36: number ("00" sorts after 36), hits, share of all spins in
// percent, longest absence.
StatisticsTable pocketTable(const PermanenceStatistics& statistics);

// One row per side of the even chances (red, black, even, odd, manque,
// passe), then a row "Null" (0 and 00 together) where a wheel has zero:
// hits, share of all spins in percent, longest series (empty for zero).
StatisticsTable sideTable(const PermanenceStatistics& statistics);

// What the tables are about, written before them in the export: the
// permanences, their spins and their zeros, each a row of a name and a value.
StatisticsTable permanenceContext(const PermanenceStatistics& statistics);

} // namespace analysis
