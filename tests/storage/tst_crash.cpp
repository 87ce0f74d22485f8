// Crash durability of the data store. The helper program crashwriter posts rows or
// deletes vehicles through the program's own data objects and prints a line after each
// step that went through; it is killed with SIGKILL at a random moment, and the data
// directory is reopened by the data store and checked: every file passes the integrity
// check, every acknowledged row is there with its values, no row is there half, and a
// vehicle deletion is there wholly or not at all.
//
// SIGKILL ends the process, not the machine: what the writer had handed to the kernel is
// in the page cache and reaches the files. So this proves the journal's atomicity and its
// recovery (a transaction cut at any point leaves all of it or none of it once the
// directory is opened again, across the attached files too), not that synchronous=FULL
// survives a power loss.
//
// The kill moments come from a seed printed at the start; ODOLOG_CRASH_SEED=<seed> gives
// the same kill moments again: each kill follows a chosen acknowledgement (or the start
// of a chosen deletion) by a chosen delay, so a replay cuts the writer at the same step,
// though the writer's speed decides where within that step. ODOLOG_CRASH_TRIALS=<n> sets
// the number of trials of each kind. A failed trial leaves its directory in place and
// names it.

#include "CrashPlan.h"
#include "platform/OdologError.h"
#include "storage/Database.h"
#include "storage/Schema.h"

#include <chrono>
#include <functional>
#include <map>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <set>
#include <thread>

using CrashPlan::Kind;
using namespace Qt::StringLiterals;

