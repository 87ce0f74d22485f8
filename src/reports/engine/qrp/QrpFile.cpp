#include "reports/engine/qrp/QrpFile.h"

#include "platform/RegularFile.h"
#include "reports/engine/qrp/QrpCopy.h"
#include "reports/engine/qrp/QrpFormat.h"
#include "reports/engine/qrp/QrpWalker.h"

QrpFile::QrpFile() = default;
QrpFile::~QrpFile() = default;

bool QrpFile::fail(QString error, qint64 offset) {
    m_error = std::move(error);
    m_errorOffset = offset;
    m_walker.reset();
    m_file.close();
    m_open = false;
    return false;
}

bool QrpFile::open(const QString& path) {
    close();
    m_error.clear();
    m_errorOffset = -1;
    QString error;
    if (!RegularFile::open(m_file, path, &error))
        return fail(error, -1);
    m_size = m_file.size();
    const QByteArray head = m_file.read(QrpFormat::headerSize);
    if (head.size() < QrpFormat::headerSize)
        return fail(QStringLiteral("The file is too short to be a report file"), head.size());
    m_header = QrpHeader::fromBytes(head);
    if (!m_header.hasFormatWords())
        return fail(QStringLiteral("The file is not a report file"), 0);
    // Compression (byte 21) is never used by this program; every file is read as uncompressed.
    if (m_header.pageCount < 0)
        return fail(QStringLiteral("The report file gives a negative page count"),
                    QrpFormat::pageCountAt);
    const qint64 room = (m_size - QrpFormat::headerSize) / QrpFormat::recordOverhead;
    if (m_header.pageCount > room)
        return fail(QStringLiteral("The report file claims %1 pages but has room for at most %2")
                        .arg(m_header.pageCount)
                        .arg(room),
                    QrpFormat::pageCountAt);

    m_walker = std::make_unique<QrpWalker>(&m_file, m_size, m_header.pageCount);
    qint64 offset = -1;
    if (!m_walker->checkEnds(&error, &offset))
        return fail(error, offset);
    m_open = true;

    // The paper comes from page 1's drawing header; the drawing itself is read when shown.
    m_paper = {};
    if (m_header.pageCount > 0) {
        const QrpPageResult first = m_walker->pageHeader(1);
        if (first.ok())
            m_paper = QrpPaper::recognise(QrpPaper::pageSizeMm(first.document.header()));
    }
    return true;
}

void QrpFile::close() {
    m_walker.reset();
    m_file.close();
    m_open = false;
    m_size = 0;
    m_header = {};
    m_paper = {};
}

QrpPageResult QrpFile::page(int number) {
    if (!m_open) {
        QrpPageResult result;
        result.pageNumber = number;
        result.error = QStringLiteral("No report file is open");
        return result;
    }
    return m_walker->page(number);
}

QList<QrpRecordInfo> QrpFile::records(QString* error, qint64* errorOffset) {
    if (!m_open)
        return {};
    return m_walker->records(error, errorOffset);
}

void QrpFile::saveTo(const QString& path) {
    Q_ASSERT(m_open);
    QrpCopy::save(m_file, m_size, path);
}
