#include "emf/EmfPlayer.h"
#include "emf/EmfReader.h"
#include "emf/EmfWriter.h"
#include "EmfCheck.h"

#include <cmath>
#include <limits>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace {

const QSize letter(816, 1056); // a Letter sheet at 96 pixels per inch

QFont font(const QString& family, int points, bool bold = false, bool italic = false) {
    QFont f(family);
    f.setPointSize(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

struct Drawn {
    QString text;
    QPoint pos;
    QFont font;
    QColor colour;
    Qt::Alignment alignment;
};

QByteArray pageWith(const QList<Drawn>& texts, double dpi = 96) {
    EmfWriter w;
    w.beginPage(letter, dpi);
    for (const Drawn& d : texts)
        w.text(d.pos, d.text, d.font, d.colour, d.alignment);
    return w.endPage();
}

// A page with a bit of everything the report engine draws.
QByteArray reportPage() {
    EmfWriter w;
    w.beginPage(letter, 96, u"Odolog"_s);
    w.text({96, 96}, u"Tasks Report"_s, font(u"Arial"_s, 14, true), Qt::black);
    w.text({720, 96}, u"Page 1"_s, font(u"Arial"_s, 10), Qt::blue, Qt::AlignRight | Qt::AlignTop);
    w.line({96, 120}, {720, 120}, QPen(Qt::black, 2));
    w.pushClip(QRect(96, 150, 100, 20));
    w.text({96, 150}, u"Clipped text that is much longer than its box"_s, font(u"Arial"_s, 10),
           Qt::black);
    w.pushClip(QRect(96, 150, 50, 20));
    w.text({96, 150}, u"Nested"_s, font(u"Times New Roman"_s, 10), Qt::darkGreen);
    w.popClip();
    w.popClip();
    w.rect(QRect(96, 200, 200, 50), QPen(Qt::black, 1), QBrush(Qt::yellow));
    w.rect(QRect(400, 200, 100, 50), Qt::NoPen, QBrush(Qt::red));
    w.line({96, 300}, {720, 300}, QPen(Qt::black, 1, Qt::DashLine));
    w.text({96, 320}, u"Tasks Report"_s, font(u"Arial"_s, 14, true), Qt::black); // font reused
    return w.endPage();
}

QImage render(const QByteArray& emf, QSize size = letter) {
    EmfReadResult read = EmfReader::read(emf);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    EmfPlayer(read.document).play(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return image;
}

int darkPixels(const QImage& image, const QRect& area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 160)
                ++n;
    return n;
}

QByteArray u32(quint32 v) {
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// A minimal header record of `size` bytes claiming `bytes` and `records`.
QByteArray header(quint32 size = 88, quint32 bytes = 0, quint32 records = 0) {
    QByteArray h = u32(1) + u32(size);
    h += u32(0) + u32(0) + u32(99) + u32(99);     // bounds
    h += u32(0) + u32(0) + u32(2540) + u32(2540); // frame
    h += u32(0x464D4520) + u32(0x10000) + u32(bytes) + u32(records);
    h += u32(1) + u32(0) + u32(0) + u32(0);       // handles, description, palette
    h += u32(100) + u32(100) + u32(26) + u32(26); // device
    while (quint32(h.size()) < size)
        h += u32(0);
    return h;
}

QByteArray record(quint32 type, const QByteArray& body) {
    return u32(type) + u32(quint32(body.size()) + 8) + body;
}

QByteArray eof() {
    return record(14, u32(0) + u32(16) + u32(20));
}

QByteArray i32(qint32 v) {
    return u32(quint32(v));
}

QByteArray rectL(int l, int t, int r, int b) {
    return i32(l) + i32(t) + i32(r) + i32(b);
}

// A 100 mm square picture on a reference device of one pixel per millimetre.
QByteArray picture(const QByteArray& records) {
    QByteArray h = header(88);
    h.replace(24, 16, rectL(0, 0, 10000, 10000));
    h.replace(72, 16, u32(100) + u32(100) + u32(100) + u32(100));
    QByteArray file = h + records + eof();
    file.replace(48, 4, u32(quint32(file.size())));
    return file;
}

QImage play(const QByteArray& file, QSize size = QSize(100, 100)) {
    EmfReadResult read = EmfReader::read(file);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    if (!read.ok())
        return image;
    QPainter painter(&image);
    EmfPlayer(read.document).play(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

// A drawing played onto a white image, with what the player says of it.
struct Played {
    QImage image;
    EmfPlayer::Statistics stats;
    int records = 0;
};

Played playCounted(const QByteArray& file, QSize size = QSize(100, 100)) {
    EmfReadResult read = EmfReader::read(file);
    Played p;
    p.image = QImage(size, QImage::Format_RGB32);
    p.image.fill(Qt::white);
    p.records = int(read.document.records().size());
    if (!read.ok())
        return p;
    QPainter painter(&p.image);
    p.stats = EmfPlayer(read.document).play(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return p;
}

// A geometric pen (selected at once) `width` logical units wide, round ends,
// solid or in the given style (1 dashed).
QByteArray widePen(quint32 width, quint32 style = 0) {
    return record(95, u32(1) + u32(0) + u32(0) + u32(0) + u32(0) + u32(0x10000 | style) +
                          u32(width) + u32(0) + u32(0) + u32(0) + u32(0)) +
           record(37, u32(1));
}

// POLYLINE (4) or POLYGON (3) with 32-bit points.
QByteArray poly(quint32 type, const QList<QPoint>& points) {
    QByteArray body = rectL(0, 0, 0, 0) + u32(quint32(points.size()));
    for (const QPoint& p : points)
        body += i32(p.x()) + i32(p.y());
    return record(type, body);
}

// A black square from 80 to 90, drawn after everything else with the black brush
// and no pen: whatever was refused before, the rest of the page is drawn.
QByteArray lastSquare() {
    return record(37, u32(0x80000004)) + record(37, u32(0x80000008)) +
           record(43, rectL(80, 80, 90, 90));
}

// A region (for EXTSELECTCLIPRGN, mode `mode`) of one rectangle, edges as given.
QByteArray clipRegion(qint32 left, qint32 top, qint32 right, qint32 bottom, quint32 mode = 5) {
    const QByteArray region = u32(32) + u32(1) + u32(1) + u32(16) + rectL(0, 0, 0, 0) + i32(left) +
                              i32(top) + i32(right) + i32(bottom);
    return record(75, u32(quint32(region.size())) + u32(mode) + region);
}

// EXTCREATEFONTINDIRECTW (selected at once) of `height` logical units and escapement `escapement`.
QByteArray fontRecord(qint32 height, qint32 escapement = 0) {
    QByteArray face = QByteArray(64, '\0');
    face.replace(0, 10, QByteArray("A\0r\0i\0a\0l\0", 10));
    return record(82, u32(1) + i32(height) + i32(0) + i32(escapement) + i32(escapement) + i32(400) +
                          u32(0) + u32(0) + face) +
           record(37, u32(1));
}

// EXTTEXTOUTW of `text` with its reference point at (x, y), no advances.
QByteArray textRecord(int x, int y, const QString& text) {
    QByteArray utf16;
    for (QChar c : text)
        utf16 += char(c.unicode() & 0xFF) + QByteArray(1, char(c.unicode() >> 8));
    while (utf16.size() % 4)
        utf16 += '\0';
    return record(84, rectL(0, 0, 0, 0) + u32(1) + u32(0x3F800000) + u32(0x3F800000) + i32(x) +
                          i32(y) + u32(quint32(text.size())) + u32(76) + u32(0) +
                          rectL(0, 0, 0, 0) + u32(0) + utf16);
}

// The richest page our writer records for a report, at `dpi`: a filled
// background, a frame, sixty lines of text with rules of one to five pixels
// under them, boxes, ellipses, dashed lines and clipped texts.
QByteArray richPage(double dpi) {
    const double k = dpi / 96;
    auto px = [k](double v) { return int(std::lround(v * k)); };
    EmfWriter w;
    w.beginPage(QSize(px(816), px(1056)), dpi);
    w.rect(QRect(0, 0, px(816), px(1056)), Qt::NoPen, QBrush(QColor(250, 250, 240)));
    w.rect(QRect(px(40), px(40), px(736), px(976)), QPen(Qt::black, px(5)), Qt::NoBrush);
    const QString line = QStringLiteral("Oil change 12/31/24 odometer 123,456.7 cost $1,234.56 "
                                        "next due 1/15/25 (every 3 months)");
    for (int i = 0; i < 60; ++i) {
        const int y = px(60 + 15 * i);
        w.text({px(48), y}, line, font(u"Arial"_s, i % 7 == 0 ? 14 : 10, i % 7 == 0), Qt::black);
        w.line({px(48), y + px(14)}, {px(768), y + px(14)}, QPen(Qt::black, 1 + i % 5));
    }
    for (int i = 0; i < 10; ++i) {
        w.rect(QRect(px(60 + 70 * i), px(960), px(60), px(30)), QPen(Qt::black, 2),
               QBrush(Qt::yellow));
        w.ellipse(QRect(px(60 + 70 * i), px(995), px(60), px(15)), QPen(Qt::blue, 3),
                  QBrush(Qt::NoBrush));
    }
    w.line({px(48), px(50)}, {px(768), px(50)}, QPen(Qt::black, 3, Qt::DashLine));
    w.line({px(48), px(52)}, {px(48), px(1000)}, QPen(Qt::black, 1, Qt::DotLine));
    w.pushClip(QRect(px(400), px(60), px(100), px(200)));
    for (int i = 0; i < 12; ++i)
        w.text({px(380), px(60 + 15 * i)}, line, font(u"Times New Roman"_s, 10), Qt::darkGreen);
    w.popClip();
    return w.endPage();
}

} // namespace

class TestEmf : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void textsInDrawingOrder();
    void structure_data();
    void structure();
    void headerDescribesThePage();
    void drawsWhatWasRecorded();
    void clipStopsText();
    void ellipseIsDrawn();
    void otherReader_data();
    void otherReader();
    void hostile_data();
    void hostile();
    void damagedRecordsAreSkipped_data();
    void damagedRecordsAreSkipped();
    void mappingModes_data();
    void mappingModes();
    void bitmaps_data();
    void bitmaps();
    void extremeValuesAreNoFault_data();
    void extremeValuesAreNoFault();
    void costlyRecordsAreRefused_data();
    void costlyRecordsAreRefused();
    void shapesFarOutsideAreCutNotRefused_data();
    void shapesFarOutsideAreCutNotRefused();
    void ourPagesDrawWhole_data();
    void ourPagesDrawWhole();
    void restoredClipIsNotGivenAgain();
};

void TestEmf::roundTrip_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<int>("pixels");

    const int topLeft = int(Qt::AlignLeft | Qt::AlignTop);
    QTest::newRow("label") << u"Auto Name"_s << QPoint(96, 100) << font(u"Arial"_s, 10)
                           << QColor(Qt::black) << topLeft << 96.0 << 13;
    QTest::newRow("bold title") << u"Tasks To Do"_s << QPoint(300, 40) << font(u"Arial"_s, 14, true)
                                << QColor(Qt::black) << topLeft << 96.0 << 19;
    QTest::newRow("right aligned")
        << u"$1,234.50"_s << QPoint(700, 500) << font(u"Arial"_s, 8) << QColor(0x12, 0x34, 0x56)
        << int(Qt::AlignRight | Qt::AlignTop) << 96.0 << 11;
    QTest::newRow("centred on baseline")
        << u"Page 2"_s << QPoint(408, 1000) << font(u"Times New Roman"_s, 12) << QColor(Qt::red)
        << int(Qt::AlignHCenter | Qt::AlignBaseline) << 96.0 << 16;
    QTest::newRow("bottom, italic")
        << u"Note"_s << QPoint(10, 1040) << font(u"Courier New"_s, 9, false, true)
        << QColor(Qt::darkBlue) << int(Qt::AlignLeft | Qt::AlignBottom) << 96.0 << 12;
    QTest::newRow("printer resolution")
        << u"Odometer"_s << QPoint(2400, 3000) << font(u"Arial"_s, 10) << QColor(Qt::black)
        << topLeft << 600.0 << 83;
    QTest::newRow("not Latin-1") << u"Coût ≥ 5 € — ✓"_s << QPoint(50, 60) << font(u"Arial"_s, 10)
                                 << QColor(Qt::black) << topLeft << 96.0 << 13;
}

void TestEmf::roundTrip() {
    QFETCH(QString, text);
    QFETCH(QPoint, pos);
    QFETCH(QFont, font);
    QFETCH(QColor, colour);
    QFETCH(int, alignment);
    QFETCH(double, dpi);
    QFETCH(int, pixels);

    EmfWriter w;
    w.beginPage(QSize(qRound(8.5 * dpi), 11 * int(dpi)), dpi);
    w.text(pos, text, font, colour, Qt::Alignment(alignment));
    EmfReadResult read = EmfReader::read(w.endPage());
    QVERIFY2(read.ok(), qPrintable(read.error));

    const QList<EmfText> texts = EmfPlayer(read.document).texts();
    QCOMPARE(texts.size(), 1);
    const EmfText& t = texts.first();
    QCOMPARE(t.text, text);
    QCOMPARE(t.position, QPointF(pos));
    QCOMPARE(int(t.alignment), alignment);
    QCOMPARE(t.family, font.family());
    QCOMPARE(t.pixelHeight, double(pixels));
    QCOMPARE(t.weight, int(font.weight()));
    QCOMPARE(t.italic, font.italic());
    QCOMPARE(t.colour, colour);
}

void TestEmf::textsInDrawingOrder() {
    const QList<Drawn> drawn{
        {u"first"_s, {10, 10}, font(u"Arial"_s, 10), Qt::black, Qt::AlignLeft},
        {u"second"_s, {20, 30}, font(u"Arial"_s, 12, true), Qt::blue, Qt::AlignRight},
        {u"third"_s, {30, 50}, font(u"Arial"_s, 10), Qt::black, Qt::AlignLeft},
    };
    EmfReadResult read = EmfReader::read(pageWith(drawn));
    QVERIFY(read.ok());
    const QList<EmfText> texts = EmfPlayer(read.document).texts();
    QCOMPARE(texts.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(texts[i].text, drawn[i].text);
        QCOMPARE(texts[i].position, QPointF(drawn[i].pos));
        QCOMPARE(texts[i].colour, drawn[i].colour);
    }
    QCOMPARE(texts[1].weight, 700);
    QCOMPARE(texts[2].weight, 400); // back to the first font after the bold one
}

void TestEmf::structure_data() {
    QTest::addColumn<QByteArray>("emf");
    EmfWriter empty;
    empty.beginPage(letter, 96);
    QTest::newRow("empty page") << empty.endPage();
    QTest::newRow("report page") << reportPage();
    QTest::newRow("one text") << pageWith(
        {{u"x"_s, {1, 1}, font(u"Arial"_s, 10), Qt::black, Qt::AlignLeft}});
    EmfWriter open;
    open.beginPage(letter, 96);
    open.pushClip(QRect(0, 0, 10, 10));
    open.text({1, 1}, u"clip left open"_s, font(u"Arial"_s, 10), Qt::black);
    QTest::newRow("clip left open") << open.endPage();
}

void TestEmf::structure() {
    QFETCH(QByteArray, emf);
    const QStringList faults = emfStructureFaults(emf);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; "_s)));
    EmfReadResult read = EmfReader::read(emf);
    QVERIFY2(read.ok(), qPrintable(read.error));
    QCOMPARE(read.document.header().bytes, quint32(emf.size()));
    QCOMPARE(qsizetype(read.document.header().records), read.document.records().size());
}

void TestEmf::headerDescribesThePage() {
    EmfReadResult read = EmfReader::read(reportPage());
    QVERIFY(read.ok());
    const EmfHeader& h = read.document.header();
    QCOMPARE(h.devicePx, letter);
    QCOMPARE(h.deviceMm, QSize(216, 279));
    QCOMPARE(h.deviceUm, QSize(215900, 279400));
    QCOMPARE(h.frame, QRect(QPoint(0, 0), QPoint(21590, 27940)));
    QCOMPARE(h.description, u"Odolog"_s);
    QVERIFY(h.bounds.contains(QRect(96, 96, 624, 200)));
    QVERIFY(h.bounds.right() < 800);
    QCOMPARE(EmfPlayer(read.document).pictureRect(), QRectF(0, 0, 816, 1056));
}

void TestEmf::drawsWhatWasRecorded() {
    const QImage image = render(reportPage());
    QCOMPARE(image.pixel(200, 225), qRgb(255, 255, 0));        // inside the yellow box
    QCOMPARE(image.pixel(450, 225), qRgb(255, 0, 0));          // the red one has no frame
    QCOMPARE(darkPixels(image, QRect(96, 210, 1, 30)), 30);    // the yellow box's frame
    QVERIFY(darkPixels(image, QRect(100, 119, 600, 3)) > 500); // the two-pixel rule
    QVERIFY(darkPixels(image, QRect(96, 96, 120, 22)) > 50);   // the title's glyphs
    QCOMPARE(darkPixels(image, QRect(0, 400, 816, 656)), 0);   // nothing below
}

void TestEmf::clipStopsText() {
    const QImage image = render(reportPage());
    // The long text is cut at the clip's right edge (x 195); an unclipped copy
    // of the same font would reach far beyond.
    QVERIFY(darkPixels(image, QRect(96, 150, 100, 20)) > 20);
    QCOMPARE(darkPixels(image, QRect(198, 148, 400, 24)), 0);
}

void TestEmf::ellipseIsDrawn() {
    EmfWriter w;
    w.beginPage(letter, 96);
    w.ellipse(QRect(100, 100, 201, 101), QPen(Qt::black, 1), QBrush(Qt::green));
    const QByteArray emf = w.endPage();
    QVERIFY(emfStructureFaults(emf).isEmpty());
    const QImage image = render(emf);
    QCOMPARE(image.pixel(200, 150), qRgb(0, 255, 0));       // the middle is filled
    QCOMPARE(image.pixel(102, 102), qRgb(255, 255, 255));   // the box's corner is not
    QVERIFY(darkPixels(image, QRect(99, 140, 4, 20)) > 10); // the outline at the left
    QCOMPARE(darkPixels(image, QRect(0, 0, 816, 98)), 0);
}

void TestEmf::otherReader_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QString>("anchor");
    // That reader puts a top-aligned text's baseline 0.9 of the font size below
    // the reference point and takes a bottom-aligned one as standing on its baseline.
    QTest::addColumn<double>("baselineShift");

    QTest::newRow("left top") << u"Auto Name"_s << QPoint(96, 100) << font(u"Arial"_s, 10)
                              << QColor(Qt::black) << int(Qt::AlignLeft | Qt::AlignTop)
                              << u"start"_s << 0.9;
    QTest::newRow("right top, colour")
        << u"$1,234.50"_s << QPoint(700, 500) << font(u"Arial"_s, 8) << QColor(0x12, 0x34, 0x56)
        << int(Qt::AlignRight | Qt::AlignTop) << u"end"_s << 0.9;
    QTest::newRow("centre baseline")
        << u"Page 2 of 3"_s << QPoint(408, 1000) << font(u"Times New Roman"_s, 12, true)
        << QColor(Qt::red) << int(Qt::AlignHCenter | Qt::AlignBaseline) << u"middle"_s << 0.0;
    QTest::newRow("left bottom") << u"Footer"_s << QPoint(20, 1040) << font(u"Courier New"_s, 9)
                                 << QColor(Qt::blue) << int(Qt::AlignLeft | Qt::AlignBottom)
                                 << u"start"_s << 0.0;
}

void TestEmf::otherReader() {
    QFETCH(QString, text);
    QFETCH(QPoint, pos);
    QFETCH(QFont, font);
    QFETCH(QColor, colour);
    QFETCH(int, alignment);
    QFETCH(QString, anchor);
    QFETCH(double, baselineShift);

    const QString tool = QStandardPaths::findExecutable(u"emf2svg-conv"_s);
    if (tool.isEmpty())
        QSKIP("emf2svg-conv is not installed (Debian package emf2svg): no second reader to compare "
              "with");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString emfPath = dir.filePath(u"page.emf"_s), svgPath = dir.filePath(u"page.svg"_s);
    {
        QFile f(emfPath);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A neighbour text on the page makes sure each text is found by its own content.
        f.write(
            pageWith({{text, pos, font, colour, Qt::Alignment(alignment)},
                      {u"neighbour"_s, {5, 5}, ::font(u"Arial"_s, 20), Qt::green, Qt::AlignLeft}}));
    }
    QProcess run;
    run.start(tool, {u"-i"_s, emfPath, u"-o"_s, svgPath});
    QVERIFY(run.waitForFinished(30000));
    QCOMPARE(run.exitCode(), 0);
    QFile svg(svgPath);
    QVERIFY(svg.open(QIODevice::ReadOnly));

    QXmlStreamReader xml(&svg);
    int found = 0;
    const int pixels = EmfWriter::pixelHeight(font, 96);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"text")
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        const QString content = xml.readElementText();
        if (content != text)
            continue;
        ++found;
        QCOMPARE(a.value(u"x"_s).toDouble(), double(pos.x()));
        QCOMPARE(a.value(u"y"_s).toDouble(), pos.y() + baselineShift * pixels);
        QCOMPARE(a.value(u"font-size"_s).toDouble(), double(pixels));
        QCOMPARE(a.value(u"font-family"_s).toString(), font.family());
        QCOMPARE(a.value(u"fill"_s).toString().toLower(), colour.name());
        QCOMPARE(a.value(u"text-anchor"_s).toString(), anchor);
        QCOMPARE(a.value(u"font-weight"_s).toInt(), int(font.weight()));
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(found, 1);
}

void TestEmf::hostile_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<int>("records");

    QTest::newRow("empty") << QByteArray() << u"too short"_s << qint64(0) << 0;
    QTest::newRow("seven bytes") << QByteArray(7, '\1') << u"too short"_s << qint64(0) << 0;
    QTest::newRow("not a metafile")
        << QByteArray(200, 'x') << u"not an enhanced metafile"_s << qint64(0) << 0;
    QTest::newRow("header larger than file")
        << header(88).left(60) << u"does not fit"_s << qint64(0) << 0;
    QTest::newRow("header size beyond file")
        << header(88).replace(4, 4, u32(4096)) << u"does not fit"_s << qint64(0) << 0;
    QTest::newRow("no end record")
        << header() << u"ends before its end-of-file record"_s << qint64(88) << 1;
    QTest::newRow("record cut") << header() + u32(27) << u"ends before its end-of-file record"_s
                                << qint64(88) << 1;
    QTest::newRow("record smaller than 8")
        << header() + u32(27) + u32(4) + eof() << u"size of 4 bytes"_s << qint64(88) << 1;
    QTest::newRow("size not a multiple of 4")
        << header() + u32(27) + u32(14) + QByteArray(8, '\0') + eof() << u"size of 14 bytes"_s
        << qint64(88) << 1;
    QTest::newRow("size beyond file")
        << header() + record(27, u32(1) + u32(2)).replace(4, 4, u32(0x7FFFFFF0))
        << u"does not fit the file"_s << qint64(88) << 1;
    QTest::newRow("size wraps around")
        << header() + record(27, u32(1) + u32(2)).replace(4, 4, u32(0xFFFFFFFC))
        << u"does not fit the file"_s << qint64(88) << 1;
    QTest::newRow("second header")
        << header() + header() + eof() << u"second header"_s << qint64(88) << 1;
    QTest::newRow("huge claims are only claims")
        << header(88, 0xFFFFFFFF, 0xFFFFFFFF) + eof() << QString() << qint64(-1) << 2;
}

