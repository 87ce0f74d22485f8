#include "dialogs/backup.h"

#include "dialogs/DialogFrame.h"
#include "platform/BusyCursor.h"
#include "platform/Guarded.h"
#include "platform/Messages.h"
#include "platform/OdologError.h"
#include "platform/WebPages.h"
#include "records/OdologData.h"
#include "storage/BackupCopier.h"
#include "widgets/framework/Gauge.h"

#include <algorithm>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

namespace Text {
const QString caption = QStringLiteral("Backup Manager");
const QString selectPlace =
    QStringLiteral("Please select where you want to Backup your Odolog DataFiles...");
const QString placeHint =
    QStringLiteral("Please double-click the desired drive letter to make your Backup in");
const QString directoryHint =
    QStringLiteral("Please double-click the desired directory to make your Backup in");
const QString destination = QStringLiteral("Destination:");
const QString backupNow = QStringLiteral("Backup NOW!");
const QString backupHint = QStringLiteral("Click to start the Backup procedure");
const QString gauge = QStringLiteral("Backup progress");
const QString noDataFiles =
    QStringLiteral("Odolog 2.01 is being run from a directory that does not have DataFiles.  "
                   "Please read our F.A.Q. at ");
const QString confirmBefore = QStringLiteral("This will make a Backup to ");
const QString confirmAfter = QStringLiteral(".  Is this correct?");
const QString completed = QStringLiteral(
    "Backup completed.  If you need to re-install Odolog, copy ALL the files that were just "
    "backed up in to the directory that the new version is installed in (OVERWRITE).");
const QString notComplete =
    QStringLiteral("The backup is NOT complete.  These files could not be copied:\n");
const QString othersCopied = QStringLiteral("\n\nThe other files were copied.");
} // namespace Text

constexpr QSize ClientSize(515, 287);
// Where the window was laid out, from the top left of the screen's work area.
constexpr QPoint DesignedPosition(192, 108);
constexpr int ListHeight = 113;
constexpr int GaugeHeight = 20;
constexpr int Margin = 8;

const QString Root = QStringLiteral("/");

// The directories from the root down to `path`, the root first.
QStringList chainTo(const QString& path) {
    QStringList chain{Root};
    QString built;
    for (const QString& part : path.split(u'/', Qt::SkipEmptyParts)) {
        built += u'/' + part;
        chain << built;
    }
    return chain;
}

// True when `path` is `place` or lies below it.
bool lies(const QString& path, const QString& place) {
    if (place == Root)
        return path.startsWith(Root);
    return path == place || path.startsWith(place + u'/');
}

QString normalPath(const QString& path) {
    return QDir::cleanPath(QDir(path).absolutePath());
}

// Shows a path in its full width, and with an ellipsis in the middle where it
// is wider than the label.
class PathLabel : public QLabel {
public:
    explicit PathLabel(QWidget* parent)
        : QLabel(parent) {
        // its width is the row's, never the text's
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    void setPath(const QString& path) {
        m_path = path;
        setToolTip(path);
        setAccessibleName(path);
        elide();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        elide();
    }
    void changeEvent(QEvent* event) override {
        QLabel::changeEvent(event);
        if (event->type() == QEvent::FontChange)
            elide();
    }

private:
    void elide() {
        setText(fontMetrics().elidedText(m_path, Qt::ElideMiddle, contentsRect().width()));
    }
    QString m_path;
};

// The directory list: every entry stays open, so there are no marks to fold
// one, only the indentation.
class DirectoryTree : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;

protected:
    void drawBranches(QPainter*, const QRect&, const QModelIndex&) const override {}
};

} // namespace

