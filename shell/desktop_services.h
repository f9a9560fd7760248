#pragma once

#include <chrono>
#include <optional>
#include <string>

// Qt's accessibility bridge talks to the session bus, to the accessibility bus that the session
// bus names, and to the accessibility registry on that bus, each time without a bound: a service
// that accepts a connection and never answers (a stopped dbus-daemon, at-spi-bus-launcher or
// at-spi2-registryd) stops the window from coming up, or a key from being taken, for 25 s a
// call or for ever. So they are asked first, each with a deadline of our own.

// The desktop service that did not answer within the bound, in words for a user ("the session
// bus (D-Bus)"), or none where every one that is there answered. A service that is not there at
// all keeps nobody waiting, and is not started by the question: the calls ask D-Bus not to start
// a service for them.
[[nodiscard]] std::optional<std::string> silentDesktopService(std::chrono::milliseconds bound);

// Before QApplication: where a service is silent, the program goes without the accessibility
// bridge, that is without the session bus, since that is where Qt looks for the bridge. Says so
// on stderr in one line. Returns whether it did.
bool startWithoutSilentServices(std::chrono::milliseconds bound);