void TestEmf::hostile() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    QFETCH(qint64, offset);
    QFETCH(int, records);
    EmfReadResult read = EmfReader::read(bytes);
    QVERIFY2(read.error.contains(error, Qt::CaseInsensitive), qPrintable(read.error));
    QCOMPARE(read.ok(), error.isEmpty());
    QCOMPARE(read.errorOffset, offset);
    QCOMPARE(read.document.records().size(), qsizetype(records));
    // Even a refused file must be safe to hand to the player.
    QImage image(50, 50, QImage::Format_RGB32);
    QPainter painter(&image);
    EmfPlayer(read.document).play(painter, QRectF(0, 0, 50, 50));
}

void TestEmf::damagedRecordsAreSkipped_data() {
    QTest::addColumn<QByteArray>("body");
    const QByteArray bounds = u32(0) + u32(0) + u32(10) + u32(10);
    QTest::newRow("polygon claims a million points")
        << record(3, bounds + u32(1000000) + u32(1) + u32(2));
    QTest::newRow("poly-polygon counts overflow")
        << record(8, bounds + u32(0x40000000) + u32(0x40000000) + u32(3) + u32(1) + u32(1));
    QTest::newRow("poly-polygon counts disagree")
        << record(8, bounds + u32(1) + u32(1) + u32(5) + u32(1) + u32(1));
    QTest::newRow("text longer than record")
        << record(84, bounds + u32(1) + u32(0) + u32(0) + u32(1) + u32(1) + u32(0x7FFFFFFF) +
                          u32(76) + u32(0) + bounds + u32(0));
    QTest::newRow("text offset far away")
        << record(84, bounds + u32(1) + u32(0) + u32(0) + u32(1) + u32(1) + u32(2) +
                          u32(0xFFFFFFF0) + u32(0) + bounds + u32(0));
    QTest::newRow("font cut short") << record(82, u32(1) + u32(12));
    QTest::newRow("bitmap of 2^31 pixels") << record(
        81, bounds + QByteArray(56, '\0').replace(24, 4, u32(80)).replace(28, 4, u32(40)) +
                u32(40) + u32(0x10000) + u32(0x8000) + u32(0x00010001) + QByteArray(24, '\0'));
    QTest::newRow("restore beyond saved") << record(34, u32(quint32(-50)));
    QTest::newRow("select unknown object") << record(37, u32(12345));
}

