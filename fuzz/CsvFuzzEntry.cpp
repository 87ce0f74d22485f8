#include "FuzzEntries.h"
#include "records/CsvFile.h"
#include "records/CsvTables.h"
#include "storage/Schema.h"

#include <QByteArrayView>
#include <QVariant>

namespace FuzzEntries {

// The first byte picks the table, the decimal separator and the date format;
// the rest is the file. Every record is read with both separators, then the
// file is checked as an import would check it and every value it gave fetched.
int csv(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const QList<const TableDef*> tables = Schema::all();
    const TableDef& table = *tables.at(data[0] % tables.size());
    CsvLocale locale;
    locale.decimalSeparator = (data[0] & 0x10) ? ',' : '.';
    const QList<CsvLocale::DateFormat> formats = CsvLocale::dateFormats();
    locale.dateFormat = formats.at((data[0] >> 5) % formats.size());
    const QByteArrayView contents(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    for (char separator : {',', ';'}) {
        CsvReader reader(contents, separator);
        while (reader.next()) {
            for (int i = 0; i < reader.fieldCount(); ++i)
                (void)reader.field(i).size();
        }
    }

    CsvImport import(locale);
    import.readTable(table, QStringLiteral("fuzz.csv"), contents);
    import.checkLinks();
    const CsvImport::Table& read = import.table(table);
    for (int row = 0; row < read.rowCount(); ++row) {
        for (int field = 0; field < int(read.fields.size()); ++field)
            (void)import.value(table, row, field);
    }
    return 0;
}

} // namespace FuzzEntries
