/*
 * Looks at which pointer-to-member type a row's binding holds to tell which start values the form
 * model supplies, and to reach that model.
 */
#include "model_ownership.h"

namespace window {

ModelOwned modelOwned(const ControlSpec& spec) {
    const bool control = std::holds_alternative<analysis::ControlModel analysis::FormModel::*>(spec.model);
    const bool picture = std::holds_alternative<analysis::PictureModel analysis::FormModel::*>(spec.model);
    if (!control && !picture)
        return {};
    // A bound button or picture is not among these kinds, so its caption and background still come
    // from the table.
    const bool showsCaption = spec.kind == Kind::TextBox || spec.kind == Kind::Label ||
                              spec.kind == Kind::Frame || spec.kind == Kind::Option;
    return {.caption = showsCaption, .back = showsCaption, .flags = kHidden | kDisabled | kSelected};
}

const analysis::ControlModel* controlModelOf(const ControlSpec& spec, const analysis::FormModel& form) {
    // The inner star reads the pointer to member out of the variant; `.*` then applies it to
    // `form`, so the result points into `form`.
    if (const auto* control = std::get_if<analysis::ControlModel analysis::FormModel::*>(&spec.model))
        return &(form.**control);
    if (const auto* picture = std::get_if<analysis::PictureModel analysis::FormModel::*>(&spec.model))
        return &(form.**picture);
    return nullptr;
}

} // namespace window
