#include "profile_reading.h"

#include "analysis/form_model.h"
#include "analysis/messages.h"
#include "answer_conflict.h"
#include "number_question_window.h"

#include <QTimer>

namespace window {

namespace {

constexpr int kTickInterval = 100;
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
    m_toldState = m_reader.state();
    m_timer->start(kTickInterval);
    emit readingChanged();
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
    emit readingChanged();
}

void ProfileReading::tick() {
    // "Betvoyager" started meanwhile: one reader at a time.
    if (m_form.scanTimer.enabled()) {
        stop();
        return;
    }
    // A message shown below runs an event loop of its own, in which the
    // timer goes on: those ticks read, but tell nothing twice.
    m_runBatch([this] { m_reader.tick(); });
    if (m_ticking)
        return;
    m_ticking = true;
    followState();
    m_ticking = false;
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
    followState();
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
        emit readingChanged();
        return;
    }
    const std::optional<sources::ReaderQuestion>& question = m_reader.question();
    if (state == State::Asking && question) {
        if (!m_asked || m_asked->cells != question->fingerprint.cells ||
            m_asked->tone != question->fingerprint.tone) {
            if (!m_question) {
                m_question = new NumberQuestionWindow(m_window);
                connect(m_question, &NumberQuestionWindow::answered, this, &ProfileReading::answer);
                connect(m_question, &NumberQuestionWindow::skipped, this, &ProfileReading::skip);
            }
            m_asked = question->fingerprint;
            m_question->ask(*question);
        }
    } else if (m_question && m_question->isVisible()) {
        m_question->hide();
        m_asked.reset();
    }

    if (state == m_toldState)
        return;
    m_toldState = state;
    if (state == State::WindowResized) {
        const std::optional<sources::ClientArea> now = m_capture.clientArea(m_reader.window());
        m_messages.show(now ? sources::resizedWindowText(m_reader.profile(), *now)
                            : sources::missingWindowText(m_reader.profile()),
                        kReaderTitle, analysis::MessageButtons::Ok, analysis::MessageIcon::Exclamation);
    } else if (state == State::WindowMissing) {
        m_messages.show(sources::missingWindowText(m_reader.profile()), kReaderTitle,
                        analysis::MessageButtons::Ok, analysis::MessageIcon::Exclamation);
    }
}

} // namespace window
