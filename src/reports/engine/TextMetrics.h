#pragma once

#include <deque>
#include <memory>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QStringList>

class QPaintDevice;

// Text measured for a target's resolution: fonts keep their point sizes, are
// measured at one reference resolution whatever the target, and the figures
// are scaled to the target's pixels, so that every target lays a report out
// alike.
class TextMetrics {
public:
    struct Font {
        QFont font;
        QFontMetricsF metrics; // at the reference resolution
        double lineSpacing = 0.0;
        double ascent = 0.0;
        double space = 0.0;
        // Advances of the printable ASCII characters, for a quick upper estimate.
        double ascii[128] = {};
        double widestAscii = 0.0;
        QHash<QString, double> words;
    };

    explicit TextMetrics(double dpi);
    ~TextMetrics();
    TextMetrics(const TextMetrics&) = delete;
    TextMetrics& operator=(const TextMetrics&) = delete;

    double dpi() const { return m_dpi; }
    Font& font(const QFont& font);
    // The same, for a font known by an id that changes whenever the font does
    // (TQRPrintable::fontId()): fonts are compared only the first time an id is seen.
    Font& font(const QFont& font, quint64 id);
    double width(Font& font, const QString& text);
    // The lines of `text` at `maxWidth` pixels: paragraphs at line breaks, words
    // at blanks; a word wider than the line stays whole (the box clips it).
    // Stops after `maxLines` lines when that is not negative.
    QStringList wrap(Font& font, const QString& text, double maxWidth, qsizetype maxLines = -1);
    // The paragraphs of `text` without wrapping.
    static QStringList paragraphs(const QString& text, qsizetype maxLines = -1);
    // True when wrap() gives `text` as its only line.
    bool wrapsToItself(const Font& font, const QString& text, double maxWidth) const;

private:
    double wordWidth(Font& font, const QString& word);
    bool surelyFits(const Font& font, const QString& text, double maxWidth) const;

    double m_dpi;
    double m_scale; // target pixels per reference pixel
    std::unique_ptr<QPaintDevice> m_device;
    std::deque<Font> m_fonts;
    QHash<quint64, Font*> m_byId;
};
