#pragma once

#include <windows.h>

#include <string>

// UI Automation's notification event, which Windows 10 (version 1709) and later have: the text is
// spoken as it is given, and a newer one of the same activity replaces an older one not yet
// spoken. Loaded when first asked for. False, and nothing raised, when the system has no such
// event or no client of UI Automation listens.
bool raiseUiaNotification(HWND source, const std::wstring& text);
