#include "DialogFixture.h"
#include "dialogs/backup.h"
#include "platform/BusyCursor.h"
#include "platform/WebPages.h"
#include "widgets/framework/Gauge.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

const QStringList TableFiles = {
    QStringLiteral("MasterTask_12.db"), QStringLiteral("auto_12.DB"), QStringLiteral("mpg_12.DB"),
    QStringLiteral("repair_12.DB"),     QStringLiteral("task_12.DB"),
};

const QString Completed = QStringLiteral(
    "Backup completed.  If you need to re-install Odolog, copy ALL the files that were just "
    "backed up in to the directory that the new version is installed in (OVERWRITE).");
const QString NotComplete =
    QStringLiteral("The backup is NOT complete.  These files could not be copied:\n");

QString confirmation(const QString& destination) {
    return QStringLiteral("This will make a Backup to ") + destination +
           QStringLiteral(".  Is this correct?");
}

// Records, beside each box, whether the busy cursor was showing.
class WatchedMessages : public ScriptedMessages {
public:
    bool ask(MessageKind kind, const QString& title, const QString& text) override {
        busyDuring << (BusyCursor::depth() > 0);
        return ScriptedMessages::ask(kind, title, text);
    }
    QList<bool> busyDuring;
};

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The names in `dir` that look like data files.
QStringList dataNamesIn(const QString& dir) {
    return QDir(dir).entryList({QStringLiteral("*_12.*")}, QDir::Files, QDir::Name);
}

// A data directory (named as the test wants it) with one vehicle, the data
// object opened on it as at start-up, and the backup manager over it.
struct Fixture {
    WatchedMessages messages;
    QTemporaryDir root;
    QString dataPath;
    std::unique_ptr<OdologData> data;
    std::unique_ptr<TfrmBackup> dialog;

    explicit Fixture(const QString& dataName = QStringLiteral("data")) {
        dataPath = dir(dataName);
        Database::createTables(dataPath);
        Database(dataPath).exec(
            QStringLiteral("INSERT INTO auto_12 (AutoMake, AutoModel, AutoYear, CurrentMilage) "
                           "VALUES ('Honda', 'Civic', 1995, 10250)"));
        data = std::make_unique<OdologData>(std::make_unique<Database>(dataPath));
        dialog = std::make_unique<TfrmBackup>(*data);
    }
    ~Fixture() { dialog.reset(); }

    // A directory below the fixture's root, made when missing.
    QString dir(const QString& relative) const {
        const QString path = root.path() + u'/' + relative;
        QDir().mkpath(path);
        return path;
    }

    QTreeWidgetItem* entry(const QString& path) const {
        for (QTreeWidgetItemIterator it(dialog->DirectoryListBox1); *it; ++it) {
            if ((*it)->data(0, Qt::UserRole).toString() == path)
                return *it;
        }
        return nullptr;
    }

    // A double-click on the list's entry for `path`, as the window system delivers it.
    bool doubleClickEntry(const QString& path) const {
        QTreeWidgetItem* item = entry(path);
        if (!item)
            return false;
        QTreeWidget* list = dialog->DirectoryListBox1;
        list->scrollToItem(item);
        const QPoint at = list->visualItemRect(item).center();
        QWidget* viewport = list->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, at);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
        return true;
    }

    // Opens the dialog on `destination` and starts a backup answered Yes,
    // followed by a box of kind `closing`.
    void backUpTo(const QString& destination, MessageKind closing = MessageKind::Notice) {
        QVERIFY(showActive(dialog.get()));
        dialog->setDirectory(destination);
        messages.expect(MessageKind::Confirm, true).expect(closing);
        QTest::mouseClick(dialog->spdbtnBackup, Qt::LeftButton);
    }
};

} // namespace

class TestBackup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void window();
    void opensOnTheDataDirectory();
    void reopeningReadsTheDirectoriesAgain();
    void buttonFollowsTheDirectory();
    void letterCaseCounts();
    void choosingAPlaceMovesTheList();
    void noCopiesNothing();
    void gaugeSteps_data();
    void gaugeSteps();
    void secondRunStartsFromAnEmptyBar();
    void overwrites();
    void fullPathUnderShortenedLabel_data();
    void fullPathUnderShortenedLabel();
    void noDataFiles();
    void failingFileIsNamed();
    void dataDirectoryByAnotherName();
    void fileListIsReadOnce();
    void places_data();
    void places();
    void step_data();
    void step();
};

