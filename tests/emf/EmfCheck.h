#pragma once

#include <QByteArray>
#include <QStringList>

// A structural check of a metafile written by us, independent of the reader:
// the header's byte count, record count and handle count against what the
// file holds, the end-of-file record last, and every offset a record holds
// pointing inside that record. Returns the faults found (none when sound).
QStringList emfStructureFaults(const QByteArray& bytes);
