#pragma once

#include <cstring>
#include <optional>
#include <QByteArrayView>
#include <QtGlobal>

// Little-endian reads from a byte view with every position checked against
// the view's length; a read past the end gives nothing instead of garbage.
class EmfBytes {
public:
    EmfBytes() = default;
    explicit EmfBytes(QByteArrayView bytes)
        : m_bytes(bytes) {}

    qsizetype size() const { return m_bytes.size(); }
    QByteArrayView view() const { return m_bytes; }

    // True when `count` bytes from `offset` lie inside the view (64-bit sums, no overflow).
    bool holds(qint64 offset, qint64 count) const {
        return offset >= 0 && count >= 0 && offset <= m_bytes.size() &&
               count <= m_bytes.size() - offset;
    }

    std::optional<quint8> u8(qint64 offset) const {
        if (!holds(offset, 1))
            return std::nullopt;
        return quint8(m_bytes[offset]);
    }
    std::optional<quint16> u16(qint64 offset) const {
        if (!holds(offset, 2))
            return std::nullopt;
        return quint16(byteAt(offset) | (byteAt(offset + 1) << 8));
    }
    std::optional<qint16> i16(qint64 offset) const {
        auto v = u16(offset);
        if (!v)
            return std::nullopt;
        return qint16(*v);
    }
    std::optional<quint32> u32(qint64 offset) const {
        if (!holds(offset, 4))
            return std::nullopt;
        return quint32(byteAt(offset)) | (quint32(byteAt(offset + 1)) << 8) |
               (quint32(byteAt(offset + 2)) << 16) | (quint32(byteAt(offset + 3)) << 24);
    }
    std::optional<qint32> i32(qint64 offset) const {
        auto v = u32(offset);
        if (!v)
            return std::nullopt;
        return qint32(*v);
    }
    std::optional<float> f32(qint64 offset) const {
        auto v = u32(offset);
        if (!v)
            return std::nullopt;
        float f;
        quint32 bits = *v;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    std::optional<double> f64(qint64 offset) const {
        auto lo = u32(offset);
        auto hi = u32(offset + 4);
        if (!lo || !hi)
            return std::nullopt;
        quint64 bits = (quint64(*hi) << 32) | *lo;
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    // `count` bytes from `offset`, or nothing when they do not all lie inside.
    std::optional<QByteArrayView> slice(qint64 offset, qint64 count) const {
        if (!holds(offset, count))
            return std::nullopt;
        return m_bytes.sliced(offset, count);
    }

private:
    quint32 byteAt(qint64 offset) const { return quint8(m_bytes[offset]); }

    QByteArrayView m_bytes;
};
