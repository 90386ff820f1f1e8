#pragma once

#include "crc32.h"
#include "window_capture.h"

#include <string>

namespace analysis {
class FormModel;
}

namespace sources {

inline constexpr const char* kBrowserMissingText =
    "Betvoayger ist nicht richtig gestartet (linker Monitor, Vollbild)";
// Said once when a restored session reads on but the table is not open yet.
inline constexpr const char* kBrowserAwaitedText =
    "Das Programm liest für die wiederhergestellte Sitzung weiter aus Betvoyager.\n"
    "Der Tisch ist noch nicht geöffnet (linker Monitor, Vollbild): sobald er erscheint, "
    "werden seine Zahlen gelesen.";

// The Betvoyager table reader: finds the browser window that shows the table,
// captures a small square of it on every tick of scanTimer while its handle
// still names a window of the browser's class, checksums the capture and
// commits the number whose signature the checksum ends in, once per roll.
// After a number is taken it takes none until it has seen the re-arm
// signature.
class TableReader {
public:
    TableReader(analysis::FormModel& form, WindowCapture& capture);

    // "Betvoyager": finds the browser window and starts the reader, or tells
    // the user that the table is not running.
    void start();

    // A restored session whose reader was running reads on: finds the browser
    // window again. When it is not open yet, says so once and looks for it
    // on every tick until it appears. It waits for the re-arm signature
    // before it takes a number, so that the number shown at the restart is
    // not taken a second time.
    void resume();

    // One tick of the scan timer: stops the timer for good once the run
    // number exceeds 998, looks for the browser window while a resumed
    // reader has none, and scans (also in that last tick).
    void tick();

    // Captures the square, shows it, and recognises its checksum tail.
    void scan();

    // The browser window being read; 0 before the reader started.
    WindowHandle window() const { return m_window; }
    // True after a number was taken, until the re-arm signature is seen.
    bool latched() const { return m_latched; }

private:
    void recognise(const std::string& tail);

    analysis::FormModel& m_form;
    WindowCapture& m_capture;
    WindowHandle m_window = 0;
    // A resumed reader whose browser window was not open: it looks again on
    // every tick until it finds one.
    bool m_awaitingWindow = false;
    bool m_latched = false;
    Crc32 m_crc;
};

} // namespace sources