namespace {

const QString Writer = QString::fromUtf8(CRASHWRITER);

// What one run of the writer printed, and how it ended.
struct WriterRun {
    QStringList lines; // complete lines only: a line cut by the kill was never acknowledged
    bool killed = false;
    QString failure; // the writer failed on its own
};

// Runs the writer with `arguments` and kills it `delay` after the line for which
// `trigger` says yes (never when it has finished by then).
WriterRun runWriter(const QStringList& arguments,
                    const std::function<bool(const QString&)>& trigger,
                    std::chrono::microseconds delay) {
    WriterRun run;
    QProcess writer;
    writer.start(Writer, arguments);
    if (!writer.waitForStarted()) {
        run.failure = writer.errorString();
        return run;
    }
    QByteArray pending;
    auto take = [&] {
        pending += writer.readAllStandardOutput();
        QStringList fresh;
        for (qsizetype end; (end = pending.indexOf('\n')) >= 0; pending.remove(0, end + 1))
            fresh << QString::fromUtf8(pending.left(end));
        run.lines << fresh;
        return fresh;
    };
    QDeadlineTimer deadline(std::chrono::seconds(60));
    bool fired = false;
    while (!fired && writer.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        for (const QString& line : take())
            fired = fired || trigger(line);
        if (!fired)
            writer.waitForReadyRead(50);
    }
    if (fired) {
        std::this_thread::sleep_for(delay);
        if (writer.state() != QProcess::NotRunning) {
            writer.kill();
            run.killed = true;
        }
    } else if (writer.state() != QProcess::NotRunning) {
        writer.kill();
        run.failure = QStringLiteral("the writer stalled");
    }
    writer.waitForFinished(30000);
    take();
    if (run.killed && writer.exitStatus() == QProcess::NormalExit)
        run.killed = false; // it ended first
    if (run.failure.isEmpty() && !run.killed &&
        (writer.exitStatus() != QProcess::NormalExit || writer.exitCode() != 0 ||
         run.lines.value(run.lines.size() - 1) != QStringLiteral("done")))
        run.failure = QStringLiteral("exit code %1: %2")
                          .arg(writer.exitCode())
                          .arg(QString::fromLocal8Bit(writer.readAllStandardError()));
    return run;
}

// SQLite's rollback journal starts with these bytes once it is complete and synced, and
// only then are the table file's pages written: a journal without them (or an empty one)
// holds nothing to roll back and is left for the next transaction to reuse.
const QByteArray JournalMagic = QByteArray::fromHex("d9d505f920a163d7");

bool isHotJournal(const QString& path) {
    QFile journal(path);
    return journal.open(QIODevice::ReadOnly) && journal.read(8) == JournalMagic;
}

// The SQLite companion files beside the tables: what a kill left unfinished.
struct Leftovers {
    bool journal = false;      // a rollback journal: the kill came inside a write transaction
    bool hotJournal = false;   // a complete one, with table pages perhaps half written
    bool superJournal = false; // the list of journals of a commit over several files
};

Leftovers leftoversIn(const QString& directory) {
    Leftovers found;
    const QDir dir(directory);
    for (const QString& name : dir.entryList(QDir::Files)) {
        if (name.endsWith(QStringLiteral("-journal"))) {
            found.journal = true;
            found.hotJournal = found.hotJournal || isHotJournal(dir.filePath(name));
        }
        found.superJournal = found.superJournal || name.contains(QStringLiteral("-mj"));
    }
    return found;
}

QString schemaOf(const TableDef& table) {
    return &table == &Schema::autoTable() ? QStringLiteral("main") : table.name;
}

// Every file of the reopened directory passes SQLite's integrity check, and once the
// store has opened it no journal is left that holds a transaction to roll back. A list of
// journals of a commit over several files may be left when the kill came before any
// journal named it (SQLite removes it only with a journal that does); `staleSuperJournals`
// counts those.
void checkFiles(Database& db, int* staleSuperJournals = nullptr) {
    for (const TableDef* table : Schema::all()) {
        Statement check(db.handle(),
                        QStringLiteral("PRAGMA \"%1\".integrity_check").arg(schemaOf(*table)));
        QStringList result;
        while (check.step())
            result << check.value(0).toString();
        QVERIFY2(result == QStringList{QStringLiteral("ok")},
                 qPrintable(table->fileName + u": "_s + result.join(u'\n')));
    }
    QStringList tables;
    for (const TableDef* table : Schema::all())
        tables << table->fileName;
    const QDir dir(db.directory());
    bool stale = false;
    for (const QString& name : dir.entryList(QDir::Files)) {
        if (tables.contains(name))
            continue;
        if (name.endsWith(QStringLiteral("-journal"))) {
            QVERIFY2(!isHotJournal(dir.filePath(name)),
                     qPrintable(name + u" was not rolled back"_s));
        } else {
            QVERIFY2(name.startsWith(QStringLiteral("auto_12.DB-mj")),
                     qPrintable(name + u": a file of no table"_s));
            stale = true;
        }
    }
    if (staleSuperJournals && stale)
        ++*staleSuperJournals;
}

// The same stored value: same storage class, same value.
bool sameStored(const QVariant& a, const QVariant& b) {
    return a.typeId() == b.typeId() && a == b;
}

// A row found in the files, by the plan's row number it carries.
struct Found {
    qint64 key = 0;
    double vehicleKey = 0; // the link of a dependent row
};

struct Posted {
    Kind kind = Kind::Vehicle;
    qint64 key = 0;
    qint64 vehicleKey = 0;
    bool acknowledged = false;
};

qint64 scalar(Database& db, const QString& sql, const QVariant& bound = {}) {
    Statement st(db.handle(), sql);
    if (bound.isValid())
        st.bind(1, bound);
    return st.step() ? st.value(0).toLongLong() : 0;
}

quint32 seedFromEnvironment() {
    bool ok = false;
    const quint32 seed = qEnvironmentVariable("ODOLOG_CRASH_SEED").toUInt(&ok);
    return ok ? seed : QRandomGenerator::system()->generate();
}

int trials(int fallback) {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("ODOLOG_CRASH_TRIALS", &ok);
    return ok && n > 0 ? n : fallback;
}

} // namespace

class TestCrash : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void postedRowsSurviveAKill();
    void vehicleDeletionSurvivesAKill();

private:
    // Reads every row of the plan's tables and checks it is a whole row of the plan.
    void readPostedRows(Database& db, std::map<qint64, Found>& found);

    quint32 m_seed = 0;
};

void TestCrash::initTestCase() {
    QVERIFY2(QFileInfo(Writer).isExecutable(), qPrintable(Writer));
    m_seed = seedFromEnvironment();
    qInfo("random seed %u: ODOLOG_CRASH_SEED=%u gives the same kill moments again", m_seed, m_seed);
}

