#include "reports/engine/ui/TQRPHandler.h"

#include "platform/Messages.h"
#include "reports/engine/output/ReportPages.h"
#include "reports/engine/ui/ReportPreview.h"

TQRPHandler::TQRPHandler() = default;

TQRPHandler::~TQRPHandler() = default;

void TQRPHandler::setFileName(const QString& fileName) {
    if (fileName == m_fileName)
        return;
    m_pages.reset();
    m_fileName = fileName;
    if (fileName.isEmpty())
        return;
    QString error;
    std::unique_ptr<FilePages> pages = FilePages::open(fileName, &error);
    if (!pages) {
        m_fileName.clear(); // the same name may be tried again
        Messages::error(error);
        return;
    }
    m_pages = std::move(pages);
}

bool TQRPHandler::hasPages() const {
    return m_pages != nullptr && m_pages->pageCount() > 0;
}

int TQRPHandler::pageCount() const {
    return m_pages ? m_pages->pageCount() : 0;
}

void TQRPHandler::preview(const QString& caption) {
    if (hasPages())
        previewPages(m_pages, caption);
}

void viewSavedReport(const QString& fileName) {
    TQRPHandler viewer;
    viewer.setFileName(fileName);
    viewer.preview();
}
