#pragma once

#include "emf/EmfDocument.h"

#include <QByteArray>
#include <QString>

// The outcome of reading a metafile: the document (complete, or up to the
// first damaged record), and when reading failed, why and at which byte.
struct EmfReadResult {
    EmfDocument document;
    QString error;
    qint64 errorOffset = -1;

    bool ok() const { return error.isEmpty(); }
};

// Parses the records of an enhanced metafile. Every record's size is checked
// against the file (a multiple of 4, at least 8 bytes, inside the file) and
// nothing is allocated beyond the file's own size. No exceptions.
class EmfReader {
public:
    static EmfReadResult read(const QByteArray& bytes);
    // Reads a file, which must be a regular file (a named pipe is refused, not
    // waited on), of at most `maxBytes` bytes.
    static EmfReadResult readFile(const QString& path, qint64 maxBytes = qint64(1) << 26);
    // The header record alone, from bytes that start a metafile and may end right
    // after the header: for looking at a drawing before reading all of it. An
    // empty error when the header is sound; else the same error `read` gives.
    static EmfReadResult readHeader(const QByteArray& bytes);
};
