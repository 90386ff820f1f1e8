#pragma once

// Whether the X11 capture can read other programs' windows, decided from
// what it found: an X server it could reach, and a Wayland session (the
// WAYLAND_DISPLAY variable set). Kept apart from Xlib so that every case is
// tested without a display.

#include "window_capture.h"

#include <string_view>

namespace sources {

// No X server, but a Wayland session: nothing can be read.
inline constexpr std::string_view kWaylandWithoutXText =
    "Unter Wayland kann Zintu die Fenster anderer Programme nicht sehen. Abhilfe: Melden Sie sich in "
    "einer \u201EX11\u201C- oder \u201EXorg\u201C-Sitzung an (Auswahl beim Anmelden). Oder starten Sie "
    "das Casino-Programm unter XWayland, zum Beispiel einen Browser, der mit X11 statt mit Wayland "
    "l\u00E4uft, und starten Sie danach Zintu neu.";
// Neither an X server nor Wayland.
inline constexpr std::string_view kNoDisplayText =
    "Es ist keine Anzeige (X-Server) erreichbar, daher kann Zintu keine Fenster lesen.";
// An X server beside Wayland: XWayland's windows only.
inline constexpr std::string_view kXWaylandOnlyText =
    "Unter Wayland kann Zintu nur die Fenster von Programmen lesen, die \u00FCber XWayland laufen. "
    "Fehlt das Casino-Programm in der Liste der Fenster, starten Sie es mit X11 statt mit Wayland "
    "(einen Browser etwa \u00FCber seine Einstellung f\u00FCr X11) oder melden Sie sich in einer "
    "\u201EX11\u201C- oder \u201EXorg\u201C-Sitzung an.";

// What access() reports for the situation found.
CaptureAccess captureAccessFor(bool xServerReached, bool waylandSession);

} // namespace sources
