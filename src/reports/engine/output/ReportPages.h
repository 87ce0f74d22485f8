#pragma once

#include "reports/engine/qrp/QrpPageResult.h"
#include "reports/engine/qrp/QrpPaper.h"

#include <memory>
#include <QString>

class QrpFile;
class QrpPageStream;

// The pages a preview shows: a live report's page stream while it grows, or a
// saved report file. Pages are fetched one at a time, on demand.
class ReportPages {
public:
    virtual ~ReportPages() = default;
    virtual int pageCount() const = 0;
    // True once every page is there (a run that finished, or a file).
    virtual bool isComplete() const = 0;
    virtual QrpPageResult page(int number) const = 0;
    // Writes the pages as a report file; false (and nothing written) while
    // incomplete. Throws EngineError when writing fails; no half-written file
    // is left under `path`.
    virtual bool saveTo(const QString& path) const = 0;
    virtual QString title() const { return {}; }
    // The paper and orientation recognised from page 1's size (paper 0 when no
    // size matches, or there is no page 1).
    virtual QrpPaper::Recognised paper() const;
};

// A page stream; the stream belongs to the caller.
class StreamPages : public ReportPages {
public:
    explicit StreamPages(const QrpPageStream& stream)
        : m_stream(stream) {}
    int pageCount() const override;
    bool isComplete() const override;
    QrpPageResult page(int number) const override;
    bool saveTo(const QString& path) const override;

private:
    const QrpPageStream& m_stream;
};

// An open report file, owned.
class FilePages : public ReportPages {
public:
    explicit FilePages(std::unique_ptr<QrpFile> file);
    ~FilePages() override;
    int pageCount() const override;
    bool isComplete() const override { return true; }
    QrpPageResult page(int number) const override;
    bool saveTo(const QString& path) const override;
    // As the file recognised it when it was opened.
    QrpPaper::Recognised paper() const override;
    const QrpFile& file() const { return *m_file; }

    // Opens `path`; nullptr with `error` set (the file system's message, or
    // what is wrong with the file) when it cannot be read.
    static std::unique_ptr<FilePages> open(const QString& path, QString* error);

private:
    std::unique_ptr<QrpFile> m_file;
};