void TestCrash::readPostedRows(Database& db, std::map<qint64, Found>& found) {
    // the vehicles first: the dependent rows are checked against their keys
    for (const Kind kind : {Kind::Vehicle, Kind::Task, Kind::Fuel}) {
        const qint64 sample = kind == Kind::Vehicle ? 1 : kind == Kind::Task ? 2 : 6;
        const QList<CrashPlan::Value> fields = CrashPlan::valuesOf(sample);
        QStringList columns{CrashPlan::keyFieldOf(kind), CrashPlan::markerFieldOf(kind)};
        if (kind != Kind::Vehicle)
            columns << CrashPlan::linkFieldOf(kind);
        for (const CrashPlan::Value& v : fields)
            columns << u'"' + v.field + u'"';
        Statement rows(db.handle(),
                       QStringLiteral("SELECT %1 FROM %2")
                           .arg(columns.join(QStringLiteral(", ")), CrashPlan::tableOf(kind)));
        const int firstValue = kind == Kind::Vehicle ? 2 : 3;
        while (rows.step()) {
            const qint64 key = rows.value(0).toLongLong();
            const qint64 n = CrashPlan::markerOf(kind, rows.value(1));
            const QString where = QStringLiteral("%1 row %2 (plan row %3)")
                                      .arg(CrashPlan::tableOf(kind))
                                      .arg(key)
                                      .arg(n);
            QVERIFY2(n > 0 && CrashPlan::kindOf(n) == kind,
                     qPrintable(where + u": a row that no post made"_s));
            QVERIFY2(!found.count(n), qPrintable(where + u": posted twice"_s));
            const QList<CrashPlan::Value> expected = CrashPlan::valuesOf(n);
            for (qsizetype i = 0; i < expected.size(); ++i) {
                const QVariant stored = rows.value(firstValue + int(i));
                QVERIFY2(sameStored(stored, expected.at(i).value),
                         qPrintable(where + QStringLiteral(": %1 is '%2', posted as '%3'")
                                                .arg(expected.at(i).field, stored.toString(),
                                                     expected.at(i).value.toString())));
            }
            Found row{key, 0};
            if (kind != Kind::Vehicle) {
                row.vehicleKey = rows.value(2).toDouble();
                const auto vehicle = found.find(CrashPlan::vehicleOf(n));
                QVERIFY2(vehicle != found.end() && double(vehicle->second.key) == row.vehicleKey,
                         qPrintable(where + QStringLiteral(": linked to vehicle %1, not to the "
                                                           "vehicle of plan row %2")
                                                .arg(row.vehicleKey)
                                                .arg(CrashPlan::vehicleOf(n))));
            }
            found[n] = row;
        }
    }
}

