#include "table_reader.h"

#include "analysis/form_model.h"
#include "analysis/number_labels.h"
#include "analysis/spin_evaluation.h"
#include "analysis/table_reader_start.h"
#include "capture_format.h"
#include "signatures.h"

#include <string>

namespace sources {

TableReader::TableReader(analysis::FormModel& form, WindowCapture& capture)
    : m_form(form), m_capture(capture) {}

void TableReader::start() {
    m_window = m_capture.findWindow(capture::kBrowserClass);
    if (m_window == 0) {
        m_form.services.diagnostics.failure(analysis::DiagnosticTopic::Reader,
                                            std::string("the table reader did not start: there is no window "
                                                        "of the class \"") +
                                                capture::kBrowserClass + "\"");
        m_form.services.messages.show(kBrowserMissingText, "", analysis::MessageButtons::Ok,
                                      analysis::MessageIcon::Stop);
        return;
    }
    m_form.services.diagnostics.progress(analysis::DiagnosticTopic::Reader,
                                         "the table reader reads the window " + std::to_string(m_window));
    analysis::showTableReaderStarted(m_form);
}

void TableReader::resume() {
    m_window = m_capture.findWindow(capture::kBrowserClass);
    m_latched = true;
    m_awaitingWindow = m_window == 0;
    if (m_awaitingWindow) {
        m_form.services.diagnostics.failure(analysis::DiagnosticTopic::Reader,
                                            std::string("the restored table reader found no window of the "
                                                        "class \"") +
                                                capture::kBrowserClass + "\"; it looks again on every tick");
        m_form.services.messages.show(kBrowserAwaitedText, "", analysis::MessageButtons::Ok,
                                      analysis::MessageIcon::Exclamation);
    }
}

void TableReader::tick() {
    if (m_form.state.runNumber > capture::kLastRunNumberRead && m_form.scanTimer.enabled())
        analysis::stopTableReader(m_form);
    if (m_awaitingWindow) {
        m_window = m_capture.findWindow(capture::kBrowserClass);
        m_awaitingWindow = m_window == 0;
        if (!m_awaitingWindow)
            m_form.services.diagnostics.progress(analysis::DiagnosticTopic::Reader,
                                                 "the restored table reader found the table's window");
    }
    scan();
}

void TableReader::scan() {
    using namespace capture;
    // Only the browser is read: once its window has gone, the handle may name
    // another program's window. A handle of another class, or a window that
    // has gone, is hidden or lies off the screen, yields nothing; such a tick
    // leaves everything as it was.
    if (!m_capture.isWindowOfClass(m_window, kBrowserClass))
        return;
    const auto captured = m_capture.capture(m_window, kOriginX, kOriginY, kCopySize, kCopySize);
    if (!captured)
        return;

    m_form.captureBox.setImage(cropImage(*captured, kImageWidth, kImageHeight));

    // The view plays no part in the recognition. A system colour as the
    // view's background is shown as black.
    const analysis::Colour background = m_form.captureView.background();
    m_form.captureView.setImage(
        scaledView(m_form.captureBox.image(), analysis::isSystemColour(background) ? 0u : background));

    const auto bytes = checksumBytes(m_form.captureBox.image());
    recognise(checksumTail(m_crc.checksum(bytes)));
}

void TableReader::recognise(const std::string& tail) {
    if (!m_latched) {
        // The signatures all differ, so at most one number matches.
        for (std::size_t number = 0; number < kSignatures.size(); ++number) {
            if (tail != kSignatures[number])
                continue;
            m_form.recognisedNumberLabel.setText(std::to_string(number));
            m_latched = true;
            analysis::copyRecognisedNumber(m_form);
            analysis::evaluateEntry(m_form);
        }
    }
    if (tail == kRearmSignature) {
        m_form.recognisedNumberLabel.setText("99");
        m_latched = false;
    }
}

} // namespace sources