void TestEmf::damagedRecordsAreSkipped() {
    QFETCH(QByteArray, body);
    QByteArray file =
        header() + body + record(27, u32(5) + u32(5)) + record(54, u32(40) + u32(40)) + eof();
    EmfReadResult read = EmfReader::read(file);
    QVERIFY2(read.ok(), qPrintable(read.error));
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const EmfPlayer::Statistics stats =
        EmfPlayer(read.document).play(painter, QRectF(0, 0, 100, 100));
    painter.end();
    QCOMPARE(stats.damaged + stats.skipped, 1);
    // The line after the damaged record is still drawn.
    QVERIFY(darkPixels(image, QRect(0, 0, 100, 100)) > 10);
}

void TestEmf::mappingModes_data() {
    QTest::addColumn<QByteArray>("setup");
    QTest::addColumn<QByteArray>("box"); // should land on pixels 10 to 20 of both axes
    auto mode = [](quint32 m) { return record(17, u32(m)); };
    QTest::newRow("text") << QByteArray() << rectL(10, 10, 20, 20);
    QTest::newRow("low metric") << mode(2) << rectL(100, -100, 200, -200);
    QTest::newRow("high metric") << mode(3) << rectL(1000, -1000, 2000, -2000);
    QTest::newRow("low English") << mode(4) << rectL(40, -40, 78, -78);
    QTest::newRow("high English") << mode(5) << rectL(394, -394, 787, -787);
    QTest::newRow("twips") << mode(6) << rectL(567, -567, 1134, -1134);
    QTest::newRow("anisotropic") << mode(8) + record(9, i32(1000) + i32(500)) +
                                        record(11, i32(100) + i32(50))
                                 << rectL(100, 100, 200, 200);
    QTest::newRow("isotropic keeps units square")
        << mode(7) + record(9, i32(1000) + i32(500)) + record(11, i32(100) + i32(100))
        << rectL(100, 100, 200, 200);
    QTest::newRow("origins") << mode(8) + record(9, i32(10) + i32(10)) +
                                    record(11, i32(10) + i32(10)) + record(10, i32(50) + i32(50)) +
                                    record(12, i32(5) + i32(5))
                             << rectL(55, 55, 65, 65);
    QTest::newRow("world transform") << record(35, QByteArray()
                                                       .append(u32(0x40000000))
                                                       .append(u32(0))
                                                       .append(u32(0))
                                                       .append(u32(0x40000000))
                                                       .append(u32(0))
                                                       .append(u32(0))) // scale 2
                                     << rectL(5, 5, 10, 10);
    const QByteArray region =
        u32(32) + u32(1) + u32(1) + u32(16) + rectL(10, 10, 21, 21) + rectL(10, 10, 21, 21);
    QTest::newRow("clip region") << record(75, u32(quint32(region.size())) + u32(5) + region)
                                 << rectL(0, 0, 100, 100);
    QTest::newRow("filled region")
        << record(39, u32(1) + u32(0) + u32(0) + u32(0)) +
               record(71, rectL(10, 10, 20, 20) + u32(quint32(region.size())) + u32(1) + region)
        << rectL(0, 0, 0, 0);
    QTest::newRow("saved and restored")
        << mode(2) + record(33, {}) + mode(3) + record(34, i32(-1)) << rectL(100, -100, 200, -200);
}

