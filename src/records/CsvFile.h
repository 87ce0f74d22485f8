#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <vector>

// Comma-separated values as RFC 4180 writes them, over UTF-8 bytes: a field
// holding the separator, a double quote, a line end or blanks at either end is
// quoted, its quotes doubled; records end with CR LF. The separator is a
// parameter (a comma, or a semicolon where the comma is the decimal sign).
class CsvWriter {
public:
    explicit CsvWriter(char separator = ',');

    // Quoted when it must be, or always with `forceQuote`.
    void field(QByteArrayView utf8, bool forceQuote = false);
    // An empty field that is not quoted: a value that is not there.
    void emptyField();
    // Starts a field whose text the caller appends to the returned data
    // itself: text that never needs quotes (a number, a date).
    QByteArray& plainField() {
        separate();
        return m_data;
    }
    void endRecord();

    QByteArray& data() { return m_data; }
    void reserve(qsizetype bytes) { m_data.reserve(bytes); }

private:
    void separate();

    QByteArray m_data;
    char m_separator;
    bool m_atRecordStart = true;
};

// Reads records one at a time. Quoted fields may hold separators, doubled
// quotes and line ends (CR LF, LF or CR, kept as they are); records end with
// any of the three. Lines with nothing on them are skipped. A UTF-8 byte
// order mark at the start is skipped.
//
// Line numbers count physical lines from 1, so a record whose quoted field
// spans three lines moves the next record's line on by three.
class CsvReader {
public:
    CsvReader(QByteArrayView data, char separator = ',');

    // Reads the next record; false at the end of the data. A record that is
    // malformed (a quote inside an unquoted field, text after a closing quote,
    // a quoted field that is never closed) is still returned, with `error()`
    // saying what is wrong; reading goes on after it.
    bool next();

    // The physical line the current record starts on.
    int line() const { return m_line; }
    int fieldCount() const { return int(m_fields.size()); }
    QByteArrayView field(int index) const;
    // The field was written in quotes (so "" is an empty text, not a missing value).
    bool quoted(int index) const { return m_fields[size_t(index)].quoted; }
    // Empty when the current record is well formed.
    const QString& error() const { return m_error; }

private:
    struct Span {
        qsizetype start;
        qsizetype length;
        bool quoted;
        bool fromBuffer; // unquoted text lives in the buffer (doubled quotes removed)
    };
    // Consumes one line end at m_pos if there is one.
    bool takeLineEnd();
    void fail(const QString& reason);

    QByteArrayView m_data;
    char m_separator;
    qsizetype m_pos = 0;
    int m_nextLine = 1;
    int m_line = 0;
    std::vector<Span> m_fields;
    QByteArray m_buffer;
    QString m_error;
};