void TestBackup::window() {
    Fixture f;
    TfrmBackup& d = *f.dialog;
    QCOMPARE(d.windowTitle(), QStringLiteral("Backup Manager"));
    QCOMPARE(d.size(), QSize(515, 287));
    QCOMPARE(d.minimumSize(), d.maximumSize());
    QCOMPARE(d.font().family(), QStringLiteral("Arial"));
    QCOMPARE(d.font().pointSize(), 8);
    QCOMPARE(d.Label1->text(),
             QStringLiteral("Please select where you want to Backup your Odolog DataFiles..."));
    QCOMPARE(d.Label3->text(), QStringLiteral("Destination:"));
    QVERIFY(d.Label2->font().bold());
    QCOMPARE(d.DriveComboBox1->toolTip(),
             QStringLiteral("Please double-click the desired drive letter to make your Backup in"));
    QCOMPARE(d.DirectoryListBox1->toolTip(),
             QStringLiteral("Please double-click the desired directory to make your Backup in"));
    QCOMPARE(d.spdbtnBackup->text(), QStringLiteral("Backup NOW!"));
    QCOMPARE(d.spdbtnBackup->toolTip(), QStringLiteral("Click to start the Backup procedure"));
    for (QWidget* w : std::initializer_list<QWidget*>{d.DriveComboBox1, d.DirectoryListBox1,
                                                      d.spdbtnBackup, d.Gauge1, d.Label2})
        QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
    QCOMPARE(d.Gauge1->minValue(), 0);
    QCOMPARE(d.Gauge1->maxValue(), 100);
    QCOMPARE(d.Gauge1->progress(), 0);

    QVERIFY(showActive(&d));
    // the list spans the window, 113 high; the gauge lies along the bottom edge
    QCOMPARE(d.DirectoryListBox1->height(), 113);
    QCOMPARE(d.DirectoryListBox1->width(), d.DriveComboBox1->width());
    QCOMPARE(d.Label2->width(), d.DirectoryListBox1->width());
    QCOMPARE(d.Gauge1->geometry(), QRect(0, 287 - 20, 515, 20));
    // top to bottom
    const QList<QWidget*> order{d.Label1, d.DriveComboBox1, d.DirectoryListBox1,
                                d.Label3, d.Label2,         d.spdbtnBackup,
                                d.Gauge1};
    for (int i = 1; i < order.size(); ++i)
        QVERIFY2(order.at(i - 1)->geometry().bottom() < order.at(i)->geometry().top(),
                 qPrintable(order.at(i)->objectName()));
    // hidden, not gone: it opens again
    d.reject();
    QVERIFY(!d.isVisible());
    QVERIFY(showActive(&d));
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
}

void TestBackup::opensOnTheDataDirectory() {
    Fixture f;
    f.dir(QStringLiteral("data/sub"));
    TfrmBackup& d = *f.dialog;
    QCOMPARE(d.dataDirectory(), f.dataPath);
    QCOMPARE(d.directory(), f.dataPath);
    QVERIFY(!d.spdbtnBackup->isEnabled());
    QCOMPARE(d.Label2->accessibleName(), f.dataPath);
    QVERIFY(showActive(&d));
    QCOMPARE(d.Label2->text(), f.dataPath);
    // the chain from the root down to the data directory, its subdirectory below it
    QTreeWidgetItem* current = d.DirectoryListBox1->currentItem();
    QVERIFY(current);
    QCOMPARE(current->data(0, Qt::UserRole).toString(), f.dataPath);
    QCOMPARE(current->text(0), QStringLiteral("data"));
    QCOMPARE(current->childCount(), 1);
    QCOMPARE(current->child(0)->text(0), QStringLiteral("sub"));
    QTreeWidgetItem* top = current;
    while (top->parent())
        top = top->parent();
    QCOMPARE(top->text(0), QStringLiteral("/"));
    QCOMPARE(d.DirectoryListBox1->topLevelItemCount(), 1);
    // the place box shows the place the directory lies in
    const QString place = d.DriveComboBox1->currentData().toString();
    QVERIFY2(place == u"/" || f.dataPath.startsWith(place + u'/'), qPrintable(place));
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
}

