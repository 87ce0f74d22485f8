// The help manual as the help window shows it: every page of docs/ is built
// in, every link leads to a page and an anchor that exist, every picture is
// there, and nothing is built in that no page uses or reaches.
#include "app/HelpViewer.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

const QString Prefix = u":/manual/"_s;
const QString PrefixUrl = u"qrc:/manual/"_s;

struct PageContents {
    QStringList links;  // the href of every link, as written
    QStringList images; // the src of every picture, as written
    QSet<QString> anchors;
};

// What the help window's browser makes of a page: its links, pictures and
// anchors, read from the document it lays out.
PageContents contentsOf(QTextBrowser& browser, const QString& page) {
    browser.setSource(QUrl(PrefixUrl + page));
    PageContents contents;
    const QTextDocument* document = browser.document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (const QString& name : block.charFormat().anchorNames())
            contents.anchors.insert(name);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            for (const QString& name : format.anchorNames())
                contents.anchors.insert(name);
            if (format.isAnchor() && !format.anchorHref().isEmpty())
                contents.links << format.anchorHref();
            if (format.isImageFormat())
                contents.images << format.toImageFormat().name();
        }
    }
    contents.links.removeDuplicates();
    contents.images.removeDuplicates();
    return contents;
}

// The page a link or picture on `page` leads to, relative to the manual,
// with the anchor apart; empty when it leaves the manual.
QString target(const QString& page, const QString& reference, QString* anchor = nullptr) {
    const QUrl url(reference);
    if (!url.isRelative())
        return {};
    const QUrl resolved = QUrl(PrefixUrl + page).resolved(url);
    if (anchor)
        *anchor = resolved.fragment();
    const QString path = resolved.adjusted(QUrl::RemoveFragment).toString();
    return path.startsWith(PrefixUrl) ? path.mid(PrefixUrl.size()) : QString();
}

QStringList builtInFiles(const QString& under, const QStringList& filters) {
    return QDir(Prefix + under).entryList(filters, QDir::Files, QDir::Name);
}

} // namespace

class TestManual : public QObject {
    Q_OBJECT

private:
    HelpViewer m_viewer;
    QStringList m_pages;

private Q_SLOTS:
    void initTestCase() {
        // opening the manual registers its resources, as the Help menu does
        m_viewer.showContents(u"odolog.hlp"_s);
        QVERIFY(m_viewer.browser());
        QCOMPARE(m_viewer.browser()->source(), HelpViewer::contentsPage());
        m_pages = builtInFiles(QString(), {u"*.html"_s});
        QVERIFY(m_pages.contains(u"index.html"_s));
    }

    void everyPageIsBuiltIn() {
        const QDir docs(qEnvironmentVariable("ODOLOG_SOURCE_DIR") + u"/docs"_s);
        QVERIFY2(docs.exists(), qPrintable(docs.path()));
        const QStringList written = docs.entryList({u"*.html"_s}, QDir::Files, QDir::Name);
        QVERIFY(!written.isEmpty());
        QCOMPARE(m_pages, written);
        const QStringList pictures =
            QDir(docs.filePath(u"images"_s)).entryList({u"*.png"_s}, QDir::Files, QDir::Name);
        QCOMPARE(builtInFiles(u"images"_s, {u"*"_s}), pictures);
    }

    void page_data() {
        QTest::addColumn<QString>("page");
        for (const QString& page : std::as_const(m_pages))
            QTest::newRow(qPrintable(page)) << page;
    }

    void page() {
        QFETCH(QString, page);
        QTextBrowser& browser = *m_viewer.browser();
        const PageContents contents = contentsOf(browser, page);
        QVERIFY2(!browser.document()->toPlainText().trimmed().isEmpty(), "the page is empty");
        if (page != u"index.html"_s)
            QVERIFY2(contents.links.contains(u"index.html"_s),
                     "the page has no link back to the contents");

        for (const QString& link : contents.links) {
            QString anchor;
            const QString to = target(page, link, &anchor);
            // the pages are read in the help window and, from their installed
            // files, in a web browser: every link stays inside the manual
            QVERIFY2(!to.isEmpty(), qPrintable(u"a link out of the manual: "_s + link));
            QVERIFY2(m_pages.contains(to), qPrintable(u"a link to a missing page: "_s + link));
            if (!anchor.isEmpty()) {
                const PageContents there = to == page ? contents : contentsOf(browser, to);
                QVERIFY2(there.anchors.contains(anchor),
                         qPrintable(u"a link to a missing anchor: "_s + link));
            }
        }
        for (const QString& image : contents.images) {
            const QString file = target(page, image);
            QVERIFY2(!file.isEmpty(), qPrintable(u"a picture from outside: "_s + image));
            QVERIFY2(QFile::exists(Prefix + file),
                     qPrintable(u"a picture that is not built in: "_s + image));
            QVERIFY2(!QImage(Prefix + file).isNull(),
                     qPrintable(u"a picture that does not load: "_s + image));
        }
    }

    void everyPictureIsShownAndEveryPageReached() {
        QTextBrowser& browser = *m_viewer.browser();
        QSet<QString> shown;
        QSet<QString> reached{u"index.html"_s};
        QStringList queue{u"index.html"_s};
        while (!queue.isEmpty()) {
            const QString page = queue.takeFirst();
            const PageContents contents = contentsOf(browser, page);
            for (const QString& image : contents.images)
                shown.insert(target(page, image));
            for (const QString& link : contents.links) {
                const QString to = target(page, link);
                if (m_pages.contains(to) && !reached.contains(to)) {
                    reached.insert(to);
                    queue << to;
                }
            }
        }
        for (const QString& page : std::as_const(m_pages))
            QVERIFY2(reached.contains(page),
                     qPrintable(page + u" cannot be reached from the contents"_s));
        for (const QString& picture : builtInFiles(u"images"_s, {u"*"_s}))
            QVERIFY2(shown.contains(u"images/"_s + picture),
                     qPrintable(picture + u" is built in but no page shows it"_s));
    }
};

QTEST_MAIN(TestManual)
#include "tst_manual.moc"
