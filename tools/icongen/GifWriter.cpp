#include "GifWriter.h"

#include <QHash>
#include <QList>

#include <climits>

namespace {

// LZW with a clear code whenever the table would widen past 12 bits.
QByteArray lzw(const QByteArray& pixels, int minCodeSize)
{
    QByteArray out;
    quint32 bitBuf = 0;
    int bitCount = 0;
    const int clear = 1 << minCodeSize, end = clear + 1;
    int codeSize = minCodeSize + 1, next = end + 1;
    QHash<quint32, int> table;
    auto put = [&](int code) {
        bitBuf |= quint32(code) << bitCount;
        bitCount += codeSize;
        while (bitCount >= 8) {
            out.append(char(bitBuf & 0xFF));
            bitBuf >>= 8;
            bitCount -= 8;
        }
    };
    put(clear);
    if (pixels.isEmpty()) {
        put(end);
    } else {
        int prefix = uchar(pixels[0]);
        for (qsizetype i = 1; i < pixels.size(); ++i) {
            const int c = uchar(pixels[i]);
            const quint32 key = (quint32(prefix) << 8) | quint32(c);
            auto it = table.constFind(key);
            if (it != table.constEnd()) {
                prefix = *it;
                continue;
            }
            put(prefix);
            if (next < 4096) {
                table.insert(key, next++);
                if (next > (1 << codeSize) && codeSize < 12)
                    ++codeSize;
            } else {
                put(clear);
                table.clear();
                codeSize = minCodeSize + 1;
                next = end + 1;
            }
            prefix = c;
        }
        put(prefix);
        put(end);
    }
    if (bitCount > 0)
        out.append(char(bitBuf & 0xFF));
    return out;
}

void le16(QByteArray& b, int v)
{
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}

} // namespace

QByteArray GifBytes(const QImage& source)
{
    const QImage img = source.convertToFormat(QImage::Format_ARGB32);
    QList<QRgb> palette{0}; // index 0: transparent
    QHash<QRgb, int> index;
    QByteArray pixels;
    pixels.reserve(img.width() * img.height());
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            if (qAlpha(p) < 128) {
                pixels.append(char(0));
                continue;
            }
            const QRgb c = qRgb(qRed(p), qGreen(p), qBlue(p));
            auto it = index.constFind(c);
            int i;
            if (it != index.constEnd()) {
                i = *it;
            } else if (palette.size() < 256) {
                i = int(palette.size());
                palette.append(c);
                index.insert(c, i);
            } else {
                int best = 1, bestD = INT_MAX;
                for (int k = 1; k < palette.size(); ++k) {
                    const int dr = qRed(palette[k]) - qRed(c), dg = qGreen(palette[k]) - qGreen(c),
                              db = qBlue(palette[k]) - qBlue(c);
                    const int d = dr * dr + dg * dg + db * db;
                    if (d < bestD) {
                        bestD = d;
                        best = k;
                    }
                }
                i = best;
            }
            pixels.append(char(i));
        }
    }
    int bits = 1;
    while ((1 << bits) < palette.size())
        ++bits;
    const int minCodeSize = qMax(bits, 2);
    QByteArray b("GIF89a");
    le16(b, img.width());
    le16(b, img.height());
    b.append(char(0x80 | ((bits - 1) << 4) | (bits - 1)));
    b.append(char(0));
    b.append(char(0));
    for (int k = 0; k < (1 << bits); ++k) {
        const QRgb c = k < palette.size() ? palette[k] : 0;
        b.append(char(qRed(c)));
        b.append(char(qGreen(c)));
        b.append(char(qBlue(c)));
    }
    b.append("\x21\xF9\x04\x01\x00\x00\x00\x00", 8); // transparent index 0
    b.append(char(0x2C));
    le16(b, 0);
    le16(b, 0);
    le16(b, img.width());
    le16(b, img.height());
    b.append(char(0));
    b.append(char(minCodeSize));
    const QByteArray data = lzw(pixels, minCodeSize);
    for (qsizetype i = 0; i < data.size(); i += 255) {
        const QByteArray chunk = data.mid(i, 255);
        b.append(char(chunk.size()));
        b.append(chunk);
    }
    b.append(char(0));
    b.append(char(0x3B));
    return b;
}
