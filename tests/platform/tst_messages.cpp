#include "platform/BusyCursor.h"
#include "platform/OdologError.h"
#include "support/ScriptedMessages.h"

#include <QtTest>

class TestMessages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void titlesAndAnswers();
    void fileDialogCancelled();
    void guardShowsErrorBox();
    void busyCursorRestoredOnThrow();
};

void TestMessages::titlesAndAnswers() {
    ScriptedMessages m;
    m.expect(MessageKind::Confirm, false)
        .expect(MessageKind::Information, true)
        .expect(MessageKind::Notice);
    QVERIFY(!Messages::confirm(QStringLiteral("Are you sure you want to exit Odolog?")));
    QVERIFY(Messages::information(QStringLiteral("Would you like?")));
    Messages::notice(QStringLiteral("Hello"));
    QVERIFY2(m.clean(), qPrintable(m.report()));
    QCOMPARE(m.shown().at(0).title, QStringLiteral("Confirm"));
    QCOMPARE(m.shown().at(1).title, QStringLiteral("Information"));
    QCOMPARE(m.shown().at(2).title, QStringLiteral("Odolog 2.01"));
}

void TestMessages::fileDialogCancelled() {
    ScriptedMessages m;
    m.expectFile(MessageKind::OpenFile, QString());
    FileDialogRequest request;
    request.filter = QStringLiteral("Odolog Reports|*.qrp");
    QVERIFY(!Messages::openFile(request).accepted);
    QCOMPARE(m.fileRequests().at(0).filter, request.filter);
    QVERIFY(m.clean());
}

void TestMessages::guardShowsErrorBox() {
    ScriptedMessages m;
    m.expect(MessageKind::Error);
    const bool ok =
        guarded([] { throw DatabaseError(QStringLiteral("Field 'Auto Make' must have a value")); });
    QVERIFY(!ok);
    QCOMPARE(m.texts(), QStringList{QStringLiteral("Field 'Auto Make' must have a value")});
    QVERIFY(m.clean());
}

void TestMessages::busyCursorRestoredOnThrow() {
    try {
        BusyCursor busy;
        QCOMPARE(BusyCursor::depth(), 1);
        throw OdologError(QStringLiteral("x"));
    } catch (const OdologError&) {
    }
    QCOMPARE(BusyCursor::depth(), 0);
}

QTEST_GUILESS_MAIN(TestMessages)
#include "tst_messages.moc"
