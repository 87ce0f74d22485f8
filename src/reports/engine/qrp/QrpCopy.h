#pragma once

#include <QString>

class QIODevice;

namespace QrpCopy {
// Copies the first `size` bytes of `source` into `path` in blocks of 10240
// bytes through a temporary file beside it that replaces `path` only when
// complete. Throws EngineError with the file system's message.
void save(QIODevice& source, qint64 size, const QString& path);
} // namespace QrpCopy
