#pragma once

#include "reports/engine/qrp/QrpHeader.h"
#include "reports/engine/qrp/QrpPageResult.h"

#include <memory>
#include <QBuffer>
#include <QByteArray>
#include <QMutex>
#include <QString>

class QTemporaryFile;
class QrpWalker;

// The pages of a report as they are generated: kept in the report-file layout,
// in memory up to 100000 bytes and then in a temporary file ("QRP…" in the
// system's temporary directory) that is deleted with the stream. A saved
// report file is a byte-for-byte copy of the stream.
//
// Writing failures (no temporary file, a full disk) throw EngineError with the
// file system's message; reading returns a QrpPageResult. Reads and writes are
// serialised by a lock.
class QrpPageStream {
public:
    QrpPageStream();
    ~QrpPageStream();
    QrpPageStream(const QrpPageStream&) = delete;
    QrpPageStream& operator=(const QrpPageStream&) = delete;

    // Appends a page (a metafile). The header is written with the first page.
    void addPage(const QByteArray& emf);
    // Marks the report complete: the header is written again with the final page
    // count and `moment` (days since 1899-12-30 with the time of day as fraction).
    void finish(double moment);

    int pageCount() const;
    bool isComplete() const;
    qint64 size() const;
    bool isInMemory() const;
    // The temporary file's name once the pages have moved there, else empty.
    QString temporaryFileName() const;

    QrpPageResult page(int number) const;

    // Copies the stream into `path` in blocks of 10240 bytes. Nothing is written
    // (and false returned) while the report is not complete. The copy goes to a
    // temporary file beside `path` that replaces it only once complete, so a
    // failure never leaves a half-written file under that name.
    bool saveTo(const QString& path) const;

    // The whole stream, for tests and tools.
    QByteArray bytes() const;

private:
    void write(qint64 at, const QByteArray& bytes);
    QIODevice* device() const;

    mutable QMutex m_lock;
    QByteArray m_memory;
    mutable QBuffer m_buffer;
    std::unique_ptr<QTemporaryFile> m_file;
    qint64 m_size = 0;
    int m_pages = 0;
    bool m_complete = false;
    mutable std::unique_ptr<QrpWalker> m_walker;
};