void TestEmf::mappingModes() {
    QFETCH(QByteArray, setup);
    QFETCH(QByteArray, box);
    const QByteArray blackBrush = record(37, u32(0x80000004));
    const QByteArray nullPen = record(37, u32(0x80000008));
    const QImage image = play(picture(setup + blackBrush + nullPen + record(43, box)));
    QCOMPARE(image.pixel(15, 15), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(12, 18), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(5, 15), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(15, 25), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(25, 5), qRgb(255, 255, 255));
}

void TestEmf::bitmaps_data() {
    // A 2 x 2 bitmap: top row red, green; bottom row blue, white. Rows bottom-up
    // unless the height is negative, each padded to 4 bytes.
    QTest::addColumn<int>("bpp");
    QTest::addColumn<int>("height");
    QTest::addColumn<QByteArray>("palette");
    QTest::addColumn<QByteArray>("pixels");
    const QByteArray rgbw = u32(0x00FF0000) + u32(0x0000FF00) + u32(0x000000FF) + u32(0x00FFFFFF);
    QTest::newRow("24 bit") << 24 << 2 << QByteArray()
                            << QByteArray::fromHex("FF0000FFFFFF0000"
                                                   "0000FF00FF000000");
    QTest::newRow("24 bit top-down") << 24 << -2 << QByteArray()
                                     << QByteArray::fromHex("0000FF00FF000000"
                                                            "FF0000FFFFFF0000");
    QTest::newRow("32 bit") << 32 << 2 << QByteArray()
                            << QByteArray::fromHex("FF000000FFFFFF00"
                                                   "0000FF0000FF0000");
    QTest::newRow("8 bit") << 8 << 2 << rgbw
                           << QByteArray::fromHex("02030000"
                                                  "00010000");
    QTest::newRow("4 bit") << 4 << 2 << rgbw + QByteArray(48, '\0')
                           << QByteArray::fromHex("23000000"
                                                  "01000000");
    QTest::newRow("1 bit, two-colour halves") << 1 << 2 << u32(0x00FF0000) + u32(0x000000FF)
                                              << QByteArray::fromHex("40000000"
                                                                     "40000000");
}

