/*
 * Checks a layout table row by row and gathers a readable line for each rule that a row breaks.
 * layoutProblems drives the checks, and the helpers append to the one vector it returns, so the
 * lines come in table order. A clash between two rows is looked for only among the rows above,
 * which reports the pair once, at the later row. Fields owned by a model are compared with the
 * form model passed in; those lines appear even where both sides agree.
 */
#include "layout_check.h"

#include "analysis/form_members.h"
#include "model_ownership.h"

#include <cstdio>
#include <cstring>

namespace window {

namespace {

// Compares the text, since equal names may lie at different addresses. Neither side may be null.
bool sameName(const char* a, const char* b) {
    return std::strcmp(a, b) == 0;
}

// "okinfo (row 1)": rows count from 1, as in the table's file.
std::string rowName(std::span<const ControlSpec> table, std::size_t index) {
    return std::string(table[index].name) + " (row " + std::to_string(index + 1) + ")";
}

// Looks through the control, picture and grid members in turn. A binding equals another only if
// both hold the same kind of member pointer and the same member, so a grid cannot be taken for a
// picture. A model in none of the lists gets a general wording, so that the message still reads as
// a sentence.
std::string modelName(const ModelBinding& model) {
    for (const auto& member : analysis::kControlMembers) {
        if (model == ModelBinding(member.member))
            return std::string("FormModel::") + member.name;
    }
    for (const auto& member : analysis::kPictureMembers) {
        if (model == ModelBinding(member.member))
            return std::string("FormModel::") + member.name;
    }
    for (const auto& member : analysis::kGridMembers) {
        if (model == ModelBinding(member.member))
            return std::string("FormModel::") + member.name;
    }
    return "its model";
}

std::string quoted(const std::string& text) {
    return '"' + text + '"';
}

// Writes eight digits, as the layout table does, so 0x0080FF80 can be searched for as printed. The
// ten characters and the closing zero fit into the 16 of the buffer.
std::string hex(analysis::Colour colour) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(colour));
    return text;
}

std::string yesNo(bool value) {
    return value ? "true" : "false";
}

// The index of the row of that name before `before`, or `before` when none.
std::size_t earlierRow(std::span<const ControlSpec> table, const char* name, std::size_t before) {
    // The first match wins: if rows 2, 5 and 9 share a name, both 5 and 9 are reported against row
    // 2.
    for (std::size_t i = 0; i < before; ++i) {
        if (sameName(table[i].name, name))
            return i;
    }
    return before;
}

// Adds at most one line per row. The form itself is accepted at once; any other parent must be
// found above the row and then be a frame that sits directly on the form.
void checkParent(std::span<const ControlSpec> table, std::size_t index, std::vector<std::string>& problems) {
    const char* parent = table[index].parent;
    if (sameName(parent, control::form))
        return;
    const std::string parentText(parent);
    const std::size_t at = earlierRow(table, parent, index);
    // Nothing was found above, so the rows below are searched just to choose the message: absent,
    // or too late in the table. Both searches skip the row itself, so a row that names itself as
    // parent is told that the parent is not in the table, unless another row has that name.
    if (at == index) {
        std::size_t later = index + 1;
        while (later < table.size() && !sameName(table[later].name, parent))
            ++later;
        if (later == table.size())
            problems.push_back(rowName(table, index) + ": parent " + parentText + " is not in the table");
        else
            problems.push_back(rowName(table, index) + ": parent " + parentText + " comes after it, in row " +
                               std::to_string(later + 1));
        // Without this return the test below would judge the row itself, because at equals index
        // here.
        return;
    }
    // A frame inside another frame is refused as a parent, which limits nesting to the form, a
    // frame and its controls.
    if (table[at].kind != Kind::Frame || !sameName(table[at].parent, control::form))
        problems.push_back(rowName(table, index) + ": parent " + parentText + " is not a frame on the form");
}

