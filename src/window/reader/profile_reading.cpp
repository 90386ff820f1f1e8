#include "profile_reading.h"

#include "analysis/form_model.h"
#include "analysis/messages.h"
#include "answer_conflict.h"
#include "number_question_window.h"
#include "screen_places.h"

#include <QMessageBox>
#include <QTimer>

namespace window {

namespace {

constexpr int kTickInterval = 100;
// Ticks the table must go unread before the notice says why: a menu or a
// tooltip over the field for a moment is not worth a window.
constexpr int kTicksBeforeNotice = 5;
constexpr const char* kReaderTitle = " Tisch lesen ";

} // namespace

ProfileReading::ProfileReading(analysis::FormModel& form, sources::WindowCapture& capture,
                               const ProfileStore& store, sources::ReadPictureKeeper& keeper,
                               analysis::MessageBoxService& messages, BatchRunner runBatch, QWidget* window)
    : m_form(form), m_capture(capture), m_store(store), m_messages(messages), m_runBatch(std::move(runBatch)),
      m_window(window), m_reader(form, capture, keeper), m_timer(new QTimer(this)) {
    connect(m_timer, &QTimer::timeout, this, &ProfileReading::tick);
    m_reader.onCommitted = [this](int, float, const std::string&) { emit committed(); };
}

ProfileReading::~ProfileReading() {
    m_timer->stop();
}

NumberQuestionWindow* ProfileReading::questionWindow() const {
    return m_question;
}

QMessageBox* ProfileReading::notice() const {
    return m_notice;
}

bool ProfileReading::reading() const {
    return m_reader.state() != sources::ProfileReader::State::Stopped;
}

bool ProfileReading::start(const StoredProfile& stored) {
    if (m_form.scanTimer.enabled()) {
        analysis::showError(m_messages, kBetvoyagerReadingText);
        return false;
    }
    std::optional<sources::TableProfile> profile = m_store.load(stored);
    if (!profile)
        return false;
    stop();
    const sources::TableProfile wanted = *profile;
    if (!m_reader.startReading(std::move(*profile))) {
        analysis::showError(m_messages, sources::missingWindowText(wanted));
        return false;
    }
    m_timer->start(kTickInterval);
    emit readingChanged();
    // What is on show as reading starts, seen at once: it is not taken.
    tick();
    return true;
}

void ProfileReading::stop() {
    if (!reading())
        return;
    m_timer->stop();
    m_reader.stop();
    m_asked.reset();
    if (m_question)
        m_question->hide();
    if (m_notice)
        m_notice->hide();
    m_toldText.clear();
    m_unreadTicks = 0;
    emit readingChanged();
}

void ProfileReading::tick() {
    // "Betvoyager" started meanwhile: one reader at a time.
    if (m_form.scanTimer.enabled()) {
        stop();
        return;
    }
    // Nothing shown below waits for the player: a window that did would
    // stop this timer until it closed (a timer does not fire again while
    // its own tick runs).
    m_runBatch([this] { m_reader.tick(); });
    m_unreadTicks = sources::notReadingText(m_reader).empty() ? 0 : m_unreadTicks + 1;
    followState();
}

void ProfileReading::answer(int meaning) {
    sources::ProfileReader::Answer answer = sources::ProfileReader::Answer::NoQuestion;
    m_runBatch([this, meaning, &answer] { answer = m_reader.answer(meaning); });
    switch (answer) {
    case sources::ProfileReader::Answer::Taught:
        // The table knows the picture from now on, also in a later run.
        m_store.save(m_reader.profile(), false);
        break;
    case sources::ProfileReader::Answer::Conflicts:
        tellAnswerConflicts(m_messages);
        break;
    case sources::ProfileReader::Answer::NoQuestion:
        break;
    }
    m_asked.reset();
    followState();
}

void ProfileReading::relearn(const sources::PictureFingerprint& picture, int meaning) {
    m_reader.relearn(picture, meaning);
    m_store.save(m_reader.profile(), false);
}

void ProfileReading::skip() {
    if (!m_reader.question())
        return;
    m_runBatch([this] { m_reader.skipQuestion(); });
    m_asked.reset();
    // Called as the window closes: a question after this one is shown once
    // the closing is over, or it would close with the window.
    QTimer::singleShot(0, this, [this] {
        if (reading())
            followState();
    });
}

void ProfileReading::followState() {
    using State = sources::ProfileReader::State;
    const State state = m_reader.state();
    if (state == State::Stopped && m_timer->isActive()) {
        // The reader stopped by itself (the permanence is full).
        m_timer->stop();
        m_asked.reset();
        if (m_question)
            m_question->hide();
        if (m_notice)
            m_notice->hide();
        emit readingChanged();
        return;
    }
    const std::optional<sources::ReaderQuestion>& question = m_reader.question();
    if (state == State::Asking && question) {
        const bool asked = m_asked && m_asked->cells == question->fingerprint.cells &&
                           m_asked->tone == question->fingerprint.tone;
        // Asked again wherever the window went: the reader waits for it.
        if (!asked || !m_question || !m_question->isVisible()) {
            if (!m_question) {
                m_question = new NumberQuestionWindow(m_window);
                connect(m_question, &NumberQuestionWindow::answered, this, &ProfileReading::answer);
                connect(m_question, &NumberQuestionWindow::skipped, this, &ProfileReading::skip);
            }
            m_asked = question->fingerprint;
            const std::size_t dropped = m_reader.droppedPictures();
            m_question->setNote(
                dropped == 0 ? QString()
                             : QStringLiteral("Während diese Frage offen war, hat der Tisch mehr Bilder "
                                              "gezeigt, als der Leser zurückhalten kann; %1 davon sind "
                                              "verloren. Bitte prüfen Sie die letzten Würfe.")
                                   .arg(dropped));
            m_question->ask(*question);
            keepOffBox(*m_question, m_reader.boxOnScreen());
        }
    } else if (m_question && m_question->isVisible()) {
        m_question->hide();
        m_asked.reset();
    }
    tellNotReading();
}

void ProfileReading::tellNotReading() {
    const std::string text = sources::notReadingText(m_reader);
    if (text.empty()) {
        m_toldText.clear();
        if (m_notice)
            m_notice->hide();
        return;
    }
    if (m_unreadTicks < kTicksBeforeNotice)
        return;
    if (!m_notice) {
        m_notice = new QMessageBox(QMessageBox::Warning, QString::fromUtf8(kReaderTitle), QString(),
                                   QMessageBox::Ok, m_window);
        m_notice->setWindowModality(Qt::NonModal);
    }
    const QString shown = QString::fromStdString(text);
    if (m_notice->text() != shown)
        m_notice->setText(shown);
    if (!m_notice->isVisible()) {
        // Said once while it lasts: closed, it comes back only with another
        // reason.
        if (m_toldText == shown)
            return;
        m_notice->show();
        keepOffBox(*m_notice, m_reader.boxOnScreen());
    }
    m_toldText = shown;
}

} // namespace window
