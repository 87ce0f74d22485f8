#pragma once

#include <deque>
#include <memory>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QStringList>

class QPaintDevice;

// Text measured for a target's resolution. Fonts keep their point sizes and are
// measured once, at one high resolution for every target, and the figures scaled
// to the target's: the fonts come in whole pixel sizes, so that measured at the
// target's own resolution an 8 point text is 3% wider on a 96 dpi screen than on
// paper, and lines break and stack differently in the preview and in print.
// At the measuring resolution every size given to a hundredth of a point is a
// whole number of pixels, so a run lays out the same at any resolution.
class TextMetrics {
public:
    // Figures in pixels of the target.
    struct Font {
        QFont font;
        QFontMetricsF metrics; // at the measuring resolution: scale what it gives
        double lineSpacing = 0.0;
        double ascent = 0.0;
        double space = 0.0;
        // Advances of the printable ASCII characters, for a quick upper estimate.
        double ascii[128] = {};
        double widestAscii = 0.0;
        QHash<QString, double> words;
    };

    // The resolution every text is measured at: 100 pixels a point.
    static constexpr double measuringDpi = 7200.0;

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
    double m_scale; // target pixels per measured pixel
    std::unique_ptr<QPaintDevice> m_device;
    std::deque<Font> m_fonts;
    QHash<quint64, Font*> m_byId;
};