void TestBackup::reopeningReadsTheDirectoriesAgain() {
    Fixture f;
    TfrmBackup& d = *f.dialog;
    const QString stick = f.dir(QStringLiteral("media/stick"));
    d.setDirectory(stick);
    QVERIFY(showActive(&d));
    QCOMPARE(d.directory(), stick);
    d.reject();
    // taken away while the window was closed: it opens on what is left above it
    QVERIFY(QDir(f.root.path() + QStringLiteral("/media")).removeRecursively());
    f.dir(QStringLiteral("new"));
    QVERIFY(showActive(&d));
    QCOMPARE(d.directory(), f.root.path());
    QVERIFY(f.entry(f.root.path() + QStringLiteral("/new")));
    QVERIFY(!f.entry(f.root.path() + QStringLiteral("/media")));
    QVERIFY(d.spdbtnBackup->isEnabled());
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
}

void TestBackup::buttonFollowsTheDirectory() {
    Fixture f;
    TfrmBackup& d = *f.dialog;
    QVERIFY(showActive(&d));
    // up to the parent: another directory
    QVERIFY(f.doubleClickEntry(f.root.path()));
    QCOMPARE(d.directory(), f.root.path());
    QVERIFY(d.spdbtnBackup->isEnabled());
    QCOMPARE(d.Label2->accessibleName(), f.root.path());
    QCOMPARE(d.DirectoryListBox1->currentItem()->data(0, Qt::UserRole).toString(), f.root.path());

    // back into the data directory, now one of the current one's subdirectories
    QTreeWidgetItem* data = f.entry(f.dataPath);
    QVERIFY(data);
    QCOMPARE(data->parent(), d.DirectoryListBox1->currentItem());
    QVERIFY(f.doubleClickEntry(f.dataPath));
    QCOMPARE(d.directory(), f.dataPath);
    QVERIFY(!d.spdbtnBackup->isEnabled());

    // Enter on an entry opens it as a double-click does; the window stays open
    d.DirectoryListBox1->setFocus();
    d.DirectoryListBox1->setCurrentItem(f.entry(f.root.path()));
    QTest::keyClick(d.DirectoryListBox1, Qt::Key_Return);
    QCOMPARE(d.directory(), f.root.path());
    QVERIFY(d.spdbtnBackup->isEnabled());
    QVERIFY(d.isVisible());
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
}

void TestBackup::letterCaseCounts() {
    Fixture f(QStringLiteral("Backup"));
    const QString other = f.dir(QStringLiteral("backup"));
    TfrmBackup& d = *f.dialog;
    QVERIFY(showActive(&d));
    QVERIFY(!d.spdbtnBackup->isEnabled());
    QVERIFY(f.doubleClickEntry(f.root.path()));
    QVERIFY(f.doubleClickEntry(other));
    QCOMPARE(d.directory(), other);
    QVERIFY(d.spdbtnBackup->isEnabled());
    QVERIFY(f.doubleClickEntry(f.root.path()));
    QVERIFY(f.doubleClickEntry(f.dataPath));
    QVERIFY(!d.spdbtnBackup->isEnabled());

    // and the backup goes into the other one
    f.backUpTo(other);
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
    QCOMPARE(dataNamesIn(other), TableFiles);
}

