#include "main_window.h"

#include "analysis/rotation_commands.h"
#include "analysis/spin_evaluation.h"
#include "button_enter_key.h"
#include "colour_mapping.h"
#include "control_binding.h"
#include "covered_controls.h"
#include "entry_key_filter.h"
#include "program_icon.h"
#include "sources/random_labels.h"
#include "start_up.h"
#include "widgets.h"
#include "window/commands/number_entry.h"
#include "window/commands/start_choices.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace window {

namespace {

// Controls whose state lives in the form model.
const std::pair<const char*, analysis::ControlModel analysis::FormModel::*> kBoundControls[] = {
    {"zahlin", &analysis::FormModel::zahlin},         {"txtanzahlrs", &analysis::FormModel::txtanzahlrs},
    {"lfnanzeige", &analysis::FormModel::lfnanzeige}, {"Textstep", &analysis::FormModel::Textstep},
    {"Label7", &analysis::FormModel::Label7},         {"Label8", &analysis::FormModel::Label8},
    {"Label19", &analysis::FormModel::Label19},       {"Label20", &analysis::FormModel::Label20},
    {"Label21", &analysis::FormModel::Label21},       {"Label22", &analysis::FormModel::Label22},
    {"Label29", &analysis::FormModel::Label29},       {"labzufall", &analysis::FormModel::labzufall},
    {"Labbetvo", &analysis::FormModel::Labbetvo},     {"Label13", &analysis::FormModel::Label13},
    {"Label10", &analysis::FormModel::Label10},       {"Label11", &analysis::FormModel::Label11},
    {"labanzahl", &analysis::FormModel::labanzahl},   {"Label14", &analysis::FormModel::Label14},
    {"Label15", &analysis::FormModel::Label15},       {"Framestart", &analysis::FormModel::Framestart},
    {"Framedatei", &analysis::FormModel::Framedatei}, {"okzahl", &analysis::FormModel::okzahl},
    {"okstep", &analysis::FormModel::okstep},
};

} // namespace

QString MainWindow::caption() {
    return QStringLiteral("Morvane      Zintu / V.2016.02  www.example.org");
}

QSize MainWindow::layoutSize() {
    return {px(kClientWidthTwips), px(kClientHeightTwips)};
}

MainWindow::MainWindow(WindowServices services, QWidget* parent)
    : QWidget(parent), m_services(services), m_form(analysis::Services{services.messages, services.random}),
      m_scrollArea(new LayoutScrollArea(layoutSize(), this)), m_builder(m_scrollArea->surface(), m_form),
      m_reader(m_form, services.capture),
      m_files(m_form, services.dialogs, services.date, services.reading, services.writer) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(caption());
    setWindowIcon(programIcon());
    resize(layoutSize());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scrollArea);

    // The window's colour also fills what a larger window shows beside the
    // layout.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, toQColor(kFormBack, QApplication::palette()));
    setPalette(palette);
    QWidget* surface = m_scrollArea->surface();
    surface->setAutoFillBackground(true);
    palette.setColor(QPalette::WindowText, toQColor(kFormFore, QApplication::palette()));
    surface->setPalette(palette);

    m_builder.build();
    bindModels();
    connectHandlers();
    Form_Load(m_form);

    // Covered controls take no keys at all: their filter is installed last,
    // so it sees each key before the one for Enter does.
    pressButtonsOnEnter(surface);
    new CoveredControls(surface);
}

MainWindow::~MainWindow() {
    // The widgets show models of the form: they go before the form does.
    qDeleteAll(findChildren<QObject*>(Qt::FindDirectChildrenOnly));
}

void MainWindow::showEvent(QShowEvent* event) {
    if (!m_fitted) {
        m_fitted = true;
        fitToScreen();
    }
    QWidget::showEvent(event);
}

void MainWindow::fitToScreen() {
    // The window manager's frame is known only once it has framed the window;
    // until then room is kept for a usual title bar and border.
    const QMargins usualFrame(4, 36, 4, 4);
    const QMargins known = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QMargins frame = known.isNull() ? usualFrame : known;
    const QRect available = screen()->availableGeometry();
    const QSize size = m_scrollArea->openingSize(available.size(), frame);
    if (size == this->size())
        return;
    resize(size);
    move(available.topLeft());
}

void MainWindow::bindModels() {
    for (const auto& [name, member] : kBoundControls)
        bindControl(m_form.*member, m_builder.control(QString::fromLatin1(name)));
    bindControl(m_form.Option1[0], m_builder.control(QStringLiteral("Option1(0)")));
    bindControl(m_form.Option1[1], m_builder.control(QStringLiteral("Option1(1)")));
    bindControl(m_form.Picture1, m_builder.control(QStringLiteral("Picture1")));
    bindControl(m_form.Picture2, m_builder.control(QStringLiteral("Picture2")));
    control<QLineEdit>("lfnanzeige")->setReadOnly(true);
}

void MainWindow::onClick(const char* name, std::function<void()> handler) {
    QObject* source = m_builder.control(QString::fromLatin1(name));
    if (auto* button = qobject_cast<QAbstractButton*>(source))
        connect(button, &QAbstractButton::clicked, this, handler);
    else if (auto* label = qobject_cast<ClickableLabel*>(source))
        connect(label, &ClickableLabel::clicked, this, handler);
}

void MainWindow::driveTimer(analysis::TimerModel& model, const char* name, std::function<void()> tick) {
    auto* timer = control<QTimer>(name);
    connect(timer, &QTimer::timeout, this, std::move(tick));
    model.addListener([&model, timer] {
        if (!model.running())
            timer->stop();
        else if (!timer->isActive() || timer->interval() != model.interval())
            timer->start(model.interval());
    });
}

void MainWindow::connectHandlers() {
    analysis::FormModel& f = m_form;
    onClick("okzahl", [&f] { analysis::okzahl_Click(f); });
    onClick("okanzahlrs", [&f] { analysis::okanzahlrs_Click(f); });
    onClick("okneuanfang", [&f] { analysis::okneuanfang_Click(f); });
    onClick("Label29", [&f] { analysis::Label29_Click(f); });
    onClick("okstartneu", [&f] { okstartneu_Click(f); });
    onClick("okstartende", [this] { okstartende_Click(m_form, m_services.exit); });
    onClick("okende", [this] { okende_Click(m_form, m_services.exit); });
    onClick("okinfo", [this] { okinfo_Click(m_form, m_services.info); });
    onClick("labzufall", [&f] { sources::labzufall_Click(f); });
    onClick("Labbetvo", [&f] { sources::Labbetvo_Click(f); });
    onClick("Labduplikat", [&f] { sources::Labduplikat_Click(f); });

    onClick("okbetvoyager", [this] { m_reader.okbetvoyager_Click(); });
    onClick("okstartfile", [this] { m_files.okstartfile_Click(); });
    onClick("okloadok", [this] { m_files.okloadok_Click(); });
    onClick("oklloadabbrechen", [this] { m_files.oklloadabbrechen_Click(); });
    onClick("okstep", [this] { m_files.okstep_Click(); });
    onClick("oksave", [this] { m_files.oksave_Click(); });
    driveTimer(f.Timer2, "Timer2", [this] { m_reader.Timer2_Timer(); });

    f.tabpleinin.setClickHandler([&f] { tabpleinin_Click(f); });
    installEntryKeyFilter(control<QLineEdit>("zahlin"), [&f] { zahlin_Click(f); });
}

} // namespace window
