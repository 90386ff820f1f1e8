#include "table_reader.h"

#include "analysis/form_model.h"
#include "analysis/spin_evaluation.h"
#include "capture_format.h"
#include "random_labels.h"
#include "signatures.h"
#include "window/commands/start_choices.h"

namespace sources {

TableReader::TableReader(analysis::FormModel& form, WindowCapture& capture)
    : m_form(form), m_capture(capture) {}

void TableReader::okbetvoyager_Click() {
    auto& state = m_form.state;
    state.browserWindow = m_capture.findWindow(capture::kBrowserClass);
    if (state.browserWindow == 0) {
        m_form.services.messages.show(kBrowserMissingText, "",
                                      analysis::msgbox::kOkOnly | analysis::msgbox::kCritical);
        return;
    }
    state.externalSource = 1;

    m_form.Label10.setVisible(false);
    m_form.Label13.setText("BetVo");
    m_form.Picture1.setVisible(false);
    m_form.labzufall.setVisible(false);
    m_form.Labbetvo.setVisible(true);
    m_form.labzufall.setText("");
    m_form.Picture2.setVisible(true);
    m_form.okzahl.setEnabled(false);

    m_form.Timer2.setInterval(capture::kTimerInterval);
    m_form.Timer2.setEnabled(true);

    window::okstartneu_Click(m_form);
}

void TableReader::Timer2_Timer() {
    if (m_form.state.runNumber > capture::kLastRunNumberRead)
        m_form.Timer2.setEnabled(false);
    Betvoyager_scan();
}

void TableReader::Betvoyager_scan() {
    using namespace capture;
    // Only the browser is read: once its window has gone, the handle may name
    // another program's window. A handle of another class, or a window that
    // has gone, is hidden or lies off the screen, yields nothing; such a tick
    // leaves everything as it was.
    if (!m_capture.isWindowOfClass(m_form.state.browserWindow, kBrowserClass))
        return;
    const auto captured =
        m_capture.capture(m_form.state.browserWindow, kOriginX, kOriginY, kCopySize, kCopySize);
    if (!captured)
        return;

    m_form.Picture1.setImage(cropImage(*captured, kImageWidth, kImageHeight));

    // The view plays no part in the recognition. A system colour as the
    // view's background is shown as black.
    const analysis::Colour background = m_form.Picture2.background();
    m_form.Picture2.setImage(
        scaledView(m_form.Picture1.image(), analysis::isSystemColour(background) ? 0u : background));

    const auto bytes = checksumBytes(m_form.Picture1.image());
    recognise(checksumTail(m_crc.CRC32(bytes, false)));
}

void TableReader::recognise(const std::string& tail) {
    auto& state = m_form.state;
    if (state.scanLatch == 0) {
        // The signatures all differ, so at most one number matches.
        for (int i = 0; i <= 36; ++i) {
            if (tail != state.signatureTable[static_cast<std::size_t>(i)])
                continue;
            m_form.Labbetvo.setText(std::to_string(i));
            state.scanLatch = 1;
            Labbetvo_Click(m_form);
            analysis::okzahl_Click(m_form);
        }
    }
    if (tail == kRearmSignature) {
        m_form.Labbetvo.setText("99");
        state.scanLatch = 0;
    }
}

} // namespace sources