void TestBackup::choosingAPlaceMovesTheList() {
    Fixture f;
    TfrmBackup& d = *f.dialog;
    if (QDir::homePath() == u"/")
        QSKIP("the home directory is the root: there is one place only");
    QComboBox* places = d.DriveComboBox1;
    QVERIFY(showActive(&d)); // the places are read when the dialog is shown
    QCOMPARE(places->itemData(0).toString(), QDir::homePath());
    const int root = places->findData(QStringLiteral("/"));
    QVERIFY(root >= 0);
    // the list in the home directory: the box follows it
    d.setDirectory(QDir::homePath());
    QCOMPARE(places->currentIndex(), 0);
    QVERIFY(d.spdbtnBackup->isEnabled());
    // the next place, chosen by key, is the root
    places->setFocus();
    QTest::keyClick(places, Qt::Key_Down);
    QCOMPARE(places->currentIndex(), root);
    QCOMPARE(d.directory(), QStringLiteral("/"));
    QCOMPARE(d.Label2->text(), QStringLiteral("/"));
    QTreeWidgetItem* current = d.DirectoryListBox1->currentItem();
    QCOMPARE(current->text(0), QStringLiteral("/"));
    QVERIFY(current->childCount() > 0); // the root's directories
    QVERIFY(f.entry(QStringLiteral("/tmp")) || f.entry(QStringLiteral("/usr")));
    QVERIFY(d.spdbtnBackup->isEnabled());
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
}

void TestBackup::noCopiesNothing() {
    Fixture f;
    const QString destination = f.dir(QStringLiteral("usb"));
    TfrmBackup& d = *f.dialog;
    d.setDirectory(destination);
    QVERIFY(showActive(&d));
    f.messages.expect(MessageKind::Confirm, false);
    QTest::mouseClick(d.spdbtnBackup, Qt::LeftButton);
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
    QCOMPARE(f.messages.texts(), QStringList{confirmation(destination)});
    QVERIFY(!d.isVisible());
    QVERIFY(QDir(destination).isEmpty());
    QCOMPARE(d.Gauge1->progress(), 0);
    QCOMPARE(BusyCursor::depth(), 0);
    QCOMPARE(f.messages.busyDuring, QList<bool>{false});
}

void TestBackup::gaugeSteps_data() {
    QTest::addColumn<int>("removed"); // table files taken away after opening
    QTest::addColumn<int>("added");   // other files of the data files' form
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<QList<int>>("copiedAt");
    QTest::newRow("three files") << 2 << 0 << QList<int>{33, 66, 99, 100} << QList<int>{1, 2, 3, 3};
    QTest::newRow("the five tables")
        << 0 << 0 << QList<int>{20, 40, 60, 80, 100} << QList<int>{1, 2, 3, 4, 5};
    QTest::newRow("six files: the bar stops at 100")
        << 0 << 1 << QList<int>{17, 34, 51, 68, 85, 100} << QList<int>{1, 2, 3, 4, 5, 6};
    QTest::newRow("eight files: a half goes to the even step")
        << 0 << 3 << QList<int>{12, 24, 36, 48, 60, 72, 84, 96, 100}
        << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 8};
}

void TestBackup::gaugeSteps() {
    QFETCH(int, removed);
    QFETCH(int, added);
    QFETCH(QList<int>, values);
    QFETCH(QList<int>, copiedAt);
    Fixture f;
    // the store keeps the files it opened; the backup sees what the directory holds
    const QStringList taken{QStringLiteral("mpg_12.DB"), QStringLiteral("repair_12.DB")};
    for (const QString& name : taken.mid(0, removed))
        QVERIFY(QFile::remove(f.dataPath + u'/' + name));
    for (int i = 0; i < added; ++i)
        writeFile(f.dataPath + QStringLiteral("/notes%1_12.txt").arg(i), "notes");
    const QString destination = f.dir(QStringLiteral("usb"));

    QList<int> seen;
    QList<int> copied;
    QObject::connect(f.dialog->Gauge1, &Gauge::progressChanged, [&](int value) {
        seen << value;
        copied << int(dataNamesIn(destination).size());
    });
    f.backUpTo(destination);
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
    QCOMPARE(seen, values);
    QCOMPARE(copied, copiedAt);
    QCOMPARE(f.dialog->Gauge1->progress(), 100);
    QCOMPARE(f.messages.texts(), (QStringList{confirmation(destination), Completed}));
    // the cursor is busy until the completion message has been dismissed
    QCOMPARE(f.messages.busyDuring, (QList<bool>{false, true}));
    QCOMPARE(BusyCursor::depth(), 0);
    QVERIFY(!f.dialog->isVisible());
    QCOMPARE(dataNamesIn(destination), dataNamesIn(f.dataPath));
}