// The writer posts vehicles, tasks and fuel entries one by one and is killed after a
// random acknowledgement, a random moment later. The directory lives on from trial to
// trial, so each trial also writes onto a directory recovered from the kill before it.
//
// A half-posted row, which must never be seen: a row whose stored values are not all
// those of the plan row it carries, a row of no post, a dependent row whose vehicle is
// missing, a row posted after the one the kill cut, or a master task name of no task.
// The row the kill cut (the one after the last acknowledgement) may be there, whole,
// or not at all; once there, it stays like any other.
void TestCrash::postedRowsSurviveAKill() {
    QRandomGenerator random(m_seed);
    QTemporaryDir dir;
    dir.setAutoRemove(false); // until all went well: a failure leaves it to be looked at
    Database::createTables(dir.path());
    std::map<qint64, Posted> known; // every row known to be committed, by plan row
    std::set<QString> acknowledgedTaskNames;
    int rolledBack = 0;
    int cutRowsKept = 0;
    const int count = trials(40);
    for (int trial = 1; trial <= count; ++trial) {
        const qint64 first = known.empty() ? 1 : known.rbegin()->first + 1;
        const int acknowledgements = random.bounded(0, 41);
        const std::chrono::microseconds delay(random.bounded(0, 20000));
        const QString context = QStringLiteral("trial %1 of %2, seed %3, from row %4, in %5: ")
                                    .arg(trial)
                                    .arg(count)
                                    .arg(m_seed)
                                    .arg(first)
                                    .arg(dir.path());
        try {
            int seen = 0;
            const WriterRun run = runWriter(
                {dir.path(), QStringLiteral("post"), QString::number(first)},
                [&](const QString& line) {
                    if (line == QStringLiteral("ready"))
                        return acknowledgements == 0;
                    return line.startsWith(QStringLiteral("posted ")) && ++seen == acknowledgements;
                },
                delay);
            QVERIFY2(run.failure.isEmpty(), qPrintable(context + run.failure));
            QVERIFY2(run.killed, qPrintable(context + u"the writer ended before the kill"_s));

            std::map<qint64, Posted> acknowledged;
            qint64 cut = first;
            for (const QString& line : run.lines) {
                const QStringList word = line.split(u' ');
                if (word.value(0) != QStringLiteral("posted"))
                    continue;
                const qint64 n = word.value(1).toLongLong();
                QVERIFY2(n == cut, qPrintable(context + u"out of order: "_s + line));
                acknowledged[n] = Posted{CrashPlan::kindOf(n), word.value(3).toLongLong(),
                                         word.value(4).toLongLong(), true};
                cut = n + 1;
            }
            rolledBack += leftoversIn(dir.path()).hotJournal ? 1 : 0;

            auto db = std::make_unique<Database>(dir.path());
            checkFiles(*db);
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(context + u"a file is damaged"_s));
            std::map<qint64, Found> found;
            readPostedRows(*db, found);
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(context + u"a row is there half"_s));

            for (const auto& [n, posted] : known) {
                const auto row = found.find(n);
                QVERIFY2(row != found.end() && row->second.key == posted.key,
                         qPrintable(context +
                                    QStringLiteral("plan row %1 (%2 %3), committed in an "
                                                   "earlier trial, is gone")
                                        .arg(n)
                                        .arg(QString::fromLatin1(CrashPlan::kindName(posted.kind)))
                                        .arg(posted.key)));
            }
            for (const auto& [n, posted] : acknowledged) {
                const auto row = found.find(n);
                QVERIFY2(row != found.end(),
                         qPrintable(context +
                                    QStringLiteral("acknowledged plan row %1 is gone").arg(n)));
                QVERIFY2(row->second.key == posted.key &&
                             (posted.kind == Kind::Vehicle ||
                              row->second.vehicleKey == double(posted.vehicleKey)),
                         qPrintable(context + QStringLiteral("plan row %1 has key %2 (vehicle %3), "
                                                             "acknowledged as %4 (vehicle %5)")
                                                  .arg(n)
                                                  .arg(row->second.key)
                                                  .arg(row->second.vehicleKey)
                                                  .arg(posted.key)
                                                  .arg(posted.vehicleKey)));
                known[n] = posted;
                if (posted.kind == Kind::Task)
                    acknowledgedTaskNames.insert(CrashPlan::valuesOf(n).at(0).value.toString());
            }
            for (const auto& [n, row] : found) {
                if (known.count(n))
                    continue;
                QVERIFY2(n == cut, qPrintable(context + QStringLiteral("plan row %1 is there, but "
                                                                       "the kill cut row %2")
                                                            .arg(n)
                                                            .arg(cut)));
                known[n] = Posted{CrashPlan::kindOf(n), row.key, qint64(row.vehicleKey), false};
                ++cutRowsKept;
            }

            // the master task list: every acknowledged task's name, and no name of no task
            std::set<QString> taskNames;
            {
                Statement names(db->handle(), QStringLiteral("SELECT TaskName FROM task_12"));
                while (names.step())
                    taskNames.insert(names.value(0).toString());
            }
            std::set<QString> masterNames;
            {
                Statement names(db->handle(),
                                QStringLiteral("SELECT MasterTaskName FROM MasterTask_12"));
                while (names.step())
                    masterNames.insert(names.value(0).toString());
            }
            for (const QString& name : acknowledgedTaskNames)
                QVERIFY2(masterNames.count(name),
                         qPrintable(context + u"the master task list lacks "_s + name));
            for (const QString& name : masterNames)
                QVERIFY2(taskNames.count(name),
                         qPrintable(context + u"the master task list holds "_s + name +
                                    u", the name of no task"_s));
            QCOMPARE(scalar(*db, QStringLiteral("SELECT count(*) FROM repair_12")), 0);
        } catch (const OdologError& e) {
            QFAIL(qPrintable(context + e.message()));
        }
    }
    QVERIFY2(known.size() > size_t(count), "the writer posted next to nothing");
    QVERIFY2(rolledBack > 0, "no kill came inside a transaction: the trials proved nothing");
    dir.setAutoRemove(true);
    qInfo("%d kills over %zu rows: %d left a complete journal, rolled back on reopening; %d "
          "cut rows were found committed",
          count, known.size(), rolledBack, cutRowsKept);
}

