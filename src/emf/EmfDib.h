#pragma once

#include "emf/EmfBytes.h"

#include <QImage>

// Device-independent bitmaps inside a record: the bitmap header at `offBmi`
// (`cbBmi` bytes) and the pixels at `offBits` (`cbBits` bytes), both offsets
// from the record's start. Uncompressed 1, 4, 8, 16, 24 and 32 bits per pixel,
// and 4- and 8-bit run-length coding. Anything that does not fit gives a null image.
namespace EmfDib {
QImage decode(const EmfBytes& record, quint32 offBmi, quint32 cbBmi, quint32 offBits,
              quint32 cbBits);
bool isBottomUp(const EmfBytes& record, quint32 offBmi);
// The number of pixels the bitmap header claims (0 when it cannot be read), for
// weighing a bitmap before decoding it.
qint64 pixelCount(const EmfBytes& record, quint32 offBmi, quint32 cbBmi);
} // namespace EmfDib
