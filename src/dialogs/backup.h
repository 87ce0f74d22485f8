#pragma once

#include <QDialog>
#include <QStringList>

class Gauge;
class OdologData;
class QComboBox;
class QLabel;
class QToolButton;
class QTreeWidget;

// "Backup Manager": copies the data files from the data directory (the one
// whose files the data store opened) into a directory the user picks.
//
// The place box offers the home directory, the file system root and the
// mounted removable media; choosing one moves the directory list there. The
// directory list shows the chain of directories from the root down to its
// current directory, with the current one's subdirectories below it; a
// double-click or Enter on an entry makes it the current directory. "Backup
// NOW!" is enabled exactly when that directory, as a string, differs from the
// data directory.
//
// The window is made once and hidden when it closes: its directory, its file
// list and its gauge carry over to the next opening; the places and the
// directories are read again each time it opens. It knows nothing of the
// main window: when the data directory has no data files it says so through
// `dataFilesMissing`.
class TfrmBackup : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBackup(OdologData& data, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QComboBox* DriveComboBox1 = nullptr;
    QTreeWidget* DirectoryListBox1 = nullptr;
    QLabel* Label3 = nullptr;
    // The current directory, shortened with an ellipsis when it is wider
    // than the list; its accessible name and tip hold the full path.
    QLabel* Label2 = nullptr;
    QToolButton* spdbtnBackup = nullptr;
    Gauge* Gauge1 = nullptr;

    // The directory the files are copied from.
    const QString& dataDirectory() const { return m_dataDirectory; }
    // The directory list's current directory: where a backup goes.
    const QString& directory() const { return m_directory; }
    // Makes `path` the list's current directory, as a double-click on it
    // does; anything but an existing directory is ignored.
    void setDirectory(const QString& path);

    // The names of the data files, read from the data directory the first
    // time they are needed and kept from then on.
    const QStringList& fileList();

    // The handlers; each may throw, the controls run them through the error guard.
    void DriveComboBox1Change();
    void DirectoryListBox1Change();
    void spdbtnBackupClick();

    // What the gauge gains after each of `fileCount` files: 100 / fileCount
    // rounded to the nearest whole number, a half going to the even one.
    static int gaugeStep(int fileCount);

    // The places of the place box: the home directory, the root, then every
    // mount point below /media, /run/media or /mnt in name order.
    static QStringList placesFrom(const QString& home, const QStringList& mountPoints);
    // The places of this system, from its mounted volumes.
    static QStringList systemPlaces();

Q_SIGNALS:
    // The data directory holds no data files: a backup cannot be made in
    // this run of the program.
    void dataFilesMissing();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fillPlaces();
    void fillDirectoryList();
    void showPlaceOf(const QString& path);

    QString m_dataDirectory;
    QString m_directory;
    QStringList m_files;
    bool m_filesRead = false;
};