void TestEmf::bitmaps() {
    QFETCH(int, bpp);
    QFETCH(int, height);
    QFETCH(QByteArray, palette);
    QFETCH(QByteArray, pixels);
    QByteArray info = u32(40) + i32(2) + i32(height) + u32(1 | (quint32(bpp) << 16)) + u32(0) +
                      u32(0) + u32(0) + u32(0) + u32(0) + u32(0) + palette;
    const quint32 offBmi = 80, offBits = offBmi + quint32(info.size());
    QByteArray body = rectL(0, 0, 99, 99) + i32(0) + i32(0) + i32(0) + i32(0) + i32(2) + i32(2) +
                      u32(offBmi) + u32(quint32(info.size())) + u32(offBits) +
                      u32(quint32(pixels.size())) + u32(0) + u32(0x00CC0020) + i32(100) + i32(100) +
                      info + pixels;
    const QImage image = play(picture(record(81, body)));
    if (bpp == 1) { // left column the first colour, right column the second
        QCOMPARE(image.pixel(25, 25), qRgb(255, 0, 0));
        QCOMPARE(image.pixel(75, 75), qRgb(0, 0, 255));
        return;
    }
    QCOMPARE(image.pixel(25, 25), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(75, 25), qRgb(0, 255, 0));
    QCOMPARE(image.pixel(25, 75), qRgb(0, 0, 255));
    QCOMPARE(image.pixel(75, 75), qRgb(255, 255, 255));
}

