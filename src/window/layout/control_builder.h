#pragma once

#include "layout_table.h"
#include "twips.h"
#include "view_updates.h"

#include <QHash>
#include <QString>
#include <QWidget>

namespace analysis {
class FormModel;
}

namespace window {

// Builds every control of the layout table on the form, with its name as
// objectName, and gives it place, caption, colours, font, tooltip, initial
// state, stacking and tab order; of a control bound to a control model, the
// fields its model owns (model_ownership.h) are left to the binding. Grids and picture boxes are built over
// the form model's grid and picture models; grids follow theirs through `updates`.
class ControlBuilder {
public:
    ControlBuilder(QWidget* form, analysis::FormModel& model, ViewUpdates& updates);

    void build();

    // The built control of that name; nullptr when there is none.
    QObject* control(const QString& name) const { return m_controls.value(name); }
    // The built control that shows the model.
    QObject* controlShowing(const ModelBinding& model) const;
    // The built control of a row of the layout table.
    QObject* control(const ControlSpec& spec) const { return control(QString::fromLatin1(spec.name)); }

private:
    QObject* create(const ControlSpec& spec, QWidget* parent);
    void style(const ControlSpec& spec, analysis::Colour back, QWidget* widget);
    void stack();
    void orderTabs();

    QWidget* m_form;
    analysis::FormModel& m_model;
    ViewUpdates& m_updates;
    QHash<QString, QObject*> m_controls;
};

} // namespace window
