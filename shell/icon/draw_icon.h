#pragma once

#include <QImage>

// The application's icon at size by size pixels with an alpha channel: the field, the target
// square and a red track that ends in the disc inside it. Every size is drawn from this one
// design, so they stay alike. The image is premultiplied ARGB32, as a pixmap keeps it.
[[nodiscard]] QImage drawIcon(int size);
