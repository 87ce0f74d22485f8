// The writer that tst_crash kills. It works on a data directory through the program's
// own data objects and prints one line, flushed, after each step that went through:
//
//   crashwriter DIR post FIRST   posts rows FIRST, FIRST+1, ... of CrashPlan, one post
//                                each, until it is killed (or has posted for 60 s):
//                                "posted N KIND KEY VEHICLE-KEY"
//   crashwriter DIR delete       deletes every vehicle but the first, the last first,
//                                each with all its rows in one transaction:
//                                "deleting KEY", then "deleted KEY MICROSECONDS"
//
// "ready" comes first, once the directory is open; "done" last, when nothing is left to
// do. Errors go to standard error with exit code 1.

#include "CrashPlan.h"
#include "platform/OdologError.h"
#include "records/OdologData.h"

#include <cstdio>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <sqlite3.h>

namespace {

void say(const QString& line) {
    std::fputs(qPrintable(line + u'\n'), stdout);
    std::fflush(stdout);
}

void fill(DataSet& table, qint64 n) {
    for (const CrashPlan::Value& v : CrashPlan::valuesOf(n)) {
        if (v.derived)
            continue;
        Field* f = table.field(v.field);
        if (f->type() == FieldType::Logical)
            f->setBool(v.value.toBool());
        else
            f->setValue(v.value);
    }
}

QString keyText(const Field* f) {
    return QString::number(f->value().toLongLong());
}

void post(OdologData& d, qint64 first) {
    using CrashPlan::Kind;
    if (CrashPlan::kindOf(first) != Kind::Vehicle) {
        // the rows go on with the vehicle posted last
        d.tblAuto.last();
        const QString vin = d.tblAuto.field(QStringLiteral("VIN"))->asString();
        if (vin != QStringLiteral("#%1").arg(CrashPlan::vehicleOf(first)))
            throw DatabaseError(QStringLiteral("row %1 belongs to vehicle #%2, the last is '%3'")
                                    .arg(first)
                                    .arg(CrashPlan::vehicleOf(first))
                                    .arg(vin));
    }
    say(QStringLiteral("ready"));
    QElapsedTimer running;
    running.start();
    for (qint64 n = first; running.elapsed() < 60000; ++n) {
        const Kind kind = CrashPlan::kindOf(n);
        QString key;
        switch (kind) {
        case Kind::Vehicle:
            d.tblAuto.append();
            fill(d.tblAuto, n);
            d.tblAuto.post();
            key = keyText(d.tblAuto.field(QStringLiteral("AutoID")));
            break;
        case Kind::Task:
            d.tblTask.append();
            fill(d.tblTask, n);
            d.tblTask.post();
            key = keyText(d.tblTask.field(QStringLiteral("Taskid")));
            break;
        case Kind::Fuel:
            d.tblMPG.append();
            fill(d.tblMPG, n);
            d.tblMPG.post();
            // no key field: the row id the store gave it (the post is the last insert made)
            key = QString::number(sqlite3_last_insert_rowid(d.database().handle()));
            break;
        }
        say(QStringLiteral("posted %1 %2 %3 %4")
                .arg(n)
                .arg(QString::fromLatin1(CrashPlan::kindName(kind)), key,
                     keyText(d.tblAuto.field(QStringLiteral("AutoID")))));
    }
    say(QStringLiteral("done"));
}

void deleteVehicles(OdologData& d) {
    say(QStringLiteral("ready"));
    for (d.tblAuto.last(); d.tblAuto.recordCount() > 1; d.tblAuto.last()) {
        const QString key = keyText(d.tblAuto.field(QStringLiteral("AutoID")));
        say(QStringLiteral("deleting ") + key);
        QElapsedTimer took;
        took.start();
        d.deleteCurrentVehicle();
        say(QStringLiteral("deleted %1 %2").arg(key).arg(took.nsecsElapsed() / 1000));
    }
    say(QStringLiteral("done"));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool posting = args.size() == 4 && args.at(2) == QStringLiteral("post");
    const bool deleting = args.size() == 3 && args.at(2) == QStringLiteral("delete");
    if (!posting && !deleting) {
        std::fputs("usage: crashwriter DIR post FIRST | crashwriter DIR delete\n", stderr);
        return 2;
    }
    try {
        OdologData data(std::make_unique<Database>(args.at(1)));
        if (posting)
            post(data, args.at(3).toLongLong());
        else
            deleteVehicles(data);
    } catch (const OdologError& e) {
        std::fputs(qPrintable(e.message() + u'\n'), stderr);
        return 1;
    }
    return 0;
}