// Values at the ends of the 32-bit range in fields the player computes with.
void TestEmf::extremeValuesAreNoFault_data() {
    QTest::addColumn<QByteArray>("records");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QRgb>("colour");
    constexpr qint32 lowest = std::numeric_limits<qint32>::min();
    constexpr qint32 highest = std::numeric_limits<qint32>::max();
    const QByteArray square = record(37, u32(0x80000004)) + record(37, u32(0x80000008)) +
                              record(43, rectL(10, 10, 20, 20));
    QTest::newRow("clip region over the whole 32-bit plane")
        << clipRegion(lowest, lowest, highest, highest) + square << QPoint(15, 15) << qRgb(0, 0, 0);
    QTest::newRow("clip region whose far edges are the lowest value")
        << clipRegion(0, 0, lowest, lowest) + square << QPoint(15, 15) << qRgb(255, 255, 255);
    QTest::newRow("clip region from the lowest to the highest value, intersected")
        << clipRegion(0, 0, 100, 100) + clipRegion(lowest, lowest, highest, highest, 1) + square
        << QPoint(15, 15) << qRgb(0, 0, 0);
    QTest::newRow("font escapement of the lowest value")
        << fontRecord(-20, lowest) + textRecord(50, 50, u"WWW"_s) << QPoint(5, 95)
        << qRgb(255, 255, 255);
    QTest::newRow("pen width of the lowest value")
        << record(38, u32(1) + u32(0) + i32(lowest) + i32(0) + u32(0)) + record(37, u32(1)) +
               record(54, i32(50) + i32(50))
        << QPoint(50, 50) << qRgb(0, 0, 0);
    {
        // A 2 x 2 bitmap whose source rows lie at the lowest value.
        const QByteArray info =
            u32(40) + i32(2) + i32(2) + u32(1 | (24u << 16)) + QByteArray(24, '\0');
        const QByteArray pixels(16, '\0');
        const quint32 offBmi = 80, offBits = offBmi + quint32(info.size());
        const QByteArray body = rectL(0, 0, 99, 99) + i32(0) + i32(0) + i32(0) + i32(lowest) +
                                i32(2) + i32(lowest) + u32(offBmi) + u32(quint32(info.size())) +
                                u32(offBits) + u32(quint32(pixels.size())) + u32(0) +
                                u32(0x00CC0020) + i32(100) + i32(100) + info + pixels;
        QTest::newRow("bitmap rows at the lowest value")
            << record(81, body) << QPoint(50, 50) << qRgb(255, 255, 255);
    }
}

