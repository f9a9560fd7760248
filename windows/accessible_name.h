#pragma once

#include <windows.h>

#include <functional>
#include <string>

// What screen readers are told about a control apart from what the system tells of it: a name
// other than its caption ("^" is shown, "Вверх" is said), a role, a description, and that it is
// a live region. The control answers accessibility clients (WM_GETOBJECT) with its standard
// accessible object under these facts, and they are also set as dynamic annotations, which the
// system's UI Automation proxies read. The accessibility libraries and COM are loaded when the
// first client asks, on the window's thread.
void setAccessibleName(HWND control, const wchar_t* name);

// The role (ROLE_SYSTEM_...) in place of the control's standard one.
void setAccessibleRole(HWND control, long role);

// Whether clients are told of a change of a description. A screen reader speaks a change to the
// focused control's description; one that is read only when asked for changes quietly.
enum class DescriptionChange { Told, Quiet };

// The description, asked for only when a client reads it. The function returned has it read
// again for the annotations, tells the clients that it has changed unless it changes quietly
// (EVENT_OBJECT_DESCRIPTIONCHANGE), and looks nothing up: under Wine finding a control's facts
// again is a call to its server, which a step would pay for. It must not be called after the
// control is gone.
[[nodiscard]] std::function<void()>
setAccessibleDescription(HWND control, std::function<std::wstring()> describe,
                         DescriptionChange change = DescriptionChange::Told);

// A polite live region: its name is spoken when it raises EVENT_OBJECT_LIVEREGIONCHANGED.
void setLiveRegion(HWND control);

// Ends COM on the window's thread if a client's question started it; after the last window.
void releaseAccessibility();
