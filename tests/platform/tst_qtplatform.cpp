// The Qt implementation of the file dialogs: the filters as Qt shows them, and
// an open dialog that lets a name through that names no file.
#include "platform/Messages.h"
#include "platform/ui/QtPlatform.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

class TestQtPlatform : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void qtFilter_data();
    void qtFilter();
    void openDialogLetsMissingNameThrough();

private:
    MessageBackend* m_previous = nullptr;
};

namespace {

// Answers the file dialog that opens next: records its filters, types `name`
// into it and accepts it.
class FileDialogDriver {
public:
    explicit FileDialogDriver(QString name)
        : m_name(std::move(name)) {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
    }
    QStringList filters;
    QFileDialog::FileMode mode = QFileDialog::Directory;

private:
    void poll() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            if (dialog == nullptr || !dialog->isVisible())
                continue;
            m_timer.stop();
            filters = dialog->nameFilters();
            mode = dialog->fileMode();
            if (mode != QFileDialog::AnyFile) { // would refuse the name with a box of its own
                dialog->reject();
                return;
            }
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(edit != nullptr);
            edit->setText(m_name);
            static_cast<QDialog*>(dialog)->accept(); // as the Open button does
            if (dialog->isVisible())                 // refused: leave the test, not hang in it
                dialog->reject();
            return;
        }
    }
    QString m_name;
    QTimer m_timer;
};

} // namespace

void TestQtPlatform::initTestCase() {
    m_previous = Messages::backend();
    QtPlatform::install();
}

void TestQtPlatform::cleanupTestCase() {
    Messages::setBackend(m_previous);
}

void TestQtPlatform::qtFilter_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("qt");
    QTest::newRow("patterns added") << "Odolog Reports|*.qrp|All|*.*"
                                    << "Odolog Reports (*.qrp);;All (*.*)";
    QTest::newRow("pattern named in the description")
        << "Odolog Report file(*.QRP)|*.QRP|Text file (*.TXT)|*.TXT"
        << "Odolog Report file(*.QRP);;Text file (*.TXT)";
    QTest::newRow("several patterns named") << "Pictures (*.png *.jpg)|*.png;*.jpg"
                                            << "Pictures (*.png *.jpg)";
    QTest::newRow("several patterns added") << "Pictures|*.png;*.jpg"
                                            << "Pictures (*.png *.jpg)";
    QTest::newRow("other brackets") << "Reports (old)|*.qrp"
                                    << "Reports (old) (*.qrp)";
    QTest::newRow("another pattern named") << "Report file (*.txt)|*.QRP"
                                           << "Report file (*.txt) (*.QRP)";
}

void TestQtPlatform::qtFilter() {
    QFETCH(QString, filter);
    QFETCH(QString, qt);
    QCOMPARE(QtPlatform::qtFilter(filter), qt);
}

void TestQtPlatform::openDialogLetsMissingNameThrough() {
    QTemporaryDir dir;
    FileDialogRequest request;
    request.filter = QStringLiteral("Odolog Report file (*.QRP)|*.QRP");
    request.defaultExtension = QStringLiteral("QRP");
    request.directory = dir.path();
    request.mustExist = false;
    FileDialogDriver driver(QStringLiteral("missing.QRP"));
    const FileDialogResult chosen = Messages::openFile(request);
    QCOMPARE(driver.filters, QStringList{QStringLiteral("Odolog Report file (*.QRP)")});
    QCOMPARE(driver.mode, QFileDialog::AnyFile);
    QVERIFY(chosen.accepted);
    QCOMPARE(chosen.fileName, dir.filePath(QStringLiteral("missing.QRP")));
    QCOMPARE(chosen.filterIndex, 1);
    QVERIFY(!QFile::exists(chosen.fileName));
}

QTEST_MAIN(TestQtPlatform)
#include "tst_qtplatform.moc"
