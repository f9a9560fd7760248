#include "desktop_services.h"

// Where Qt's accessibility talks to no bus (Windows, macOS), there is no service to wait on.

std::optional<std::string> silentDesktopService(std::chrono::milliseconds /*bound*/)
{
    return std::nullopt;
}

bool startWithoutSilentServices(std::chrono::milliseconds /*bound*/)
{
    return false;
}