// A field of a bound row that its model owns: what the table says against
// what the model starts with.
void reportOwned(const std::string& row, const std::string& model, const char* field,
                 const std::string& table, const std::string& start, std::vector<std::string>& problems) {
    // Agreement is decided on the finished texts, so both values must come from the same
    // formatter, such as hex for both. A table value that agrees is reported too, because it has
    // no effect of its own.
    problems.push_back(row + ": " + field + " = " + table + " is set by " + model + ", which starts with " +
                       start + (table == start ? " (agrees)" : " (differs)"));
}

void checkOwnedFields(std::span<const ControlSpec> table, std::size_t index, const analysis::FormModel& start,
                      std::vector<std::string>& problems) {
    const ControlSpec& spec = table[index];
    const analysis::ControlModel* model = controlModelOf(spec, start);
    // Without a control model there is no start value to compare with, so the row adds no line.
    if (!model)
        return;
    const ModelOwned owned = modelOwned(spec);
    const std::string row = rowName(table, index);
    const std::string name = modelName(spec.model);
    // A null caption means the table sets none. An empty string is a caption that was set, and it
    // is reported as "".
    if (owned.caption && spec.caption)
        reportOwned(row, name, "caption", quoted(spec.caption), quoted(model->text()), problems);
    // kDefault stands for no colour given, so it is not held against the model.
    if (owned.back && spec.back != kDefault)
        reportOwned(row, name, "back", hex(spec.back), hex(model->background()), problems);
    // The first two flags name the off state while the model answers for the on state, hence the
    // negation: hidden agrees with a model whose visible() is false.
    const struct {
        unsigned flag;
        const char* field;
        bool modelValue;
    } flags[] = {
        {kHidden, "hidden", !model->visible()},
        {kDisabled, "disabled", !model->enabled()},
        {kSelected, "selected", model->checked()},
    };
    for (const auto& flag : flags) {
        // Only a flag that is set is reported, as a clear bit does not show whether the row meant
        // anything by it. The table's side is therefore true here: a hidden control whose model
        // starts visible gives "hidden = true", "starts with false" and "(differs)".
        if ((owned.flags & flag.flag) && (spec.flags & flag.flag))
            reportOwned(row, name, flag.field, yesNo(true), yesNo(flag.modelValue), problems);
    }
}

} // namespace

// The table is only read, and no check stops the others, so one row can add several lines. For n
// rows the comparisons grow with n squared, which suits a table of this size.
std::vector<std::string> layoutProblems(std::span<const ControlSpec> table,
                                        const analysis::FormModel& start) {
    std::vector<std::string> problems;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const ControlSpec& spec = table[i];
        const std::size_t sameNamed = earlierRow(table, spec.name, i);
        // earlierRow answers with i itself when the name is new.
        if (sameNamed != i)
            problems.push_back(rowName(table, i) + ": the name is taken by row " +
                               std::to_string(sameNamed + 1));
        checkParent(table, i, problems);
        // Kinds that take no focus, and negative indexes, stay out of the comparison, so they may
        // repeat a number.
        if (takesFocus(spec.kind) && spec.tabIndex >= 0) {
            for (std::size_t j = 0; j < i; ++j) {
                // Lists each earlier clash, not just the first: three controls with the same index
                // give one line for the second and two for the third. The earlier index needs no
                // test for being negative, since it must equal one that is not.
                if (takesFocus(table[j].kind) && table[j].tabIndex == spec.tabIndex)
                    problems.push_back(rowName(table, i) + ": tab index " + std::to_string(spec.tabIndex) +
                                       " is taken by " + rowName(table, j));
            }
        }
        // Two unbound rows hold equal bindings, so without this test every pair of them would be
        // reported as sharing a model.
        if (!std::holds_alternative<std::monostate>(spec.model)) {
            for (std::size_t j = 0; j < i; ++j) {
                if (table[j].model == spec.model)
                    problems.push_back(rowName(table, i) + ": " + modelName(spec.model) + " is shown by " +
                                       rowName(table, j) + " already");
            }
        }
        checkOwnedFields(table, i, start, problems);
    }
    return problems;
}

} // namespace window
