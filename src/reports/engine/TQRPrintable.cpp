#include "reports/engine/TQRPrintable.h"

#include "reports/engine/ReportFont.h"
#include "reports/engine/ReportUnits.h"

#include <atomic>

namespace {

quint64 nextFontId() {
    static std::atomic<quint64> last{0};
    return ++last;
}

} // namespace

TQRPrintable::TQRPrintable(QString name)
    : m_name(std::move(name))
    , m_font(ReportFont::arial(10))
    , m_fontId(nextFontId()) {}

TQRPrintable::~TQRPrintable() = default;

TQRPrintable& TQRPrintable::setBounds(double left, double top, double width, double height) {
    using namespace ReportUnits;
    m_bounds = QRectF(fromLayout(left), fromLayout(top), fromLayout(width), fromLayout(height));
    return *this;
}

QRectF TQRPrintable::boundsLayout() const {
    using namespace ReportUnits;
    return QRectF(toLayout(m_bounds.left()), toLayout(m_bounds.top()), toLayout(m_bounds.width()),
                  toLayout(m_bounds.height()));
}

TQRPrintable& TQRPrintable::setAlignment(Qt::Alignment alignment) {
    m_alignment = alignment & Qt::AlignHorizontal_Mask;
    return *this;
}

TQRPrintable& TQRPrintable::setAlignToBand(bool on) {
    m_alignToBand = on;
    return *this;
}

TQRPrintable& TQRPrintable::setAutoSize(bool on) {
    m_autoSize = on;
    return *this;
}

TQRPrintable& TQRPrintable::setAutoStretch(bool on) {
    m_autoStretch = on;
    return *this;
}

TQRPrintable& TQRPrintable::setWordWrap(bool on) {
    m_wordWrap = on;
    return *this;
}

TQRPrintable& TQRPrintable::setSizing(Sizing sizing) {
    m_autoStretch = false;
    m_alignToBand = false;
    switch (sizing) {
    case Sizing::Auto:
        m_autoSize = true;
        m_wordWrap = false;
        break;
    case Sizing::Fixed:
        m_autoSize = false;
        m_wordWrap = true;
        break;
    case Sizing::Centred:
        m_autoSize = true;
        m_wordWrap = false;
        m_alignToBand = true;
        m_alignment = Qt::AlignHCenter;
        break;
    case Sizing::Stretch:
        m_autoSize = false;
        m_wordWrap = true;
        m_autoStretch = true;
        break;
    }
    return *this;
}

TQRPrintable& TQRPrintable::setFont(const QFont& font) {
    m_font = font;
    m_fontId = nextFontId();
    return *this;
}

TQRPrintable& TQRPrintable::setFontColour(const QColor& colour) {
    m_fontColour = colour;
    return *this;
}

TQRPrintable& TQRPrintable::setColour(const QColor& colour) {
    m_colour = colour;
    return *this;
}

TQRPrintable& TQRPrintable::setEnabled(bool on) {
    m_enabled = on;
    return *this;
}

QString TQRPrintable::printText(const PrintContext&) const {
    return {};
}

void TQRPrintable::printTextInto(const PrintContext& context, QString& out) const {
    out = printText(context);
}
