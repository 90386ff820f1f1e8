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
    std::string keep(const analysis::Image&, int, float, const std::string&) override { return {}; }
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

namespace {

std::string sizeText(int width, int height) {
    return std::to_string(width) + " × " + std::to_string(height);
}

// What is not done while the box cannot be read, and when it is done again.
std::string untilText(bool teaching, const std::string& condition, const std::string& again) {
    return teaching
               ? " Solange " + condition + ", lernt der Leser nichts; " + again + ", lernt er weiter."
               : " Solange " + condition + ", liest das Programm nichts; " + again + ", liest es weiter.";
}

} // namespace

std::string notReadingText(const ProfileReader& reader) {
    const bool teaching = reader.teaching();
    // While teaching, the table has no name yet.
    const std::string table = teaching ? "des Tisches" : "des Tisches „" + reader.profile().name + "“";
    const TableProfile& profile = reader.profile();
    switch (reader.state()) {
    case ProfileReader::State::WindowMissing:
        if (teaching)
            return "Das Fenster des Tisches ist geschlossen. Öffnen Sie den Tisch wieder und wählen Sie sein "
                   "Fenster unter „Zurück“ neu; bis dahin lernt der Leser nichts.";
        return "Das Fenster " + table +
               " ist nicht mehr geöffnet. Sobald es wieder offen ist, liest das "
               "Programm weiter.";
    case ProfileReader::State::WindowResized:
        return "Das Fenster " + table + " ist jetzt " +
               sizeText(reader.inside().width, reader.inside().height) + " Pixel groß, beim " +
               (teaching ? "Markieren" : "Einlernen") + " war es " +
               sizeText(profile.insideWidth, profile.insideHeight) + "." +
               untilText(teaching, "es diese Größe hat", "sobald es wieder die alte hat");
    case ProfileReader::State::BoxHidden:
        switch (reader.boxSight()) {
        case Sight::Covered:
            return "Das Zahlenfeld " + table + " ist " +
                   (reader.coveredBy().empty() ? std::string("von einem anderen Fenster")
                                               : "vom Fenster „" + reader.coveredBy() + "“") +
                   " verdeckt." + untilText(teaching, "es verdeckt ist", "sobald es frei ist");
        case Sight::OffScreen:
            return "Das Zahlenfeld " + table + " liegt ganz oder zum Teil außerhalb des Bildschirms." +
                   untilText(teaching, "es nicht ganz zu sehen ist", "sobald es ganz zu sehen ist");
        case Sight::NotShown:
        case Sight::Seen:
        case Sight::Gone:
            break;
        }
        return "Das Fenster " + table + " ist verkleinert oder ausgeblendet." +
               untilText(teaching, "es nicht zu sehen ist", "sobald es wieder zu sehen ist");
    case ProfileReader::State::Stopped:
    case ProfileReader::State::Watching:
    case ProfileReader::State::Asking:
        break;
    }
    return {};
}

// Keeps references, so the form, the capture and the keeper must outlive the reader.
ProfileReader::ProfileReader(analysis::FormModel& form, WindowCapture& capture, ReadPictureKeeper& keeper)
    : m_form(form), m_capture(capture), m_keeper(keeper) {}

