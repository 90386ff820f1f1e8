/*
 * Builds the window's controls from the layout table. build() has create() make each control,
 * which calls style() for font and colours, and stores the result by name in m_controls. stack()
 * and orderTabs() run last, since they look controls up there and need them all to exist. State
 * owned by a control's model is passed over on the way.
 */
#include "control_builder.h"

#include "analysis/form_model.h"
#include "colour_mapping.h"
#include "grid_widget.h"
#include "model_ownership.h"
#include "widgets.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>
#include <ranges>
#include <vector>

namespace window {

namespace {

bool isSurface(Kind kind) {
    return kind == Kind::Label || kind == Kind::Shape || kind == Kind::Line;
}

QFont fontFor(const FontSpec& spec) {
    QFont font(QString::fromLatin1(spec.face));
    font.setPointSizeF(spec.pointSize);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    return font;
}

// The model of that kind a control of the table shows.
template <typename Model> Model& boundModel(analysis::FormModel& form, const ControlSpec& spec) {
    // spec.model holds a pointer to a member of the form model; std::get throws if that member is
    // of another model type than the control needs.
    return form.*std::get<Model analysis::FormModel::*>(spec.model);
}

} // namespace

ControlBuilder::ControlBuilder(QWidget* form, analysis::FormModel& model, ViewUpdates& updates)
    : m_form(form), m_model(model), m_updates(updates) {}

// Searches the table in order, so the first row with this model decides; without such a row the
// result is nullptr.
QObject* ControlBuilder::controlShowing(const ModelBinding& model) const {
    for (const ControlSpec& spec : layoutTable()) {
        if (spec.model == model)
            return control(spec);
    }
    return nullptr;
}

void ControlBuilder::build() {
    const auto table = layoutTable();
    // Parents first; among siblings the control further back is made first, so
    // that the one in front ends up on top.
    for (bool children : {false, true}) {
        for (const ControlSpec& spec : std::views::reverse(table)) {
            const bool onForm = QLatin1String(spec.parent) == QLatin1String(control::form);
            // Equal values mean the row belongs to the other pass: while children is false only
            // controls on the form are made, while it is true only those inside another control.
            if (onForm == children)
                continue;
            // The parent is found by name, so it must have been made already. A parent that is
            // itself inside a frame has to stand further down the table than its children, as the
            // table is walked backwards.
            QWidget* parent = onForm ? m_form : qobject_cast<QWidget*>(control(QLatin1String(spec.parent)));
            QObject* control = create(spec, parent);
            control->setObjectName(QString::fromLatin1(spec.name));
            m_controls.insert(control->objectName(), control);
        }
    }
    stack();
    orderTabs();
}

QObject* ControlBuilder::create(const ControlSpec& spec, QWidget* parent) {
    // What the model of a bound control owns is left to the binding.
    const ModelOwned owned = modelOwned(spec);
    const QString caption = spec.caption && !owned.caption ? QString::fromUtf8(spec.caption) : QString();
    const int* g = spec.geometry;
    QWidget* widget = nullptr;
    switch (spec.kind) {
    case Kind::Timer: {
        // The form owns timers and file dialogs whatever parent the row names. They return at
        // once, because the steps after the switch need a widget.
        auto* timer = new QTimer(m_form);
        return timer;
    }
    case Kind::FileDialog:
        // A plain object gives the dialog a name and an entry in m_controls, with nothing to show.
        return new QObject(m_form);
    case Kind::Line: {
        const analysis::Colour colour = spec.fore;
        // A line's four numbers are its two end points, not a rectangle. Lines and shapes get
        // place and colour in the constructor and skip the shared steps below.
        auto* line = new DrawingWidget(QPoint(px(g[0]), px(g[1])), QPoint(px(g[2]), px(g[3])),
                                       toQColor(colour, QApplication::palette()), spec.lineWidth, parent);
        line->setVisible(!(spec.flags & kHidden));
        return line;
    }
    case Kind::Shape: {
        auto* shape = new DrawingWidget(pixelRect(g[0], g[1], g[2], g[3]),
                                        toQColor(spec.fore, QApplication::palette()), parent);
        shape->setVisible(!(spec.flags & kHidden));
        return shape;
    }
    case Kind::Button:
        widget = new QPushButton(caption, parent);
        break;
    case Kind::TextBox: {
        auto* edit = new QLineEdit(caption, parent);
        if (spec.flags & kCentred)
            edit->setAlignment(Qt::AlignCenter);
        edit->setReadOnly(spec.flags & kReadOnly);
        widget = edit;
        break;
    }
    case Kind::Label: {
        auto* label = new ClickableLabel(caption, parent);
        // By default a label guesses whether its text is rich text; this shows a caption with tags
        // in it as it is written.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment((spec.flags & kCentred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
        if (spec.flags & kBorder) {
            label->setFrameShape(QFrame::Box);
            label->setFrameShadow(QFrame::Plain);
            label->setLineWidth(1);
        }
        widget = label;
        break;
    }
    case Kind::Frame:
        widget = new FrameWidget(caption, parent);
        break;
    case Kind::Option: {
        auto* option = new QRadioButton(caption, parent);
        // A selection owned by the model is not set from the table.
        if (!(owned.flags & kSelected))
            option->setChecked(spec.flags & kSelected);
        widget = option;
        break;
    }
    case Kind::Grid:
        // Grids and pictures need their model at construction, unlike the other kinds, which are
        // made without one.
        widget = new GridWidget(boundModel<analysis::GridModel>(m_model, spec), m_updates, parent);
        break;
    case Kind::Picture:
        widget = new PictureWidget(boundModel<analysis::PictureModel>(m_model, spec), parent);
        break;
    }
    widget->setGeometry(pixelRect(g[0], g[1], g[2], g[3]));
    // For a background owned by the model, kDefault makes style() use the fallback colour of the
    // kind instead of the table's value.
    style(spec, owned.back ? kDefault : spec.back, widget);
    if (spec.tooltip)
        widget->setToolTip(QString::fromUtf8(spec.tooltip));
    if (!(owned.flags & kDisabled))
        widget->setEnabled(!(spec.flags & kDisabled));
    // Under a parent that is not shown yet this only records the state; the control then appears
    // together with its parent.
    if (!(owned.flags & kHidden))
        widget->setVisible(!(spec.flags & kHidden));
    return widget;
}

void ControlBuilder::style(const ControlSpec& spec, analysis::Colour back, QWidget* widget) {
    const QPalette system = QApplication::palette();
    // Starting from the widget's own palette keeps the roles that are not set below.
    QPalette palette = widget->palette();
    widget->setFont(fontFor(spec.font));

    auto colourOr = [&](analysis::Colour colour, analysis::Colour fallback) {
        return toQColor(colour == kDefault ? fallback : colour, system);
    };

    switch (spec.kind) {
    case Kind::Button:
        // Only a graphical button takes a background from the table; any other keeps the look of
        // the style.
        if (spec.flags & kGraphical)
            palette.setColor(QPalette::Button, colourOr(back, kSystemButtonFace));
        break;
    case Kind::TextBox:
        palette.setColor(QPalette::Base, colourOr(back, kSystemWindow));
        palette.setColor(QPalette::Text, colourOr(spec.fore, kSystemWindowText));
        break;
    case Kind::Label:
    case Kind::Frame:
    case Kind::Option:
        // An option button is a button to Qt, painted in the button face and
        // button text; here it shows the colours of a label.
        widget->setBackgroundRole(QPalette::Window);
        widget->setForegroundRole(QPalette::WindowText);
        // Without this, Qt lets the parent show through a label and the background colour is not
        // painted.
        widget->setAutoFillBackground(true);
        palette.setColor(QPalette::Window, colourOr(back, kSystemButtonFace));
        // The default text colour comes straight from the palette, as toQColor() has no case that
        // yields ButtonText.
        palette.setColor(QPalette::WindowText, spec.fore == kDefault ? system.color(QPalette::ButtonText)
                                                                     : toQColor(spec.fore, system));
        break;
    case Kind::Grid: {
        palette.setColor(QPalette::Base, toQColor(kFormBack, system)); // area outside the cells
        palette.setColor(QPalette::Text, colourOr(spec.fore, kSystemWindowText));
        palette.setColor(QPalette::Highlight, toQColor(kSystemHighlight, system));
        palette.setColor(QPalette::HighlightedText, toQColor(kSystemHighlightText, system));
        // Grid lines have no palette role, so their colour goes in through a style sheet, written
        // as name() gives it: red 0, green 128, blue 255 becomes #0080ff.
        const QColor lines = colourOr(spec.gridLines, kFormBack);
        widget->setStyleSheet(QStringLiteral("QTableView { gridline-color: %1; }").arg(lines.name()));
        break;
    }
    default:
        break;
    }
    widget->setPalette(palette);
}

void ControlBuilder::stack() {
    // Labels, shapes and lines are painted on the window surface: they lie
    // behind every other control, in their own front-to-back order.
    for (const ControlSpec& spec : layoutTable()) {
        if (!isSurface(spec.kind))
            continue;
        // lower() puts a widget beneath all its siblings, so the last row handled ends up furthest
        // back. For rows A, B, C, B goes below A and then C below B, which keeps the table's
        // front-to-back order.
        if (auto* widget = qobject_cast<QWidget*>(m_controls.value(spec.name)))
            widget->lower();
    }
}

void ControlBuilder::orderTabs() {
    std::vector<const ControlSpec*> focusable;
    for (const ControlSpec& spec : layoutTable()) {
        // A control with a negative tab index stays out of the chain and keeps the focus policy it
        // was made with.
        if (takesFocus(spec.kind) && spec.tabIndex >= 0)
            focusable.push_back(&spec);
    }
    // The sort is not stable, so controls that share a tab index come in no fixed order.
    std::ranges::sort(focusable, {}, &ControlSpec::tabIndex);
    QWidget* previous = nullptr;
    for (const ControlSpec* spec : focusable) {
        auto* widget = qobject_cast<QWidget*>(m_controls.value(spec->name));
        // Some styles give buttons no tab focus, so the policy is set here for each control in the
        // chain. CoveredControls reads these policies when it is constructed, so it has to be
        // created after build().
        widget->setFocusPolicy(Qt::StrongFocus);
        // The chain is linked pair by pair in sorted order: for 1, 2, 3 first 1 to 2, then 2 to 3.
        // The first control has nothing before it to link.
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

} // namespace window