namespace {

// Vehicle 1 is kept; vehicles 2 and on each have Dependents tasks, repairs and fuel
// entries (hundreds of rows in three files), with memos long enough to fill many pages.
void fillForDeletion(Database& db) {
    Transaction transaction(db);
    Statement vehicle(db.handle(),
                      QStringLiteral("INSERT INTO auto_12 (AutoID, AutoMake, AutoModel, AutoYear, "
                                     "CurrentMilage, VIN) VALUES (?, ?, 'Model', 2001, ?, ?)"));
    Statement task(db.handle(), QStringLiteral("INSERT INTO task_12 (TaskName, AutoID, "
                                               "TaskDetails, TaskCompletedEveryMileage) VALUES "
                                               "(?, ?, ?, ?)"));
    Statement repair(db.handle(), QStringLiteral("INSERT INTO repair_12 (RepairDate, AutoID, "
                                                 "RepairMileage, RepairDetails, RepairCosts) "
                                                 "VALUES (?, ?, ?, ?, ?)"));
    Statement fuel(db.handle(), QStringLiteral("INSERT INTO mpg_12 (Autoid, MPGDate, "
                                               "MilesTraveled, GallonsUsed, CostOfGas) VALUES "
                                               "(?, ?, ?, ?, ?)"));
    for (int v = 1; v <= 1 + CrashPlan::DeletedVehicles; ++v) {
        vehicle.bind(1, v);
        vehicle.bind(2, QStringLiteral("Make %1").arg(v));
        vehicle.bind(3, 1000.0 * v);
        vehicle.bind(4, QStringLiteral("#%1").arg(v));
        vehicle.step();
        vehicle.reset();
        const int rows = v == 1 ? 3 : CrashPlan::Dependents;
        for (int j = 1; j <= rows; ++j) {
            const QString memo = CrashPlan::memo(j, 100 + j * 37 % 400);
            task.bind(1, QStringLiteral("Task %1").arg(j % 7));
            task.bind(2, double(v));
            task.bind(3, memo);
            task.bind(4, 1000.0 * v + j);
            task.step();
            task.reset();
            repair.bind(1, 44000.0 + j);
            repair.bind(2, double(v));
            repair.bind(3, 100.0 * v + j);
            repair.bind(4, memo);
            repair.bind(5, 1.5 * j);
            repair.step();
            repair.reset();
            fuel.bind(1, double(v));
            fuel.bind(2, 43000.0 + j);
            fuel.bind(3, 200.0 + v + j);
            fuel.bind(4, 10.0 + j % 5);
            fuel.bind(5, 30.0 + v);
            fuel.step();
            fuel.reset();
        }
    }
    transaction.commit();
}

// What a vehicle's rows add up to: its own row and, per dependent file, the number of its
// rows with a sum over one number and over the length of one memo. All zero when gone.
QList<double> fingerprint(Database& db, int vehicle) {
    QList<double> print;
    auto add = [&](const QString& sql) {
        Statement st(db.handle(), sql);
        st.bind(1, double(vehicle));
        QVERIFY(st.step());
        for (int c = 0; c < st.columnCount(); ++c)
            print << st.value(c).toDouble();
    };
    add(QStringLiteral("SELECT count(*), total(CurrentMilage), total(length(VIN)) FROM auto_12 "
                       "WHERE AutoID = ?"));
    add(QStringLiteral("SELECT count(*), total(TaskCompletedEveryMileage), "
                       "total(length(TaskDetails)) FROM task_12 WHERE AutoID = ?"));
    add(QStringLiteral("SELECT count(*), total(RepairMileage + RepairCosts), "
                       "total(length(RepairDetails)) FROM repair_12 WHERE AutoID = ?"));
    add(QStringLiteral("SELECT count(*), total(MilesTraveled + GallonsUsed + CostOfGas), "
                       "total(MPGDate) FROM mpg_12 WHERE Autoid = ?"));
    return print;
}

QString printText(const QList<double>& print) {
    QStringList parts;
    for (double d : print)
        parts << QString::number(d, 'g', 12);
    return parts.join(u' ');
}

} // namespace

