#include "emf/EmfDib.h"

#include <cstdlib>
#include <cstring>
#include <QList>

namespace {

constexpr qint64 maxPixels = qint64(1) << 26;

int maskShift(quint32 mask) {
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

int maskValue(quint32 pixel, quint32 mask) {
    if (!mask)
        return 0;
    quint32 v = (pixel & mask) >> maskShift(mask);
    quint32 max = mask >> maskShift(mask);
    return int(v * 255 / max);
}

// Run-length coded pixels (4 or 8 bits) into an indexed image, top-down rows
// already flipped by the caller's row order.
bool decodeRle(QByteArrayView bits, int bpp, QImage& image, bool bottomUp) {
    const int w = image.width(), h = image.height();
    image.fill(0);
    qsizetype at = 0;
    int x = 0, y = 0;
    auto put = [&](int index) {
        if (x < w && y < h) {
            int row = bottomUp ? h - 1 - y : y;
            image.scanLine(row)[x] = uchar(index);
        }
        ++x;
    };
    while (at + 1 < bits.size()) {
        int count = quint8(bits[at]);
        int value = quint8(bits[at + 1]);
        at += 2;
        if (count > 0) {
            for (int i = 0; i < count && x < w; ++i)
                put(bpp == 8 ? value : (i % 2 == 0 ? value >> 4 : value & 0xF));
            continue;
        }
        if (value == 0) { // end of line
            x = 0;
            ++y;
        } else if (value == 1) { // end of bitmap
            return true;
        } else if (value == 2) { // delta
            if (at + 1 >= bits.size())
                return false;
            x += quint8(bits[at]);
            y += quint8(bits[at + 1]);
            at += 2;
        } else { // literal run of `value` pixels
            const qsizetype bytes = bpp == 8 ? value : (value + 1) / 2;
            if (at + bytes > bits.size())
                return false;
            for (int i = 0; i < value; ++i) {
                int b = quint8(bits[at + (bpp == 8 ? i : i / 2)]);
                put(bpp == 8 ? b : (i % 2 == 0 ? b >> 4 : b & 0xF));
            }
            at += (bytes + 1) / 2 * 2; // word aligned
        }
        if (y >= h)
            return true;
    }
    return true;
}

} // namespace

bool EmfDib::isBottomUp(const EmfBytes& record, quint32 offBmi) {
    auto size = record.u32(offBmi);
    if (!size)
        return true;
    if (*size == 12)
        return true;
    auto height = record.i32(qint64(offBmi) + 8);
    return !height || *height > 0;
}

qint64 EmfDib::pixelCount(const EmfBytes& r, quint32 offBmi, quint32 cbBmi) {
    auto info = r.slice(offBmi, cbBmi);
    if (!info)
        return 0;
    const EmfBytes bmi(*info);
    auto headerSize = bmi.u32(0);
    if (!headerSize)
        return 0;
    if (*headerSize == 12 && bmi.holds(0, 12))
        return qint64(*bmi.u16(4)) * *bmi.u16(6);
    auto width = bmi.i32(4), height = bmi.i32(8);
    if (*headerSize < 40 || !width || !height)
        return 0;
    return std::abs(qint64(*width)) * std::abs(qint64(*height));
}

QImage EmfDib::decode(const EmfBytes& r, quint32 offBmi, quint32 cbBmi, quint32 offBits,
                      quint32 cbBits) {
    auto info = r.slice(offBmi, cbBmi);
    auto bitsView = r.slice(offBits, cbBits);
    if (!info || !bitsView)
        return {};
    const EmfBytes bmi(*info);
    auto headerSize = bmi.u32(0);
    if (!headerSize || *headerSize > cbBmi)
        return {};
    qint64 width, height;
    int bpp;
    quint32 compression = 0, used = 0;
    if (*headerSize == 12) { // the old core header
        width = *bmi.u16(4);
        height = *bmi.u16(6);
        bpp = *bmi.u16(10);
    } else if (*headerSize >= 40) {
        width = *bmi.i32(4);
        height = *bmi.i32(8);
        bpp = *bmi.u16(14);
        compression = *bmi.u32(16);
        used = *bmi.u32(32);
    } else {
        return {};
    }
    const bool bottomUp = height > 0;
    height = height < 0 ? -height : height;
    if (width <= 0 || height <= 0 || width * height > maxPixels)
        return {};

    QList<QRgb> palette;
    if (bpp <= 8) {
        const qint64 entries = qMin<qint64>(used ? used : (qint64(1) << bpp), 256);
        const qint64 each = *headerSize == 12 ? 3 : 4;
        for (qint64 i = 0; i < entries; ++i) {
            auto entry = bmi.slice(*headerSize + i * each, 3);
            if (!entry)
                break;
            palette.append(qRgb(quint8((*entry)[2]), quint8((*entry)[1]), quint8((*entry)[0])));
        }
        while (palette.size() < (qsizetype(1) << bpp))
            palette.append(palette.size() % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    }

    const QByteArrayView bits = *bitsView;
    if ((compression == 1 && bpp == 8) || (compression == 2 && bpp == 4)) {
        // Runs of up to 255 pixels in two bytes: a bitmap much larger than that
        // ratio allows is not what its bytes describe.
        if (width * height > qint64(bits.size()) * 256)
            return {};
        QImage image(int(width), int(height), QImage::Format_Indexed8);
        if (image.isNull())
            return {};
        image.setColorTable(palette);
        if (!decodeRle(bits, bpp, image, bottomUp))
            return {};
        return image;
    }
    if (compression != 0 && compression != 3)
        return {};

    const qint64 stride = (width * bpp + 31) / 32 * 4;
    if (stride * height > bits.size())
        return {};

    QImage image;
    switch (bpp) {
    case 1:
        image = QImage(int(width), int(height), QImage::Format_Mono);
        break;
    case 4:
    case 8:
        image = QImage(int(width), int(height), QImage::Format_Indexed8);
        break;
    case 16:
    case 24:
    case 32:
        image = QImage(int(width), int(height), QImage::Format_RGB32);
        break;
    default:
        return {};
    }
    if (image.isNull())
        return {};
    if (bpp <= 8)
        image.setColorTable(bpp == 1 ? palette.mid(0, 2) : palette);

    quint32 red = bpp == 16 ? 0x7C00 : 0xFF0000, green = bpp == 16 ? 0x03E0 : 0xFF00,
            blue = bpp == 16 ? 0x1F : 0xFF;
    if (compression == 3) {
        auto m0 = bmi.u32(*headerSize), m1 = bmi.u32(*headerSize + 4),
             m2 = bmi.u32(*headerSize + 8);
        if (*headerSize >= 52) { // the masks are inside the larger headers
            m0 = bmi.u32(40);
            m1 = bmi.u32(44);
            m2 = bmi.u32(48);
        }
        if (!m0 || !m1 || !m2)
            return {};
        red = *m0;
        green = *m1;
        blue = *m2;
    }

    for (qint64 y = 0; y < height; ++y) {
        const uchar* src = reinterpret_cast<const uchar*>(bits.data()) + y * stride;
        uchar* dst = image.scanLine(int(bottomUp ? height - 1 - y : y));
        switch (bpp) {
        case 1:
            std::memcpy(dst, src, size_t((width + 7) / 8));
            break;
        case 4:
            for (qint64 x = 0; x < width; ++x)
                dst[x] = (x % 2 == 0) ? src[x / 2] >> 4 : src[x / 2] & 0xF;
            break;
        case 8:
            std::memcpy(dst, src, size_t(width));
            break;
        default: {
            QRgb* out = reinterpret_cast<QRgb*>(dst);
            for (qint64 x = 0; x < width; ++x) {
                if (bpp == 24) {
                    const uchar* p = src + x * 3;
                    out[x] = qRgb(p[2], p[1], p[0]);
                    continue;
                }
                quint32 pixel =
                    bpp == 16 ? quint32(src[x * 2] | (src[x * 2 + 1] << 8))
                              : quint32(src[x * 4] | (src[x * 4 + 1] << 8) |
                                        (src[x * 4 + 2] << 16) | (quint32(src[x * 4 + 3]) << 24));
                out[x] =
                    qRgb(maskValue(pixel, red), maskValue(pixel, green), maskValue(pixel, blue));
            }
        }
        }
    }
    return image;
}
