#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

// What screen readers are told about a control apart from what the system tells of it: a name
// other than its caption ("^" is shown, "Вверх" is said), a role, a description, and that it is
// a live region. The control answers accessibility clients (WM_GETOBJECT) with its standard
// accessible object under these facts, and they are also set as dynamic annotations, which the
// system's UI Automation proxies read. The accessibility libraries and COM are loaded when the
// first client asks, on the window's thread.
void setAccessibleName(HWND control, const wchar_t* name);

// The role (ROLE_SYSTEM_...) in place of the control's standard one.
void setAccessibleRole(HWND control, long role);

// The description, asked for only when a client reads it. The function returned tells the
// clients that it has changed (EVENT_OBJECT_DESCRIPTIONCHANGE), and looks nothing up: under Wine
// finding a control's facts again is a call to its server, which a step would pay for. It must
// not be called after the control is gone.
[[nodiscard]] std::function<void()> setAccessibleDescription(HWND control,
                                                             std::function<std::wstring()> describe);

// A polite live region: its name is spoken when it raises EVENT_OBJECT_LIVEREGIONCHANGED.
void setLiveRegion(HWND control);

// A caption padded with spaces on screen ("X=  ") is named without them, which a screen reader
// would otherwise read out, and reads as text (Wine's standard object says "client"). Any other
// label keeps the system's own object: under Wine every message to a subclassed control costs a
// call to its server, and the read-outs take several at every step. The caption is the label's
// text, given rather than read back, for the same reason.
void nameWithoutPadding(HWND label, std::wstring_view caption);

// Ends COM on the window's thread if a client's question started it; after the last window.
void releaseAccessibility();