void TestBackup::secondRunStartsFromAnEmptyBar() {
    Fixture f;
    f.backUpTo(f.dir(QStringLiteral("first")));
    QCOMPARE(f.dialog->Gauge1->progress(), 100);
    // opened again, the window shows what it showed when it closed
    QVERIFY(showActive(f.dialog.get()));
    QCOMPARE(f.dialog->directory(), f.dir(QStringLiteral("first")));
    QVERIFY(f.dialog->spdbtnBackup->isEnabled());
    QCOMPARE(f.dialog->Gauge1->progress(), 100);

    QList<int> seen;
    QObject::connect(f.dialog->Gauge1, &Gauge::progressChanged, [&](int value) { seen << value; });
    f.backUpTo(f.dir(QStringLiteral("second")));
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
    QCOMPARE(seen, (QList<int>{0, 20, 40, 60, 80, 100}));
    QCOMPARE(dataNamesIn(f.dir(QStringLiteral("second"))), TableFiles);
}

void TestBackup::overwrites() {
    Fixture f;
    const QString destination = f.dir(QStringLiteral("usb"));
    writeFile(destination + QStringLiteral("/auto_12.DB"), "an old backup");
    writeFile(destination + QStringLiteral("/notes_12.txt"), "old notes");
    writeFile(destination + QStringLiteral("/keep.txt"), "not a data file");
    writeFile(f.dataPath + QStringLiteral("/notes_12.txt"), "new notes");
    f.backUpTo(destination);
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
    QCOMPARE(readFile(destination + QStringLiteral("/notes_12.txt")), QByteArray("new notes"));
    QCOMPARE(readFile(destination + QStringLiteral("/keep.txt")), QByteArray("not a data file"));
    // the copies open as a data directory, with the vehicle in it
    Database copy(destination);
    Statement make(copy.handle(), QStringLiteral("SELECT AutoMake FROM auto_12"));
    QVERIFY(make.step());
    QCOMPARE(make.value(0).toString(), QStringLiteral("Honda"));
    QVERIFY(!make.step());
}

void TestBackup::fullPathUnderShortenedLabel_data() {
    QTest::addColumn<QString>("relative");
    QTest::addColumn<bool>("shortened");
    const QString part(60, u'x');
    QTest::newRow("long") << QStringList(6, part).join(u'/') + QStringLiteral("/last") << true;
    QTest::newRow("blanks, quotes, a semicolon, a dash, letters beyond ASCII")
        << QStringLiteral("-my \"backup\"; it's Ölmühle ß") << false;
}

void TestBackup::fullPathUnderShortenedLabel() {
    QFETCH(QString, relative);
    QFETCH(bool, shortened);
    Fixture f;
    const QString destination = f.dir(relative);
    TfrmBackup& d = *f.dialog;
    d.setDirectory(destination);
    QVERIFY(showActive(&d));
    QCOMPARE(d.directory(), destination);
    const QString shown = d.Label2->text();
    QCOMPARE(shown != destination, shortened);
    QCOMPARE(shown.contains(u'…'), shortened);
    QVERIFY(d.Label2->fontMetrics().horizontalAdvance(shown) <= d.DirectoryListBox1->width());
    QCOMPARE(d.Label2->accessibleName(), destination);
    if (shortened)
        QVERIFY(shown.endsWith(QStringLiteral("/last")));

    f.messages.expect(MessageKind::Confirm, true).expect(MessageKind::Notice);
    QTest::mouseClick(d.spdbtnBackup, Qt::LeftButton);
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
    QCOMPARE(f.messages.texts().constFirst(), confirmation(destination));
    QCOMPARE(dataNamesIn(destination), TableFiles);
}