void TestEmf::extremeValuesAreNoFault() {
    QFETCH(QByteArray, records);
    QFETCH(QPoint, pixel);
    QFETCH(QRgb, colour);
    const Played p = playCounted(picture(records));
    QCOMPARE(p.stats.damaged, 0);
    QCOMPARE(p.stats.played + p.stats.skipped, p.records);
    QCOMPARE(p.image.pixel(pixel), colour);
}

// Records that would keep the painter busy for seconds are refused, the page is
// reported as damaged, and what comes after them is still drawn.
void TestEmf::costlyRecordsAreRefused_data() {
    QTest::addColumn<QByteArray>("records");
    QList<QPoint> zigzag, star;
    for (int i = 0; i < 1000; ++i)
        zigzag << (i % 2 ? QPoint(99, 99 - i % 3) : QPoint(0, i % 3));
    for (int i = 0; i < 1000; ++i) {
        const double a = i * 2 * M_PI * 0.45;
        star << QPoint(50 + int(50 * std::cos(a)), 50 + int(50 * std::sin(a)));
    }
    QTest::newRow("a wide line crossing the page a thousand times") << widePen(3) + poly(4, zigzag);
    QTest::newRow("a star of a thousand points, filled")
        << record(37, u32(0x80000004)) + poly(3, star);
    QByteArray glyphs = fontRecord(-90);
    for (int i = 0; i < 2000; ++i)
        glyphs += textRecord(10, 10, u"W"_s);
    QTest::newRow("two thousand glyphs larger than the glyph cache takes") << glyphs;
    QByteArray regions;
    for (int k = 0; k < 20; ++k) {
        QByteArray rects;
        for (int i = 0; i < 10000; ++i)
            rects += rectL((i * 7 + k) % 90, (i * 13 + k) % 90, (i * 7 + k) % 90 + 3,
                           (i * 13 + k) % 90 + 2);
        const QByteArray region =
            u32(32) + u32(1) + u32(10000) + u32(160000) + rectL(0, 0, 100, 100) + rects;
        regions += record(75, u32(quint32(region.size())) + u32(k ? 3 : 5) + region);
    }
    QTest::newRow("clip regions of ten thousand rectangles, joined by exclusive or")
        << regions + record(75, u32(0) + u32(5));
}

