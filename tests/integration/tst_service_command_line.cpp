// SPDX-License-Identifier: GPL-3.0-or-later
// ordalis-service's command line: what it refuses to start with, and why it says so, and its
// maintenance of a database in use.

#include "ServiceProcess.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Outcome {
    int exitCode = -1;
    QString errors;
};

Outcome runService(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(ORDALIS_SERVICE_BIN), arguments);
    if (!process.waitForFinished(15000)) {
        process.kill();
        process.waitForFinished();
    }
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardError())};
}

} // namespace

class ServiceCommandLineTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void refusesUnsafeOrImpossibleStarts() {
        QTemporaryDir dir;
        const QString database = dir.filePath(QStringLiteral("service.sqlite"));
        // The password in the process list.
        Outcome outcome = runService({QStringLiteral("--database"),
                                      QStringLiteral("postgresql://app:secret@127.0.0.1:1/db")});
        QCOMPARE(outcome.exitCode, 1);
        QVERIFY2(outcome.errors.contains(QStringLiteral("PGPASSFILE")), qPrintable(outcome.errors));
        // The demo account's public passwords on a reachable address.
        outcome = runService({QStringLiteral("--database"), database, QStringLiteral("--listen"),
                              QStringLiteral("0.0.0.0:0"), QStringLiteral("--demo")});
        QCOMPARE(outcome.exitCode, 1);
        QVERIFY2(outcome.errors.contains(QStringLiteral("loopback")), qPrintable(outcome.errors));
        // A database that cannot be opened names itself and the reason.
        const QString unreachable = dir.filePath(QStringLiteral("missing/folder/x.sqlite"));
        outcome = runService({QStringLiteral("--database"), unreachable, QStringLiteral("--listen"),
                              QStringLiteral("127.0.0.1:0")});
        QCOMPARE(outcome.exitCode, 1);
        QVERIFY2(outcome.errors.contains(unreachable) && outcome.errors.contains(u':'),
                 qPrintable(outcome.errors));
        // A proxy that is no network would trust nobody, silently.
        outcome = runService({QStringLiteral("--database"), database, QStringLiteral("--listen"),
                              QStringLiteral("127.0.0.1:0"), QStringLiteral("--trusted-proxy"),
                              QStringLiteral("10.0.0.0/40")});
        QCOMPARE(outcome.exitCode, 1);
        QVERIFY2(outcome.errors.contains(QStringLiteral("10.0.0.0/40")),
                 qPrintable(outcome.errors));
    }

    // A backup of the SQLite database while the service runs and writes, and a restore of
    // deleted items next to it.
    void backsUpAndRestoresWhileRunning() {
        ordalis::test::ServiceProcess service;
        QVERIFY(service.start());
        QVERIFY(service.registerTeacher(QStringLiteral("teacher1"), QStringLiteral("pw"),
                                        QStringLiteral("op")));
        QTemporaryDir dir;
        const QString copy = dir.filePath(QStringLiteral("copy.sqlite"));
        Outcome outcome = runService({QStringLiteral("--database"), service.databasePath(),
                                      QStringLiteral("--backup"), copy});
        QVERIFY2(outcome.exitCode == 0, qPrintable(outcome.errors));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "copy");
            db.setDatabaseName(copy);
            QVERIFY(db.open());
            QSqlQuery query(db);
            QVERIFY(query.exec(QStringLiteral("SELECT account FROM teachers")) && query.next());
            QCOMPARE(query.value(0).toString(), QStringLiteral("teacher1"));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("copy"));
        outcome = runService({QStringLiteral("--database"), service.databasePath(),
                              QStringLiteral("--backup"), copy});
        QCOMPARE(outcome.exitCode, 1); // never over an existing file

        outcome = runService({QStringLiteral("--database"), service.databasePath(),
                              QStringLiteral("--restore-deleted"), QStringLiteral("teacher1"),
                              QStringLiteral("--since"), QStringLiteral("2024-03-15 08:00")});
        QVERIFY2(outcome.exitCode == 0, qPrintable(outcome.errors));
        outcome = runService({QStringLiteral("--database"), service.databasePath(),
                              QStringLiteral("--restore-deleted"), QStringLiteral("teacher1"),
                              QStringLiteral("--since"), QStringLiteral("yesterday")});
        QCOMPARE(outcome.exitCode, 1);
    }
};

QTEST_GUILESS_MAIN(ServiceCommandLineTest)
#include "tst_service_command_line.moc"
