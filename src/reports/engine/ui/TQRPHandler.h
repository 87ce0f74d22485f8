#pragma once

#include <memory>
#include <QString>

class FilePages;

// The saved-report viewer: holds the pages of one report file, open read-only
// until it is destroyed, and previews them.
class TQRPHandler {
public:
    TQRPHandler();
    ~TQRPHandler();
    TQRPHandler(const TQRPHandler&) = delete;
    TQRPHandler& operator=(const TQRPHandler&) = delete;

    // A name other than the current one discards the pages held and loads the
    // named file; a file that cannot be read is reported in the error box and
    // leaves no pages.
    void setFileName(const QString& fileName);
    const QString& fileName() const { return m_fileName; }
    bool hasPages() const;
    int pageCount() const;

    // With pages held: a preview window on them, zoomed to page width; returns
    // once it has been closed. Without pages nothing happens.
    void preview(const QString& caption = {});

private:
    QString m_fileName;
    std::shared_ptr<FilePages> m_pages;
};

// "View Saved Reports" once a file has been chosen: a viewer is created, given
// the name, asked to preview and destroyed.
void viewSavedReport(const QString& fileName);
