#pragma once

#include <QString>

class QFile;

// Opening a file for reading only when it is a regular file. A named pipe would
// block the open until a writer comes (and a directory or a device is no file to
// read), so the path is opened without waiting and its type checked on the open
// handle, which then reads as usual.
namespace RegularFile {

// Opens `path` read-only into `file` (whose name becomes `path`). False, with the
// reason in `error`, when it cannot be opened (the system's message) or is not a
// regular file ("… is a named pipe, not a regular file").
bool open(QFile& file, const QString& path, QString* error);

} // namespace RegularFile
