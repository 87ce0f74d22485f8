#include "reports/engine/output/ReportPages.h"

#include "reports/engine/qrp/QrpFile.h"
#include "reports/engine/qrp/QrpPageStream.h"

QrpPaper::Recognised ReportPages::paper() const {
    if (pageCount() < 1)
        return {};
    const QrpPageResult first = page(1);
    if (first.document.isEmpty())
        return {};
    return QrpPaper::recognise(QrpPaper::pageSizeMm(first.document.header()));
}

int StreamPages::pageCount() const {
    return m_stream.pageCount();
}

bool StreamPages::isComplete() const {
    return m_stream.isComplete();
}

QrpPageResult StreamPages::page(int number) const {
    return m_stream.page(number);
}

bool StreamPages::saveTo(const QString& path) const {
    return m_stream.saveTo(path);
}

FilePages::FilePages(std::unique_ptr<QrpFile> file)
    : m_file(std::move(file)) {}

FilePages::~FilePages() = default;

int FilePages::pageCount() const {
    return m_file->pageCount();
}

QrpPageResult FilePages::page(int number) const {
    return m_file->page(number);
}

QrpPaper::Recognised FilePages::paper() const {
    return m_file->paper();
}

bool FilePages::saveTo(const QString& path) const {
    m_file->saveTo(path);
    return true;
}

std::unique_ptr<FilePages> FilePages::open(const QString& path, QString* error) {
    auto file = std::make_unique<QrpFile>();
    if (!file->open(path)) {
        if (error != nullptr)
            *error = file->error();
        return nullptr;
    }
    return std::make_unique<FilePages>(std::move(file));
}