TfrmBackup::TfrmBackup(OdologData& odologData, QWidget* parent)
    : QDialog(parent, DialogFrame::FixedDialog)
    , m_dataDirectory(normalPath(odologData.database().directory())) {
    setObjectName(QStringLiteral("frmBackup"));
    setWindowTitle(Text::caption);
    setAccessibleName(Text::caption);
    setFont(QFont(QStringLiteral("Arial"), 8));
    setFixedSize(ClientSize);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* controls = new QVBoxLayout;
    controls->setContentsMargins(Margin, Margin, Margin, Margin);
    controls->setSpacing(4);
    column->addLayout(controls, 1);

    Label1 = new QLabel(Text::selectPlace, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    controls->addWidget(Label1);

    DriveComboBox1 = new QComboBox(this);
    DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
    DriveComboBox1->setToolTip(Text::placeHint);
    DriveComboBox1->setAccessibleName(Text::placeHint);
    controls->addWidget(DriveComboBox1);

    DirectoryListBox1 = new DirectoryTree(this);
    DirectoryListBox1->setObjectName(QStringLiteral("DirectoryListBox1"));
    DirectoryListBox1->setToolTip(Text::directoryHint);
    DirectoryListBox1->setAccessibleName(Text::directoryHint);
    DirectoryListBox1->setFixedHeight(ListHeight);
    DirectoryListBox1->setHeaderHidden(true);
    DirectoryListBox1->setColumnCount(1);
    DirectoryListBox1->setRootIsDecorated(false);
    DirectoryListBox1->setItemsExpandable(false);
    DirectoryListBox1->setExpandsOnDoubleClick(false);
    DirectoryListBox1->setUniformRowHeights(true);
    DirectoryListBox1->setIndentation(12);
    DirectoryListBox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DirectoryListBox1->installEventFilter(this);
    controls->addSpacing(2);
    controls->addWidget(DirectoryListBox1);

    Label3 = new QLabel(Text::destination, this);
    Label3->setObjectName(QStringLiteral("Label3"));
    controls->addSpacing(4);
    controls->addWidget(Label3);

    auto* path = new PathLabel(this);
    Label2 = path;
    Label2->setObjectName(QStringLiteral("Label2"));
    QFont bold = font();
    bold.setBold(true);
    Label2->setFont(bold);
    controls->addWidget(Label2);

    spdbtnBackup = new QToolButton(this);
    spdbtnBackup->setObjectName(QStringLiteral("spdbtnBackup"));
    spdbtnBackup->setText(Text::backupNow);
    spdbtnBackup->setToolTip(Text::backupHint);
    spdbtnBackup->setAccessibleName(Text::backupNow);
    spdbtnBackup->setFocusPolicy(Qt::NoFocus);
    spdbtnBackup->setToolButtonStyle(Qt::ToolButtonTextOnly);
    spdbtnBackup->setMinimumSize(121, 27);
    spdbtnBackup->setEnabled(false);
    controls->addStretch(1);
    controls->addWidget(spdbtnBackup, 0, Qt::AlignHCenter);

    Gauge1 = new Gauge(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setAccessibleName(Text::gauge);
    Gauge1->setRange(0, 100);
    Gauge1->setFixedHeight(GaugeHeight);
    column->addWidget(Gauge1);

    connectGuarded(spdbtnBackup, &QToolButton::clicked, this, [this] { spdbtnBackupClick(); });
    connectGuarded(DriveComboBox1, &QComboBox::activated, this, [this] { DriveComboBox1Change(); });
    connectGuarded(
        DirectoryListBox1, &QAbstractItemView::doubleClicked, this,
        [this](const QModelIndex& index) { setDirectory(index.data(Qt::UserRole).toString()); });

    // the places and the directory list are read when the dialog is shown,
    // not while the program starts
    m_directory = normalPath(m_dataDirectory);
    static_cast<PathLabel*>(Label2)->setPath(m_directory);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().topLeft() + DesignedPosition);
}

int TfrmBackup::gaugeStep(int fileCount) {
    if (fileCount <= 0)
        return 0;
    const int whole = 100 / fileCount;
    const int rest = 100 % fileCount;
    if (2 * rest > fileCount || (2 * rest == fileCount && whole % 2 == 1))
        return whole + 1;
    return whole;
}

QStringList TfrmBackup::placesFrom(const QString& home, const QStringList& mountPoints) {
    QStringList places;
    const QString homePath = QDir::cleanPath(home);
    if (!homePath.isEmpty() && homePath != Root)
        places << homePath;
    places << Root;
    QStringList media;
    for (const QString& mountPoint : mountPoints) {
        const QString path = QDir::cleanPath(mountPoint);
        const bool removable = path.startsWith(u"/media/") || path.startsWith(u"/run/media/") ||
                               path.startsWith(u"/mnt/");
        if (removable && !places.contains(path) && !media.contains(path))
            media << path;
    }
    std::sort(media.begin(), media.end());
    return places + media;
}

QStringList TfrmBackup::systemPlaces() {
    QStringList mountPoints;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        mountPoints << volume.rootPath();
    return placesFrom(QDir::homePath(), mountPoints);
}

void TfrmBackup::setDirectory(const QString& path) {
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return;
    m_directory = normalPath(path);
    fillDirectoryList();
    static_cast<PathLabel*>(Label2)->setPath(m_directory);
    showPlaceOf(m_directory);
    DirectoryListBox1Change();
}

void TfrmBackup::fillPlaces() {
    const QSignalBlocker quiet(DriveComboBox1);
    DriveComboBox1->clear();
    for (const QString& place : systemPlaces())
        DriveComboBox1->addItem(style()->standardIcon(QStyle::SP_DriveHDIcon), place, place);
}

void TfrmBackup::showEvent(QShowEvent* event) {
    // Media come and go and directories are made while the program runs: each
    // opening reads the places and the list again. A directory that has gone
    // gives way to the nearest one above it that is still there.
    fillPlaces();
    QString dir = m_directory;
    while (!QFileInfo(dir).isDir() && dir != Root)
        dir = QFileInfo(dir).path();
    setDirectory(dir);
    QDialog::showEvent(event);
}

void TfrmBackup::fillDirectoryList() {
    QTreeWidget* list = DirectoryListBox1;
    list->clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    QTreeWidgetItem* item = nullptr;
    for (const QString& dir : chainTo(m_directory)) {
        const QString name = dir == Root ? Root : QFileInfo(dir).fileName();
        item = item ? new QTreeWidgetItem(item, {name}) : new QTreeWidgetItem(list, {name});
        item->setIcon(0, open);
        item->setData(0, Qt::UserRole, dir);
    }
    QTreeWidgetItem* current = item;
    const QDir here(m_directory);
    for (const QString& name :
         here.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        auto* sub = new QTreeWidgetItem(current, {name});
        sub->setIcon(0, closed);
        sub->setData(0, Qt::UserRole, here.filePath(name));
    }
    list->expandAll();
    list->setCurrentItem(current);
    list->scrollToItem(current, QAbstractItemView::PositionAtTop);
}

void TfrmBackup::showPlaceOf(const QString& path) {
    // the longest place that holds the directory
    int best = -1;
    qsizetype bestLength = -1;
    for (int i = 0; i < DriveComboBox1->count(); ++i) {
        const QString place = DriveComboBox1->itemData(i).toString();
        if (lies(path, place) && place.size() > bestLength) {
            best = i;
            bestLength = place.size();
        }
    }
    const QSignalBlocker quiet(DriveComboBox1);
    DriveComboBox1->setCurrentIndex(best);
}

bool TfrmBackup::eventFilter(QObject* watched, QEvent* event) {
    if (watched == DirectoryListBox1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (QTreeWidgetItem* item = DirectoryListBox1->currentItem()) {
                const QString dir = item->data(0, Qt::UserRole).toString();
                guarded([this, dir] { setDirectory(dir); });
            }
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

const QStringList& TfrmBackup::fileList() {
    if (!m_filesRead) {
        m_files = BackupCopier::dataFiles(m_dataDirectory);
        m_filesRead = true;
    }
    return m_files;
}

void TfrmBackup::DriveComboBox1Change() {
    setDirectory(DriveComboBox1->currentData().toString());
}

void TfrmBackup::DirectoryListBox1Change() {
    // compared as strings: letter case counts
    spdbtnBackup->setEnabled(m_directory != m_dataDirectory);
}

void TfrmBackup::spdbtnBackupClick() {
    const QStringList files = fileList();
    if (files.isEmpty()) {
        Messages::notice(Text::noDataFiles + WebPages::faqPage().toString());
        Q_EMIT dataFilesMissing();
        reject();
        return;
    }
    const QString destination = m_directory;
    if (!Messages::confirm(Text::confirmBefore + destination + Text::confirmAfter)) {
        reject();
        return;
    }
    {
        // the cursor stays busy until the closing box has been dismissed
        BusyCursor busy;
        // each run starts from an empty bar
        Gauge1->setProgress(0);
        Gauge1->repaint();
        const int step = gaugeStep(int(files.size()));
        BackupCopier copier(m_dataDirectory, files);
        // the copy runs without the event loop: the gauge draws itself at once
        copier.fileDone = [this, step](int, const BackupCopier::FileResult&) {
            Gauge1->addProgress(step);
            Gauge1->repaint();
        };
        try {
            const QList<BackupCopier::FileResult> results = copier.copyTo(destination);
            Gauge1->setProgress(100);
            Gauge1->repaint();
            QStringList failed;
            for (const BackupCopier::FileResult& result : results) {
                if (!result.ok)
                    failed << (result.error.isEmpty()
                                   ? result.name
                                   : result.name + QStringLiteral(": ") + result.error);
            }
            if (failed.isEmpty())
                Messages::notice(Text::completed);
            else
                Messages::error(Text::notComplete + failed.join(u'\n') +
                                (failed.size() < results.size() ? Text::othersCopied : QString()));
        } catch (const OdologError& e) {
            Messages::error(e.message());
        }
    }
    accept();
}
