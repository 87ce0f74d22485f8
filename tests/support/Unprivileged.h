#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

// Root passes every permission check, so a test case about file permissions
// proves nothing when the tests run as root (as they do in CI). Such a case
// starts with
//
//     if (Unprivileged::needed()) {
//         Unprivileged::rerun();
//         return;
//     }
//
// and is then run again, with only its function and data row, in a child
// process as the user "nobody": the test program is copied into a directory
// that user may use (its temporary directory as well), started through
// setpriv, and the child's outcome becomes this case's outcome.
namespace Unprivileged {

inline bool needed() {
    return geteuid() == 0;
}

inline void rerun() {
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty())
        QSKIP("running as root, and setpriv (util-linux), which would run this case as an "
              "unprivileged user, is not installed");
    QTemporaryDir place;
    QVERIFY(place.isValid());
    QVERIFY(::chmod(QFile::encodeName(place.path()).constData(), 01777) == 0);
    const QString program =
        place.filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), program));
    QVERIFY(::chmod(QFile::encodeName(program).constData(), 0755) == 0);

    const QByteArray function = QTest::currentTestFunction();
    const QByteArray tag = QTest::currentDataTag() ? QTest::currentDataTag() : "";
    const QString testCase = QString::fromUtf8(tag.isEmpty() ? function : function + ':' + tag);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), place.path());
    env.insert(QStringLiteral("HOME"), place.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), place.path());
    child.setProcessEnvironment(env);
    child.setWorkingDirectory(place.path());
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(setpriv,
                {QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                 QStringLiteral("--clear-groups"), QStringLiteral("--"), program, testCase});
    QVERIFY2(child.waitForFinished(240000), "the unprivileged run did not end");
    const QByteArray output = child.readAll();
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             output.constData());
    // The child must really have run the case, not skipped it.
    const QByteArray passed = "::" + function + '(' + tag + ')';
    bool ran = false;
    for (const QByteArray& line : output.split('\n'))
        ran = ran || (line.startsWith("PASS") && line.contains(passed));
    QVERIFY2(ran && !output.contains("SKIP   : "), output.constData());
}

} // namespace Unprivileged
