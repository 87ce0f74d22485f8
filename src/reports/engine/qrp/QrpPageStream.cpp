#include "reports/engine/qrp/QrpPageStream.h"

#include "platform/OdologError.h"
#include "reports/engine/qrp/QrpCopy.h"
#include "reports/engine/qrp/QrpFormat.h"
#include "reports/engine/qrp/QrpWalker.h"

#include <QDir>
#include <QMutexLocker>
#include <QTemporaryFile>
#include <QtEndian>

namespace {
QByteArray u32(quint32 v) {
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}
} // namespace

QrpPageStream::QrpPageStream() {
    m_buffer.setBuffer(&m_memory);
    m_buffer.open(QIODevice::ReadWrite);
}

QrpPageStream::~QrpPageStream() = default;

QIODevice* QrpPageStream::device() const {
    return m_file ? static_cast<QIODevice*>(m_file.get()) : static_cast<QIODevice*>(&m_buffer);
}

void QrpPageStream::write(qint64 at, const QByteArray& bytes) {
    if (!m_file && at + bytes.size() > QrpFormat::memoryLimit) {
        // Beyond the memory limit the stream continues in a temporary file.
        auto file = std::make_unique<QTemporaryFile>(
            QDir(QDir::tempPath()).filePath(QStringLiteral("QRPXXXXXX")));
        if (!file->open())
            throw EngineError(file->errorString());
        if (file->write(m_memory) != m_memory.size() || !file->flush())
            throw EngineError(file->errorString());
        m_file = std::move(file);
        m_buffer.close();
        m_memory.clear();
        m_memory.squeeze();
    }
    QIODevice* d = device();
    if (!d->seek(at) || d->write(bytes) != bytes.size())
        throw EngineError(d->errorString());
    if (m_file && !m_file->flush())
        throw EngineError(m_file->errorString());
    m_size = qMax(m_size, at + bytes.size());
}

void QrpPageStream::addPage(const QByteArray& emf) {
    QMutexLocker lock(&m_lock);
    Q_ASSERT(!m_complete);
    const qint64 start = m_pages == 0 ? QrpFormat::headerSize : m_size;
    const qint64 next = start + QrpFormat::recordOverhead + emf.size();
    if (next > qint64(0xFFFFFFFFu))
        throw EngineError(QStringLiteral("The report has grown too large to be kept"));
    if (m_pages == 0)
        write(0, QrpHeader::forPages(0, 0).bytes());
    write(start, u32(quint32(m_pages + 1)) + u32(quint32(next)) + emf + u32(quint32(start)));
    ++m_pages;
    m_walker.reset();
}

void QrpPageStream::finish(double moment) {
    QMutexLocker lock(&m_lock);
    write(0, QrpHeader::forPages(m_pages, moment).bytes());
    m_complete = true;
    m_walker.reset();
}

int QrpPageStream::pageCount() const {
    QMutexLocker lock(&m_lock);
    return m_pages;
}

bool QrpPageStream::isComplete() const {
    QMutexLocker lock(&m_lock);
    return m_complete;
}

qint64 QrpPageStream::size() const {
    QMutexLocker lock(&m_lock);
    return m_size;
}

bool QrpPageStream::isInMemory() const {
    QMutexLocker lock(&m_lock);
    return !m_file;
}

QString QrpPageStream::temporaryFileName() const {
    QMutexLocker lock(&m_lock);
    return m_file ? m_file->fileName() : QString();
}

QrpPageResult QrpPageStream::page(int number) const {
    QMutexLocker lock(&m_lock);
    if (!m_walker)
        m_walker = std::make_unique<QrpWalker>(device(), m_size, m_pages);
    return m_walker->page(number);
}

bool QrpPageStream::saveTo(const QString& path) const {
    QMutexLocker lock(&m_lock);
    if (!m_complete)
        return false;
    QrpCopy::save(*device(), m_size, path);
    return true;
}

QByteArray QrpPageStream::bytes() const {
    QMutexLocker lock(&m_lock);
    QIODevice* d = device();
    if (!d->seek(0))
        return {};
    return d->read(m_size);
}
