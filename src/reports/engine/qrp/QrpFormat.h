#pragma once

#include <QtGlobal>

// The layout of a report file (".qrp"), little-endian throughout:
//   0  2  format word 3
//   2  2  format word 212
//   4  4  reserved
//   8  4  number of pages, signed
//  12  8  moment the pages were completed: days since 1899-12-30, time of day as fraction
//  20  1  reserved
//  21  1  compression: 1 when the pages are compressed; always 0 here and never looked at
//  22 102 reserved
// 124     page records, page 1 first, each:
//          4 page number, 4 offset just past the record, the page's metafile, 4 offset of the
//          record's start
// The last 4 bytes of the file therefore give the start of the last page record.
namespace QrpFormat {
constexpr quint16 firstWord = 3;
constexpr quint16 secondWord = 212;
constexpr qint64 pageCountAt = 8;
constexpr qint64 momentAt = 12;
constexpr qint64 compressionAt = 21;
constexpr qint64 headerSize = 124;
constexpr qint64 recordOverhead = 12;  // page number, next offset, start offset
constexpr qint64 memoryLimit = 100000; // the page stream moves to a temporary file beyond this
constexpr qint64 copyBlock = 10240;    // saving copies the stream in blocks of this size
// The largest drawing a page may have. A report page of ours is a few kilobytes
// to a few hundred; a page record claiming more is refused before it is read.
constexpr qint64 maxDrawing = qint64(16) << 20;
} // namespace QrpFormat