// The writer deletes the vehicles one by one, each with its hundreds of rows in one
// transaction over three files and the vehicle's own, and is killed within a chosen
// deletion. Afterwards a vehicle whose deletion was acknowledged is wholly gone, one not
// yet begun is wholly there, and the one the kill cut is one or the other.
void TestCrash::vehicleDeletionSurvivesAKill() {
    QRandomGenerator random(m_seed ^ 0x9e3779b9u);
    const int vehicles = 1 + CrashPlan::DeletedVehicles;
    auto freshDirectory = [&](QTemporaryDir& dir, std::map<int, QList<double>>& prints) {
        Database::createTables(dir.path());
        Database db(dir.path());
        fillForDeletion(db);
        for (int v = 1; v <= vehicles; ++v)
            prints[v] = fingerprint(db, v);
    };
    const QList<double> gone(12, 0.0);

    // one run to the end, unkilled, gives how long a deletion takes here
    qint64 longest = 0;
    {
        QTemporaryDir dir;
        std::map<int, QList<double>> prints;
        freshDirectory(dir, prints);
        const WriterRun run = runWriter({dir.path(), QStringLiteral("delete")},
                                        [](const QString&) { return false; }, {});
        QVERIFY2(run.failure.isEmpty(), qPrintable(run.failure));
        for (const QString& line : run.lines) {
            if (line.startsWith(QStringLiteral("deleted ")))
                longest = std::max(longest, line.section(u' ', 2, 2).toLongLong());
        }
        Database db(dir.path());
        checkFiles(db);
        QCOMPARE(printText(fingerprint(db, 1)), printText(prints[1]));
        for (int v = 2; v <= vehicles; ++v)
            QCOMPARE(printText(fingerprint(db, v)), printText(gone));
    }
    QVERIFY(longest > 0);

    int cutWhole = 0;
    int cutGone = 0;
    int inTransaction = 0;
    int rolledBack = 0;
    int acrossFiles = 0;
    int staleSuperJournals = 0;
    const int count = trials(40);
    for (int trial = 1; trial <= count; ++trial) {
        // the k-th deletion is cut, a random moment into it (a little past its length too)
        const int k = random.bounded(1, vehicles);
        const std::chrono::microseconds delay(random.bounded(0, int(longest * 5 / 4) + 1));
        QTemporaryDir dir;
        dir.setAutoRemove(false);
        const QString context = QStringLiteral("trial %1 of %2, seed %3, deletion %4, %5 us "
                                               "in, in %6: ")
                                    .arg(trial)
                                    .arg(count)
                                    .arg(m_seed)
                                    .arg(k)
                                    .arg(delay.count())
                                    .arg(dir.path());
        std::map<int, QList<double>> prints;
        freshDirectory(dir, prints);
        try {
            int started = 0;
            const WriterRun run = runWriter(
                {dir.path(), QStringLiteral("delete")},
                [&](const QString& line) {
                    return line.startsWith(QStringLiteral("deleting ")) && ++started == k;
                },
                delay);
            QVERIFY2(run.failure.isEmpty(), qPrintable(context + run.failure));

            std::set<int> begun;
            std::set<int> deleted;
            for (const QString& line : run.lines) {
                const QStringList word = line.split(u' ');
                if (word.value(0) == QStringLiteral("deleting"))
                    begun.insert(word.value(1).toInt());
                else if (word.value(0) == QStringLiteral("deleted"))
                    deleted.insert(word.value(1).toInt());
            }
            QVERIFY2(!begun.count(1), qPrintable(context + u"the kept vehicle was deleted"_s));
            const Leftovers left = leftoversIn(dir.path());
            inTransaction += left.journal ? 1 : 0;
            rolledBack += left.hotJournal ? 1 : 0;
            acrossFiles += left.superJournal ? 1 : 0;

            Database db(dir.path());
            checkFiles(db, &staleSuperJournals);
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(context + u"a file is damaged"_s));
            for (int v = 1; v <= vehicles; ++v) {
                const QString print = printText(fingerprint(db, v));
                const QString whole = printText(prints[v]);
                const QString where = context + QStringLiteral("vehicle %1: ").arg(v);
                if (deleted.count(v)) {
                    QVERIFY2(print == printText(gone),
                             qPrintable(where + u"deleted, yet rows are left: "_s + print));
                } else if (begun.count(v)) {
                    QVERIFY2(print == whole || print == printText(gone),
                             qPrintable(where + u"cut: neither whole ("_s + whole +
                                        u") nor gone, but "_s + print));
                    (print == whole ? cutWhole : cutGone) += 1;
                } else {
                    QVERIFY2(print == whole,
                             qPrintable(where + u"never deleted, yet not whole ("_s + whole +
                                        u"): "_s + print));
                }
            }
            dir.setAutoRemove(true);
        } catch (const OdologError& e) {
            QFAIL(qPrintable(context + e.message()));
        }
    }
    QVERIFY2(cutWhole + cutGone > 0 && rolledBack > 0,
             "no kill came inside a deletion: the trials proved nothing");
    qInfo("%d kills, a deletion taking up to %lld us: %d inside a write transaction, %d of them "
          "with a complete journal rolled back on reopening, %d during a commit over several "
          "files (%d left its list of journals behind); the cut vehicle whole %d times, gone %d "
          "times",
          count, longest, inTransaction, rolledBack, acrossFiles, staleSuperJournals, cutWhole,
          cutGone);
}

QTEST_GUILESS_MAIN(TestCrash)
#include "tst_crash.moc"
