#include "records/CsvFile.h"

CsvWriter::CsvWriter(char separator)
    : m_separator(separator) {}

void CsvWriter::separate() {
    if (!m_atRecordStart)
        m_data.append(m_separator);
    m_atRecordStart = false;
}

void CsvWriter::field(QByteArrayView utf8, bool forceQuote) {
    separate();
    bool quote = forceQuote || (!utf8.isEmpty() && (utf8.front() == ' ' || utf8.back() == ' '));
    if (!quote) {
        for (const char c : utf8) {
            if (c == m_separator || c == '"' || c == '\n' || c == '\r') {
                quote = true;
                break;
            }
        }
    }
    if (!quote) {
        m_data.append(utf8);
        return;
    }
    m_data.append('"');
    for (const char c : utf8) {
        if (c == '"')
            m_data.append('"');
        m_data.append(c);
    }
    m_data.append('"');
}

void CsvWriter::emptyField() {
    separate();
}

void CsvWriter::endRecord() {
    m_data.append("\r\n", 2);
    m_atRecordStart = true;
}

CsvReader::CsvReader(QByteArrayView data, char separator)
    : m_data(data)
    , m_separator(separator) {
    if (m_data.startsWith("\xEF\xBB\xBF"))
        m_pos = 3;
}

QByteArrayView CsvReader::field(int index) const {
    const Span& s = m_fields[size_t(index)];
    const char* base = s.fromBuffer ? m_buffer.constData() : m_data.data();
    return QByteArrayView(base + s.start, s.length);
}

bool CsvReader::takeLineEnd() {
    if (m_pos >= m_data.size())
        return false;
    const char c = m_data[m_pos];
    if (c == '\n') {
        ++m_pos;
    } else if (c == '\r') {
        ++m_pos;
        if (m_pos < m_data.size() && m_data[m_pos] == '\n')
            ++m_pos;
    } else {
        return false;
    }
    ++m_nextLine;
    return true;
}

void CsvReader::fail(const QString& reason) {
    if (m_error.isEmpty())
        m_error = reason;
}

bool CsvReader::next() {
    m_fields.clear();
    m_buffer.clear();
    m_error.clear();
    // blank lines carry no record
    while (takeLineEnd()) {
    }
    if (m_pos >= m_data.size())
        return false;
    m_line = m_nextLine;
    const qsizetype size = m_data.size();
    const char* d = m_data.data();
    for (;;) {
        // one field
        if (m_pos < size && d[m_pos] == '"') {
            ++m_pos;
            const qsizetype start = m_buffer.size();
            bool closed = false;
            while (m_pos < size) {
                const char c = d[m_pos];
                if (c == '"') {
                    if (m_pos + 1 < size && d[m_pos + 1] == '"') {
                        m_buffer.append('"');
                        m_pos += 2;
                        continue;
                    }
                    ++m_pos;
                    closed = true;
                    break;
                }
                // a line end inside quotes is part of the value, and still a physical line
                if (c == '\n' || (c == '\r' && !(m_pos + 1 < size && d[m_pos + 1] == '\n')))
                    ++m_nextLine;
                m_buffer.append(c);
                ++m_pos;
            }
            m_fields.push_back({start, m_buffer.size() - start, true, true});
            if (!closed) {
                fail(QStringLiteral("a quoted field is not closed"));
                return true;
            }
            // after the closing quote: the separator, a line end or the end
            if (m_pos < size && d[m_pos] != m_separator && d[m_pos] != '\n' && d[m_pos] != '\r') {
                fail(QStringLiteral("text after a closing quote"));
                while (m_pos < size && d[m_pos] != m_separator && d[m_pos] != '\n' &&
                       d[m_pos] != '\r')
                    ++m_pos;
            }
        } else {
            const qsizetype start = m_pos;
            while (m_pos < size) {
                const char c = d[m_pos];
                if (c == m_separator || c == '\n' || c == '\r')
                    break;
                if (c == '"')
                    fail(QStringLiteral("a quote inside a field that is not quoted"));
                ++m_pos;
            }
            m_fields.push_back({start, m_pos - start, false, false});
        }
        if (m_pos < size && d[m_pos] == m_separator) {
            ++m_pos;
            continue;
        }
        takeLineEnd();
        return true;
    }
}
