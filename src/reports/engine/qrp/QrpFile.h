#pragma once

#include "reports/engine/qrp/QrpHeader.h"
#include "reports/engine/qrp/QrpPageResult.h"
#include "reports/engine/qrp/QrpPaper.h"

#include <memory>
#include <QFile>
#include <QList>
#include <QString>

class QrpWalker;

// A saved report file, opened read-only and kept open; pages are read on
// demand, only the one asked for. Bad input gives a message and the byte
// where reading failed, never a crash, a hang or an allocation beyond the
// file's size.
class QrpFile {
public:
    QrpFile();
    ~QrpFile();
    QrpFile(const QrpFile&) = delete;
    QrpFile& operator=(const QrpFile&) = delete;

    // Opens `path`, which must be a regular file (a named pipe, a directory or a
    // device is refused without waiting on it): reads the header, checks both
    // ends of the file (page 1's record, and the last page's record that the
    // last 4 bytes give, ending where the file ends) and recognises the paper
    // from page 1's drawing header. False with error() set on failure.
    bool open(const QString& path);
    void close();
    bool isOpen() const { return m_open; }

    QString error() const { return m_error; }
    qint64 errorOffset() const { return m_errorOffset; }

    QString fileName() const { return m_file.fileName(); }
    qint64 size() const { return m_size; }
    const QrpHeader& header() const { return m_header; }
    int pageCount() const { return m_open ? m_header.pageCount : 0; }
    QrpPaper::Recognised paper() const { return m_paper; }

    QrpPageResult page(int number);
    // Every page record from page 1 forwards; a fault (a record that is not sound
    // or holds another page, bytes after the last) stops the list and sets `error`
    // and `errorOffset`.
    QList<QrpRecordInfo> records(QString* error = nullptr, qint64* errorOffset = nullptr);

    // Copies the file into `path` (see QrpCopy::save); throws EngineError.
    void saveTo(const QString& path);

private:
    bool fail(QString error, qint64 offset);

    QFile m_file;
    bool m_open = false;
    qint64 m_size = 0;
    QrpHeader m_header;
    QrpPaper::Recognised m_paper;
    QString m_error;
    qint64 m_errorOffset = -1;
    std::unique_ptr<QrpWalker> m_walker;
};
