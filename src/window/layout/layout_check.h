#pragma once

#include "layout_table.h"

#include <span>
#include <string>
#include <vector>

namespace window {

// What is wrong with a layout table, one line per problem, empty when
// nothing is: a name used twice; a parent that is not the form or a frame
// on the form earlier in the table; two controls that take focus with the
// same tab index; a model shown by two controls; and a bound control that
// sets a field its model owns (model_ownership.h), with the model's start
// value and whether the two agree. `start` is the form model as made.
std::vector<std::string> layoutProblems(std::span<const ControlSpec> table, const analysis::FormModel& start);

} // namespace window