void TestBackup::noDataFiles() {
    Fixture f;
    for (const QString& name : TableFiles)
        QVERIFY(QFile::remove(f.dataPath + u'/' + name));
    writeFile(f.dataPath + QStringLiteral("/readme.txt"), "not a data file");
    const QString destination = f.dir(QStringLiteral("usb"));
    QSignalSpy missing(f.dialog.get(), &TfrmBackup::dataFilesMissing);
    f.dialog->setDirectory(destination);
    QVERIFY(showActive(f.dialog.get()));
    f.messages.expect(MessageKind::Notice);
    QTest::mouseClick(f.dialog->spdbtnBackup, Qt::LeftButton);
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
    QCOMPARE(f.messages.texts(),
             QStringList{QStringLiteral("Odolog 2.01 is being run from a directory that does not "
                                        "have DataFiles.  Please read our F.A.Q. at ") +
                         WebPages::faqPage().toString()});
    QCOMPARE(missing.size(), 1);
    QVERIFY(!f.dialog->isVisible());
    QVERIFY(QDir(destination).isEmpty());
    QCOMPARE(f.dialog->Gauge1->progress(), 0);
}

void TestBackup::failingFileIsNamed() {
    Fixture f;
    const QString destination = f.dir(QStringLiteral("usb"));
    // a directory where the copy should go: it fails whoever runs it
    f.dir(QStringLiteral("usb/task_12.DB/inside"));
    f.backUpTo(destination, MessageKind::Error);
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
    const QStringList texts = f.messages.texts();
    QCOMPARE(texts.size(), 2); // the confirmation and the error, no completion message
    QCOMPARE(f.messages.shown().at(1).kind, MessageKind::Error);
    const QString error = texts.at(1);
    QVERIFY2(error.startsWith(NotComplete + QStringLiteral("task_12.DB: ")), qPrintable(error));
    QVERIFY2(error.endsWith(QStringLiteral("\n\nThe other files were copied.")), qPrintable(error));
    // one line names the file and the reason
    const QString reason = error.mid(NotComplete.size()).section(u'\n', 0, 0).mid(12);
    QVERIFY2(!reason.trimmed().isEmpty(), qPrintable(error));
    for (const QString& name : TableFiles) {
        if (name != u"task_12.DB")
            QVERIFY2(!error.contains(name), qPrintable(name));
    }
    QCOMPARE(f.messages.busyDuring, (QList<bool>{false, true}));
    // the others are there all the same, and the gauge is full
    QCOMPARE(dataNamesIn(destination),
             (QStringList{QStringLiteral("MasterTask_12.db"), QStringLiteral("auto_12.DB"),
                          QStringLiteral("mpg_12.DB"), QStringLiteral("repair_12.DB")}));
    QVERIFY(QFileInfo(destination + QStringLiteral("/task_12.DB")).isDir());
    QCOMPARE(f.dialog->Gauge1->progress(), 100);
    QVERIFY(!f.dialog->isVisible());
}

void TestBackup::dataDirectoryByAnotherName() {
    Fixture f;
    const QString link = f.root.path() + QStringLiteral("/link");
    QVERIFY(QFile::link(f.dataPath, link));
    const QByteArray before = readFile(f.dataPath + QStringLiteral("/auto_12.DB"));
    TfrmBackup& d = *f.dialog;
    d.setDirectory(link);
    // another name: the button allows it, the copy refuses it
    QVERIFY(d.spdbtnBackup->isEnabled());
    f.backUpTo(link, MessageKind::Error);
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
    QCOMPARE(f.messages.texts().size(), 2);
    QCOMPARE(f.messages.shown().at(1).kind, MessageKind::Error);
    QVERIFY(!f.messages.texts().at(1).isEmpty());
    QVERIFY(!f.messages.texts().contains(Completed));
    QCOMPARE(readFile(f.dataPath + QStringLiteral("/auto_12.DB")), before);
    QCOMPARE(dataNamesIn(f.dataPath), TableFiles);
    QCOMPARE(f.dialog->Gauge1->progress(), 0);
    QCOMPARE(BusyCursor::depth(), 0);
    QVERIFY(!d.isVisible());
}