bool ProfileReader::startReading(TableProfile profile) {
    const TableProfile previous = std::exchange(m_profile, std::move(profile));
    if (!findWindow()) {
        m_profile = previous;
        return false;
    }
    stop();
    m_teaching = false;
    m_state = State::Watching;
    // The number on show as reading starts came before it: it is not taken,
    // whether or not it is the permanence's last spin.
    m_lastTaken = kOnShowAtStart;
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

void ProfileReader::stop() {
    m_state = State::Stopped;
    loseSight();
    m_lastSighting.reset();
    m_lastMeaningHeld = kNothingHeld;
    m_waiting.clear();
    m_question.reset();
    m_dropped = 0;
    m_lastTaken = kNoNumber;
    m_sight = Sight::Gone;
    m_coveredBy.clear();
    m_boxOnScreen = {};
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

bool ProfileReader::knows(const Recognition& recognition) const {
    if (!recognition.recognised)
        return false;
    return !m_teaching || recognition.distance <= recognition.threshold * kClearlyKnownShare;
}

void ProfileReader::loseSight() {
    m_still.reset();
    m_stillTicks = 0;
    m_stillLooked = false;
    m_sureTicks = 0;
}

void ProfileReader::tick() {
    if (m_state == State::Stopped)
        return;
    if (!m_teaching && m_form.state.runNumber > capture::kLastRunNumberRead) {
        stop();
        return;
    }
    const State asked = m_question ? State::Asking : State::Watching;
    if (!windowStillThere()) {
        m_state = State::WindowMissing;
        loseSight();
        return;
    }
    // A window that is there but has no inside on the screen is minimised
    // or hidden.
    const auto inside = m_capture.clientArea(m_window);
    if (!inside) {
        m_state = State::BoxHidden;
        m_sight = Sight::NotShown;
        m_coveredBy.clear();
        loseSight();
        return;
    }
    m_inside = *inside;
    if (inside->width != m_profile.insideWidth || inside->height != m_profile.insideHeight) {
        m_state = State::WindowResized;
        loseSight();
        return;
    }
    const BoxPlace& box = m_profile.box;
    SeenCapture seen =
        m_capture.captureSeen(m_window, inside->x + box.x, inside->y + box.y, box.width, box.height);
    m_sight = seen.sight;
    m_coveredBy = std::move(seen.coveredBy);
    m_boxOnScreen = seen.onScreen;
    if (seen.sight == Sight::Gone) {
        m_state = State::WindowMissing;
        loseSight();
        return;
    }
    if (seen.sight != Sight::Seen || !seen.image) {
        m_state = State::BoxHidden;
        loseSight();
        return;
    }
    m_state = asked;
    m_lastCapture = std::move(*seen.image);
    look(m_lastCapture);
    m_state = m_question ? State::Asking : State::Watching;
}

void ProfileReader::look(const analysis::Image& picture) {
    if (isBlank(picture)) {
        // Black or one colour all over is what a covered or not yet drawn
        // box gives too: never a question, never the waiting picture. At
        // the start, though, it says that no number is on show.
        loseSight();
        if (m_lastTaken == kOnShowAtStart && m_waiting.empty() && !m_question)
            m_lastTaken = kNoNumber;
        return;
    }
    const PictureFingerprint fingerprint = fingerprintOf(picture);
    if (m_still && distanceBetween(*m_still, fingerprint) < stillDistance()) {
        ++m_stillTicks;
    } else {
        m_still = fingerprint;
        m_stillTicks = 1;
        m_stillLooked = false;
    }
    const Recognition recognition = m_profile.pictures.recognise(fingerprint);
    const bool known = knows(recognition);
    // The first capture after the start that the reader knows says what is
    // on show: that number is not taken, after the waiting picture the next
    // one is.
    if (m_lastTaken == kOnShowAtStart && known && m_waiting.empty() && !m_question)
        m_lastTaken = recognition.meaning;
    // Captures the reader does not know (a flash over the number) do not
    // break the count; one of another meaning does.
    if (known) {
        m_sureTicks = recognition.meaning == m_sureMeaning ? m_sureTicks + 1 : 1;
        m_sureMeaning = recognition.meaning;
    }
    // Sure: taken at once, whether the picture stands or moves.
    if (known && m_sureTicks >= kSureTicks)
        sightKnown(recognition.meaning, picture, fingerprint);
    if (m_stillLooked || m_stillTicks < kSteadyTicks)
        return;
    m_stillLooked = true;
    if (known) {
        sightKnown(recognition.meaning, picture, fingerprint);
        return;
    }
    if (m_lastSighting && distanceBetween(*m_lastSighting, fingerprint) < stillDistance())
        return;
    m_lastSighting = fingerprint;
    m_lastMeaningHeld = kUnknownSighting;
    hold(picture, fingerprint);
}

void ProfileReader::sightKnown(int meaning, const analysis::Image& picture,
                               const PictureFingerprint& fingerprint) {
    // While teaching, a picture that is clearly known needs nothing.
    if (m_teaching)
        return;
    m_lastSighting = fingerprint;
    if (meaning == m_lastMeaningHeld)
        return;
    m_lastMeaningHeld = meaning;
    hold(picture, fingerprint);
}

void ProfileReader::hold(const analysis::Image& picture, const PictureFingerprint& fingerprint) {
    if (m_waiting.size() == kMostHeldBack) {
        ++m_dropped;
        m_form.services.diagnostics.failure(analysis::DiagnosticTopic::Reader,
                                            "a picture of the table was dropped: the reader holds back "
                                            "the most it may behind an unanswered question");
        return;
    }
    m_waiting.push_back({picture, fingerprint});
    work();
}

void ProfileReader::work() {
    while (!m_waiting.empty() && !m_question) {
        const Sighting& next = m_waiting.front();
        const Recognition recognition = m_profile.pictures.recognise(next.fingerprint);
        if (!knows(recognition)) {
            m_question = ReaderQuestion{next.picture, next.fingerprint, recognition.nearest};
            return;
        }
        const Sighting sighting = std::move(m_waiting.front());
        m_waiting.pop_front();
        if (!m_teaching)
            take(recognition.meaning, recognition.confidence, sighting.picture);
    }
}

void ProfileReader::take(int meaning, float confidence, const analysis::Image& picture) {
    if (m_lastTaken == kOnShowAtStart || meaning == kNoNumber || meaning == m_lastTaken) {
        // The picture on show as reading started is not taken; the waiting
        // picture opens the latch; the number taken last, still or again on
        // show, is not taken twice.
        m_lastTaken = meaning;
        return;
    }
    m_lastTaken = meaning;
    const std::string pictureName = m_keeper.keep(picture, meaning, confidence, m_profile.name);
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
