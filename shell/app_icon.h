#pragma once

#include <QIcon>

// The application's icon in all the sizes the executable carries.
[[nodiscard]] QIcon applicationIcon();
