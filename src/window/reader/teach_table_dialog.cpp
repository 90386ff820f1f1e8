/*
 * Leads the player through three pages that build on each other: the window chosen on the first is
 * handed to the second, and the profile marked there starts the teaching on the third. showPage()
 * is the one way between them and refuses a step whose input is not there yet; updateButtons()
 * greys out the same steps beforehand. Teaching runs only while the third page is in use, so
 * leaving that page, closing and destruction each stop it. Unsaved pictures hold the window open
 * until the player agrees to lose them.
 */
#include "teach_table_dialog.h"

#include "box_marking_page.h"
#include "screen_places.h"
#include "teaching_page.h"
#include "window_choice_page.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace window {

namespace {

// In the order in which the constructor adds the pages, since the page's index picks the title.
const char* const kPageTitles[] = {"1. Fenster wählen", "2. Zahlenfeld markieren", "3. Einlernen"};

} // namespace

TeachTableDialog* TeachTableDialog::open(analysis::FormModel& form, sources::WindowCapture& capture,
                                         const ProfileStore& store, analysis::MessageBoxService& messages,
                                         QWidget* parent) {
    const sources::CaptureAccess access = capture.access();
    if (!access.canRead) {
        messages.show(access.explanation, " Tisch einlernen ", analysis::MessageButtons::Ok,
                      analysis::MessageIcon::Exclamation);
        return nullptr;
    }
    // The explanation goes along even when reading is allowed, as a note for the first page.
    auto* dialog = new TeachTableDialog(form, capture, store, messages, access.explanation, parent);
    // The dialog deletes itself once closed, so a caller that keeps the pointer has to guard it,
    // for instance with a QPointer.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    return dialog;
}

TeachTableDialog::TeachTableDialog(analysis::FormModel& form, sources::WindowCapture& capture,
                                   const ProfileStore& store, analysis::MessageBoxService& messages,
                                   const std::string& accessNote, QWidget* parent)
    : QDialog(parent), m_messages(messages), m_pages(new QStackedWidget(this)),
      m_choice(new WindowChoicePage(capture, accessNote, this)), m_marking(new BoxMarkingPage(capture, this)),
      m_teaching(new TeachingPage(form, capture, store, messages, this)),
      m_back(new QPushButton(QStringLiteral("Zurück"), this)),
      m_next(new QPushButton(QStringLiteral("Weiter"), this)) {
    setWindowTitle(QStringLiteral("Tisch einlernen"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    auto* steps = new QLabel(this);
    steps->setObjectName(QStringLiteral("steps"));
    layout->addWidget(steps);
    m_pages->addWidget(m_choice);
    m_pages->addWidget(m_marking);
    m_pages->addWidget(m_teaching);
    layout->addWidget(m_pages, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* close = new QPushButton(QStringLiteral("Schließen"), this);
    for (QPushButton* button : {m_back, m_next, close}) {
        // Otherwise Enter in a text field of the dialog would press one of these buttons.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    resize(720, 620);

    connect(m_back, &QPushButton::clicked, this, [this] { showPage(page() - 1); });
    connect(m_next, &QPushButton::clicked, this, [this] { showPage(page() + 1); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    connect(m_choice, &WindowChoicePage::chosenWindowChanged, this, &TeachTableDialog::updateButtons);
    connect(m_marking, &BoxMarkingPage::boxChanged, this, &TeachTableDialog::updateButtons);
    connect(m_teaching, &TeachingPage::saved, this, &TeachTableDialog::saved);
    connect(m_pages, &QStackedWidget::currentChanged, this, [this, steps](int shown) {
        QStringList titles;
        for (int at = 0; at < 3; ++at) {
            const QString title = QString::fromUtf8(kPageTitles[at]);
            titles << (at == shown ? QStringLiteral("<b>%1</b>").arg(title) : title);
        }
        steps->setText(titles.join(QStringLiteral("  →  ")));
        updateButtons();
    });
    // The first page became current when it was added, before the connection above existed. Sent
    // by hand, the signal fills the titles and sets the buttons for page 0.
    emit m_pages->currentChanged(0);
}

int TeachTableDialog::page() const {
    return m_pages->currentIndex();
}

void TeachTableDialog::showPage(int shown) {
    if (shown < 0 || shown > 2)
        return;
    if (shown == 1) {
        if (!m_choice->chosenWindow())
            return;
        m_marking->setWindow(m_choice->chosenWindow());
    }
    if (shown == 2) {
        const std::optional<sources::TableProfile> profile = m_marking->markedProfile();
        if (!profile || !m_marking->windowShown())
            return;
        // The page is shown before teaching starts, and start() reads the field once at once, so
        // the box's place on the screen can be asked for right after it.
        m_pages->setCurrentIndex(shown);
        m_teaching->start(*profile, m_choice->chosenWindow());
        // A box this window lies over is not taught.
        keepOffBox(*this, m_teaching->reader().boxOnScreen());
        return;
    }
    // Has to come before the page changes, because page() tells which page is being left.
    if (page() == 2)
        m_teaching->stop();
    m_pages->setCurrentIndex(shown);
}

void TeachTableDialog::updateButtons() {
    m_back->setEnabled(page() > 0);
    m_next->setVisible(page() < 2);
    // The same conditions as in showPage(); a change to one belongs in the other too.
    m_next->setEnabled((page() == 0 && m_choice->chosenWindow()) ||
                       (page() == 1 && m_marking->markedProfile() && m_marking->windowShown()));
}

// Covers a dialog destroyed without being closed, as when its parent goes. The pages are child
// widgets, deleted only after this body, so m_teaching is still valid.
TeachTableDialog::~TeachTableDialog() {
    m_teaching->stop();
}

bool TeachTableDialog::mayClose() {
    if (!m_teaching->unsaved())
        return true;
    return m_messages.show("Die eingelernten Bilder sind noch nicht gespeichert und gehen verloren.\n"
                           "Trotzdem schließen?",
                           " Tisch einlernen ", analysis::MessageButtons::YesNo,
                           analysis::MessageIcon::Question) == analysis::MessageAnswer::Yes;
}

void TeachTableDialog::closeEvent(QCloseEvent* event) {
    if (!mayClose()) {
        event->ignore();
        return;
    }
    m_teaching->stop();
    // Accepted here without QDialog::closeEvent(), which would call reject() and so put the
    // question of mayClose() a second time.
    event->accept();
}

void TeachTableDialog::reject() {
    // Esc, as the title bar's close.
    if (!mayClose())
        return;
    m_teaching->stop();
    QDialog::reject();
}

} // namespace window