void TestEmf::costlyRecordsAreRefused() {
    QFETCH(QByteArray, records);
    for (const QSize size : {QSize(100, 100), QSize(816, 1056)}) {
        const Played p = playCounted(picture(records + lastSquare()), size);
        QVERIFY2(p.stats.refused > 0, qPrintable(u"%1x%2"_s.arg(size.width()).arg(size.height())));
        QVERIFY(!p.stats.complete());
        QVERIFY(p.stats.damaged >= p.stats.refused);
        QCOMPARE(p.stats.played + p.stats.skipped + p.stats.damaged, p.records);
        const QPoint square(size.width() * 85 / 100, size.height() * 85 / 100);
        QCOMPARE(p.image.pixel(square), qRgb(0, 0, 0));
    }
}

// A shape far larger than the page is cut down to what shows: drawn exactly as
// the same shape ending just outside the page, and not refused.
void TestEmf::shapesFarOutsideAreCutNotRefused_data() {
    QTest::addColumn<QByteArray>("far");
    QTest::addColumn<QByteArray>("near");
    const int far = 4000000;
    QTest::newRow("wide diagonal line") << widePen(3) + poly(4, {{-far, -far}, {far, far}})
                                        << widePen(3) + poly(4, {{-10, -10}, {110, 110}});
    QTest::newRow("wide line around a corner")
        << widePen(5) + poly(4, {{-far, 50}, {50, 50}, {50, far}})
        << widePen(5) + poly(4, {{-10, 50}, {50, 50}, {50, 110}});
    // The dashes start at the line's start; a start a whole number of dash
    // periods (6 pen widths) further away keeps them in step.
    QTest::newRow("wide dashed line")
        << widePen(3, 1) + poly(4, {{-10 - 18 * 200000, 40}, {far, 40}})
        << widePen(3, 1) + poly(4, {{-10, 40}, {110, 40}});
    const QByteArray black = record(37, u32(0x80000004)) + record(37, u32(0x80000008));
    // Two sides from (50, 20) through the page; the third side below it.
    const int t = far / 2;
    QTest::newRow("filled triangle")
        << black + poly(3, {{50, 20}, {50 + t, 20 + 2 * t}, {50 - t, 20 + 2 * t}})
        << black + poly(3, {{50, 20}, {100, 120}, {0, 120}});
}

void TestEmf::shapesFarOutsideAreCutNotRefused() {
    QFETCH(QByteArray, far);
    QFETCH(QByteArray, near);
    const Played cut = playCounted(picture(far));
    const Played whole = playCounted(picture(near));
    QCOMPARE(cut.stats.refused, 0);
    QCOMPARE(cut.stats.damaged, 0);
    QVERIFY(darkPixels(whole.image, QRect(0, 0, 100, 100)) > 100);
    int differing = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            if (std::abs(qGray(cut.image.pixel(x, y)) - qGray(whole.image.pixel(x, y))) > 8)
                ++differing;
    QCOMPARE(differing, 0);
}

// Every page our writer records is drawn whole: as a thumbnail, on the screen at
// 96 dpi and at its own resolution up to a printer's.
void TestEmf::ourPagesDrawWhole_data() {
    QTest::addColumn<double>("dpi");
    QTest::addColumn<QSize>("size"); // empty: the page's own size
    for (const double dpi : {96.0, 300.0, 600.0}) {
        for (const QSize size : {QSize(160, 120), QSize(816, 1056), QSize()}) {
            const QString name = u"%1 dpi into %2"_s.arg(dpi).arg(
                size.isEmpty() ? u"its own size"_s
                               : u"%1x%2"_s.arg(size.width()).arg(size.height()));
            QTest::newRow(qPrintable(name)) << dpi << size;
        }
    }
}

void TestEmf::ourPagesDrawWhole() {
    QFETCH(double, dpi);
    QFETCH(QSize, size);
    const QByteArray page = richPage(dpi);
    if (size.isEmpty())
        size = QSize(int(std::lround(816 * dpi / 96)), int(std::lround(1056 * dpi / 96)));
    const Played p = playCounted(page, size);
    QVERIFY(p.records > 300);
    QCOMPARE(p.stats.refused, 0);
    QCOMPARE(p.stats.damaged, 0);
    QVERIFY(p.stats.complete());
}

// A clip costs its size each time the painter is given it; a state restored
// brings back a clip the painter already has, so saving and restoring around
// every record under a complex clip costs nothing more.
void TestEmf::restoredClipIsNotGivenAgain() {
    QByteArray rects;
    for (int i = 0; i < 500; ++i)
        rects += rectL(i % 25 * 4, i / 25 * 5, i % 25 * 4 + 2, i / 25 * 5 + 3);
    const QByteArray region =
        u32(32) + u32(1) + u32(500) + u32(8000) + rectL(0, 0, 100, 100) + rects;
    QByteArray records = record(75, u32(quint32(region.size())) + u32(5) + region);
    for (int k = 0; k < 3000; ++k)
        records +=
            record(33, {}) + record(34, i32(-1)) + record(15, i32(k % 100) + i32(0) + u32(0));
    const Played p = playCounted(picture(records));
    QCOMPARE(p.stats.refused, 0);
    QVERIFY(p.stats.complete());
    QCOMPARE(p.stats.played, p.records);
    QCOMPARE(p.image.pixel(0, 0), qRgb(0, 0, 0));       // inside the first rectangle
    QCOMPARE(p.image.pixel(3, 0), qRgb(255, 255, 255)); // between rectangles
}

QTEST_MAIN(TestEmf)
#include "tst_emf.moc"