void TestBackup::fileListIsReadOnce() {
    Fixture f;
    writeFile(f.dataPath + QStringLiteral("/.hidden_12.DB"), "hidden");
    writeFile(f.dataPath + QStringLiteral("/readme.txt"), "other");
    f.dir(QStringLiteral("data/folder_12.d"));
    f.backUpTo(f.dir(QStringLiteral("first")));
    QCOMPARE(f.dialog->fileList(), TableFiles);
    QCOMPARE(QDir(f.dir(QStringLiteral("first")))
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
             TableFiles);

    // a file that comes later is not in this run's list
    writeFile(f.dataPath + QStringLiteral("/later_12.txt"), "later");
    f.backUpTo(f.dir(QStringLiteral("second")));
    QVERIFY2(f.messages.clean(), qPrintable(f.messages.report()));
    QCOMPARE(dataNamesIn(f.dir(QStringLiteral("second"))), TableFiles);
}

void TestBackup::places_data() {
    QTest::addColumn<QString>("home");
    QTest::addColumn<QStringList>("mountPoints");
    QTest::addColumn<QStringList>("places");
    const QString home = QStringLiteral("/home/ann");
    QTest::newRow("no removable media")
        << home
        << QStringList{QStringLiteral("/"), QStringLiteral("/boot"), QStringLiteral("/home"),
                       QStringLiteral("/run/user/1000")}
        << QStringList{home, QStringLiteral("/")};
    QTest::newRow("media, in name order")
        << home
        << QStringList{QStringLiteral("/"), QStringLiteral("/run/media/ann/STICK"),
                       QStringLiteral("/media/ann/USB DISK"), QStringLiteral("/mnt/backup"),
                       QStringLiteral("/media/CDROM")}
        << QStringList{home,
                       QStringLiteral("/"),
                       QStringLiteral("/media/CDROM"),
                       QStringLiteral("/media/ann/USB DISK"),
                       QStringLiteral("/mnt/backup"),
                       QStringLiteral("/run/media/ann/STICK")};
    QTest::newRow("the media folders themselves and look-alikes are no media")
        << home
        << QStringList{QStringLiteral("/media"), QStringLiteral("/mnt"),
                       QStringLiteral("/mediastore/x"), QStringLiteral("/srv/mnt/y"),
                       QStringLiteral("/run/media")}
        << QStringList{home, QStringLiteral("/")};
    QTest::newRow("each once, written plainly")
        << QStringLiteral("/home/ann/")
        << QStringList{QStringLiteral("/mnt/disk/"), QStringLiteral("/mnt/disk"),
                       QStringLiteral("/mnt//disk")}
        << QStringList{home, QStringLiteral("/"), QStringLiteral("/mnt/disk")};
    QTest::newRow("home is the root") << QStringLiteral("/") << QStringList{QStringLiteral("/")}
                                      << QStringList{QStringLiteral("/")};
    QTest::newRow("home on removable media")
        << QStringLiteral("/mnt/home") << QStringList{QStringLiteral("/mnt/home")}
        << QStringList{QStringLiteral("/mnt/home"), QStringLiteral("/")};
}

void TestBackup::places() {
    QFETCH(QString, home);
    QFETCH(QStringList, mountPoints);
    QFETCH(QStringList, places);
    QCOMPARE(TfrmBackup::placesFrom(home, mountPoints), places);
}

void TestBackup::step_data() {
    QTest::addColumn<int>("files");
    QTest::addColumn<int>("step");
    QTest::newRow("1") << 1 << 100;
    QTest::newRow("2") << 2 << 50;
    QTest::newRow("3") << 3 << 33;
    QTest::newRow("6: 16.67 rounds up") << 6 << 17;
    QTest::newRow("7") << 7 << 14;
    QTest::newRow("8: 12.5 goes to 12") << 8 << 12;
    QTest::newRow("40: 2.5 goes to 2") << 40 << 2;
    QTest::newRow("120: 0.83 rounds up") << 120 << 1;
    QTest::newRow("200: 0.5 goes to 0") << 200 << 0;
    QTest::newRow("201") << 201 << 0;
    QTest::newRow("none") << 0 << 0;
}

void TestBackup::step() {
    QFETCH(int, files);
    QFETCH(int, step);
    QCOMPARE(TfrmBackup::gaugeStep(files), step);
}

QTEST_MAIN(TestBackup)
#include "tst_backupmanager.moc"
