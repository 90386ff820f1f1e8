/*
 * Turns repeated captures of a table's result box into committed numbers or questions to the
 * player. tick() checks the window and its size, captures the box and passes the picture to
 * look(), which queues it once it has stood still. work() empties that queue from the front: a
 * recognised picture goes on to take(), an unrecognised one becomes the open question and blocks
 * the queue until answer() or skipQuestion() removes it. Until startReading() or startTeaching()
 * has set the state, tick() does nothing.
 */
#include "profile_reader.h"

#include "analysis/diagnostics.h"
#include "analysis/form_model.h"
#include "analysis/number_labels.h"
#include "analysis/spin_evaluation.h"
#include "capture_format.h"

#include <algorithm>
#include <utility>

namespace sources {

namespace {

class NoKeeper : public ReadPictureKeeper {
public:
    std::string keep(const analysis::Image&, int, float) override { return {}; }
};

} // namespace

// One shared keeper that lives until the program ends, so a reader may hold the reference for as
// long as it likes.
ReadPictureKeeper& noPictureKeeper() {
    static NoKeeper keeper;
    return keeper;
}

std::string missingWindowText(const TableProfile& profile) {
    return "Das Fenster des Tisches „" + profile.name +
           "“ ist nicht geöffnet. Öffnen Sie den Tisch so, wie Sie ihn eingelernt haben, und starten Sie "
           "das Lesen noch einmal.";
}

std::string resizedWindowText(const TableProfile& profile, const ClientArea& now) {
    return "Das Fenster des Tisches „" + profile.name + "“ ist jetzt " + std::to_string(now.width) + " × " +
           std::to_string(now.height) + " Pixel groß, beim Einlernen war es " +
           std::to_string(profile.insideWidth) + " × " + std::to_string(profile.insideHeight) +
           ". Bringen Sie es auf die alte Größe; bis dahin liest das Programm nichts.";
}

// Keeps references, so the form, the capture and the keeper must outlive the reader.
ProfileReader::ProfileReader(analysis::FormModel& form, WindowCapture& capture, ReadPictureKeeper& keeper)
    : m_form(form), m_capture(capture), m_keeper(keeper) {}

bool ProfileReader::startReading(TableProfile profile) {
    // findWindow() searches by m_profile, so the new profile has to be in place before the search;
    // the old one is put back when no window fits.
    const TableProfile previous = std::exchange(m_profile, std::move(profile));
    if (!findWindow()) {
        m_profile = previous;
        return false;
    }
    stop();
    m_teaching = false;
    m_state = State::Watching;
    m_form.services.diagnostics.progress(analysis::DiagnosticTopic::Reader,
                                         "the reader of the table \"" + m_profile.name +
                                             "\" reads the window " + std::to_string(m_window));
    return true;
}

void ProfileReader::startTeaching(TableProfile profile, WindowHandle window) {
    stop();
    m_profile = std::move(profile);
    m_window = window;
    m_teaching = true;
    m_state = State::Watching;
}

// Drops the open question and everything held back. The latch is cleared too, so after a restart
// the first number is taken even if it equals the last one before. Profile, window and teaching
// flag stay as they are.
void ProfileReader::stop() {
    m_state = State::Stopped;
    m_still.reset();
    m_stillTicks = 0;
    m_seen = false;
    m_lastSighting.reset();
    m_waiting.clear();
    m_question.reset();
    m_lastTaken = kNoNumber;
}

bool ProfileReader::findWindow() {
    // The topmost window of the class whose title fits.
    for (const WindowSummary& window : m_capture.visibleWindows()) {
        if (window.className == m_profile.windowClass && titleMatches(m_profile.titlePattern, window.title)) {
            m_window = window.handle;
            return true;
        }
    }
    m_window = 0;
    return false;
}

// Once a window has gone, its handle may name a new window of any program;
// only a window of the profile's class and title is read.
bool ProfileReader::windowStillThere() {
    const auto window = m_window == 0 ? std::nullopt : m_capture.describe(m_window);
    // While teaching, the title is not compared and no other window is looked for: the player
    // chose this very window. While reading, a lost window is replaced by the next one that fits
    // the profile.
    if (window && window->className == m_profile.windowClass &&
        (m_teaching || titleMatches(m_profile.titlePattern, window->title)))
        return true;
    return !m_teaching && findWindow();
}

float ProfileReader::stillDistance() const {
    // Pictures of two numbers lie at least three thresholds apart, so a
    // change from one to the other is never taken for standing still.
    return std::min(kStillDistance, m_profile.pictures.threshold());
}

void ProfileReader::tick() {
    if (m_state == State::Stopped)
        return;
    if (!m_teaching && m_form.state.runNumber > capture::kLastRunNumberRead) {
        stop();
        return;
    }
    // Worked out from the question, because m_state may still say that the window was missing or
    // resized on the tick before.
    const State asked = m_question ? State::Asking : State::Watching;
    if (!windowStillThere()) {
        m_state = State::WindowMissing;
        return;
    }
    const auto inside = m_capture.clientArea(m_window);
    if (!inside) {
        m_state = State::WindowMissing;
        return;
    }
    // The box is a fixed place in pixels inside the window, so at another size it would cut out
    // the wrong part.
    if (inside->width != m_profile.insideWidth || inside->height != m_profile.insideHeight) {
        m_state = State::WindowResized;
        return;
    }
    const BoxPlace& box = m_profile.box;
    auto captured = m_capture.capture(m_window, inside->x + box.x, inside->y + box.y, box.width, box.height);
    m_state = asked;
    if (!captured)
        return;
    m_lastCapture = std::move(*captured);
    look(m_lastCapture);
    m_state = m_question ? State::Asking : State::Watching;
}

void ProfileReader::look(const analysis::Image& picture) {
    const PictureFingerprint fingerprint = fingerprintOf(picture);
    // Compared with the first picture of the standstill, not with the previous tick's, so a slow
    // drift adds up and starts the count again.
    if (m_still && distanceBetween(*m_still, fingerprint) < stillDistance()) {
        ++m_stillTicks;
    } else {
        m_still = fingerprint;
        m_stillTicks = 1;
        m_seen = false;
    }
    // Each standstill is handled once, on its third tick; m_seen stops the later ticks from
    // queueing it again.
    if (m_seen || m_stillTicks < kSteadyTicks)
        return;
    m_seen = true;
    if (m_lastSighting && distanceBetween(*m_lastSighting, fingerprint) < stillDistance())
        return;
    // Noted before the queue's limit is checked, so a dropped picture that shows again right away
    // is not reported a second time.
    m_lastSighting = fingerprint;
    if (m_waiting.size() == kMostHeldBack) {
        m_form.services.diagnostics.failure(analysis::DiagnosticTopic::Reader,
                                            "a picture of the table was dropped: the reader holds back "
                                            "the most it may behind an unanswered question");
        return;
    }
    m_waiting.push_back({picture, fingerprint});
    work();
}

// Works in the order of sight and stops at the first unknown picture. That picture stays at the
// front of the queue while its question is open; answer() and skipQuestion() rely on finding it
// there.
void ProfileReader::work() {
    while (!m_waiting.empty() && !m_question) {
        const Sighting& next = m_waiting.front();
        const Recognition recognition = m_profile.pictures.recognise(next.fingerprint);
        if (!recognition.recognised) {
            m_question = ReaderQuestion{next.picture, next.fingerprint, recognition.nearest};
            return;
        }
        const Sighting sighting = std::move(m_waiting.front());
        m_waiting.pop_front();
        if (!m_teaching)
            take(recognition.meaning, recognition.confidence, sighting.picture);
    }
}

// Commits a number unless it repeats the last one taken. The meanings 17, 17, kNoNumber, 17 commit
// 17 twice: the first and the last.
void ProfileReader::take(int meaning, float confidence, const analysis::Image& picture) {
    if (meaning == kNoNumber || meaning == m_lastTaken) {
        // The waiting picture opens the latch; the number taken last, still
        // or again on show, is not taken twice.
        m_lastTaken = meaning;
        return;
    }
    m_lastTaken = meaning;
    // The picture is kept first, because the entry needs the name it was kept under.
    const std::string pictureName = m_keeper.keep(picture, meaning, confidence);
    analysis::enterReadNumber(m_form, meaning, pictureName);
    analysis::evaluateEntry(m_form);
    if (onCommitted)
        onCommitted(meaning, confidence, pictureName);
}

ProfileReader::Answer ProfileReader::answer(int meaning) {
    if (!m_question)
        return Answer::NoQuestion;
    // On a conflict the question stays open and the queue untouched, so the player can answer
    // again.
    if (m_profile.pictures.teach(m_question->fingerprint, meaning) == TaughtPictures::Teaching::Conflicts)
        return Answer::Conflicts;
    m_question.reset();
    const Sighting sighting = std::move(m_waiting.front());
    m_waiting.pop_front();
    if (!m_teaching)
        take(meaning, 1.0f, sighting.picture);
    // What was held back is recognised only now, with the picture just taught; the next unknown
    // one opens a new question.
    work();
    // Only Asking is changed: a missing or resized window stays reported until a tick finds it in
    // order.
    if (m_state == State::Asking && !m_question)
        m_state = State::Watching;
    return Answer::Taught;
}

// The latch is not touched, so a following picture of the number last taken still counts as a
// repeat.
void ProfileReader::skipQuestion() {
    if (!m_question)
        return;
    m_question.reset();
    m_waiting.pop_front();
    work();
    if (m_state == State::Asking && !m_question)
        m_state = State::Watching;
}

} // namespace sources
