// How the run turns field values into printed text: display forms of each kind
// of field, and masks on numbers and dates.
#include "reports/engine/FieldText.h"
#include "support/Pinned.h"

#include <QtTest>

class TestFieldText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void display_data();
    void display();
};

void TestFieldText::display_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("text");
    const QVariant empty;
    QTest::newRow("text as stored")
        << int(ReportFieldType::Text) << QVariant(QStringLiteral(" Ford ")) << ""
        << " Ford ";
    QTest::newRow("text ignores mask")
        << int(ReportFieldType::Text) << QVariant(QStringLiteral("12")) << "0.00"
        << "12";
    QTest::newRow("float general") << int(ReportFieldType::Float) << QVariant(31.25) << ""
                                   << "31.25";
    QTest::newRow("float whole") << int(ReportFieldType::Float) << QVariant(1995.0) << ""
                                 << "1995";
    QTest::newRow("float 15 digits") << int(ReportFieldType::Float) << QVariant(1.0 / 3.0) << ""
                                     << "0.333333333333333";
    QTest::newRow("currency") << int(ReportFieldType::Currency) << QVariant(1234.5) << ""
                              << "$1,234.50";
    QTest::newRow("integer") << int(ReportFieldType::Integer) << QVariant(42) << ""
                             << "42";
    QTest::newRow("date") << int(ReportFieldType::Date) << QVariant(45356.0) << ""
                          << "3/5/24";
    QTest::newRow("date mask") << int(ReportFieldType::Date) << QVariant(45356.0) << "dd.MM.yyyy"
                               << "05.03.2024";
    QTest::newRow("memo in full") << int(ReportFieldType::Memo) << QVariant(QStringLiteral("a\nb"))
                                  << ""
                                  << "a\nb";
    QTest::newRow("empty float") << int(ReportFieldType::Float) << empty << ""
                                 << "";
    QTest::newRow("empty float masked") << int(ReportFieldType::Float) << empty << "#,###,##0.00"
                                        << "0.00";
    QTest::newRow("empty date masked") << int(ReportFieldType::Date) << empty << "dd.MM.yyyy"
                                       << "";
    QTest::newRow("empty currency") << int(ReportFieldType::Currency) << empty << ""
                                    << "";
    QTest::newRow("masked float") << int(ReportFieldType::Float) << QVariant(23.456)
                                  << "#,###,##0.00"
                                  << "23.46";
    QTest::newRow("masked integer") << int(ReportFieldType::Integer) << QVariant(1234) << "#,##0"
                                    << "1,234";
}
void TestFieldText::display() {
    PinnedLocale us;
    QFETCH(int, type);
    QFETCH(QVariant, value);
    QFETCH(QString, mask);
    QFETCH(QString, text);
    QCOMPARE(FieldText::masked(ReportFieldType(type), value, mask), text);
}

QTEST_GUILESS_MAIN(TestFieldText)
#include "tst_fieldtext.moc"
