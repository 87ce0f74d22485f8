#include "reports/engine/PaperSize.h"

namespace PaperSize {

namespace {
struct Entry {
    const char16_t* name;
    double width;
    double length;
};

// C, D and E sheets are taken as 100 x 100 mm.
constexpr Entry table[count] = {
    {u"Letter", 215.9, 279.4},       {u"Letter small", 215.9, 279.4},
    {u"Tabloid", 279.4, 431.8},      {u"Ledger", 431.8, 279.4},
    {u"Legal", 215.9, 355.6},        {u"Statement", 139.7, 215.9},
    {u"Executive", 184.15, 266.7},   {u"A3", 297.0, 420.0},
    {u"A4", 210.0, 297.0},           {u"A4 small", 210.0, 297.0},
    {u"A5", 148.0, 210.0},           {u"B4", 250.0, 354.0},
    {u"B5", 182.0, 257.0},           {u"Folio", 215.9, 330.2},
    {u"Quarto", 215.0, 275.0},       {u"10 x 14 in", 254.0, 355.6},
    {u"11 x 17 in", 279.4, 431.8},   {u"Note", 215.9, 279.0},
    {u"Envelope #9", 98.4, 225.4},   {u"Envelope #10", 104.8, 241.3},
    {u"Envelope #11", 114.3, 263.5}, {u"Envelope #12", 120.7, 279.4},
    {u"Envelope #14", 127.0, 292.1}, {u"C sheet", 100.0, 100.0},
    {u"D sheet", 100.0, 100.0},      {u"E sheet", 100.0, 100.0},
};

const Entry& entry(int paperSize) {
    if (paperSize < 1 || paperSize > count)
        return table[0];
    return table[paperSize - 1];
}
} // namespace

QSizeF sizeMm(int paperSize) {
    const Entry& e = entry(paperSize);
    return {e.width, e.length};
}

QString name(int paperSize) {
    if (paperSize == Custom)
        return QStringLiteral("Custom");
    return QString::fromUtf16(entry(paperSize).name);
}

} // namespace PaperSize
