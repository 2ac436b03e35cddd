// SPDX-License-Identifier: GPL-3.0-or-later
// ordalis-service's command line: what it refuses to start with, and why it says so.

#include <QProcess>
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
    }
};

QTEST_GUILESS_MAIN(ServiceCommandLineTest)
#include "tst_service_command_line.moc"
