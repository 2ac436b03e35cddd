// SPDX-License-Identifier: GPL-3.0-or-later
// Where the program looks for its service: the per-user file, the command line over it, and
// the embedded service when nothing is configured; the certificate file a school adds.

#include "net/ServiceConfig.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace ordalis;
using namespace std::chrono_literals;

namespace {

// A school's own certificate authority, self-signed.
const QByteArray SchoolCa = "-----BEGIN CERTIFICATE-----\n"
                            "MIIBfzCCASWgAwIBAgIUarrfaVEmJNFm6UeXXZzgvJ+SqXcwCgYIKoZIzj0EAwIw\n"
                            "FDESMBAGA1UEAwwJU2Nob29sIENBMCAXDTI2MTIxMDAxNDAxOVoYDzIxMjYxMTE2\n"
                            "MDE0MDE5WjAUMRIwEAYDVQQDDAlTY2hvb2wgQ0EwWTATBgcqhkjOPQIBBggqhkjO\n"
                            "PQMBBwNCAARyG5r6TKDZdGTIvK9TkX0uyXHDpqhO0uiNuSTO1oJSs9Xh2GuMl9Rt\n"
                            "IOn4v0MAwrRseQKYqviHu6f4NBn6+RTlo1MwUTAdBgNVHQ4EFgQU0zP946yy6ZT2\n"
                            "c2ihhZK/Kfn0fQUwHwYDVR0jBBgwFoAU0zP946yy6ZT2c2ihhZK/Kfn0fQUwDwYD\n"
                            "VR0TAQH/BAUwAwEB/zAKBggqhkjOPQQDAgNIADBFAiAMjbqBCQiEpWBOgulXxEDk\n"
                            "Unye09C7yb45hlpMo6VDTQIhAIK/eFNx0K6vkzl4pELBZCfKAabcHICmnA+Gvu+y\n"
                            "Dtuk\n"
                            "-----END CERTIFICATE-----\n";

} // namespace

class ServiceConfigTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void nothingConfiguredMeansEmbeddedService();
    void readsSettingsFile();
    void brokenTimeoutInFileKeepsDefault();
    void argumentsOverrideFile();
    void badArgumentsChangeNothing_data();
    void badArgumentsChangeNothing();
    void userSettingsFileIsOrdalisIni();
    void caCertificatesFile_data();
    void caCertificatesFile();
};

void ServiceConfigTest::nothingConfiguredMeansEmbeddedService() {
    ServiceConfig config;
    QVERIFY(config.usesEmbeddedService());
    QCOMPARE(config.timeout(), 30000ms);

    // The program starts its service and hands over the address; the maker's pages and the
    // web console are served by the same service.
    config.setServiceBase("http://127.0.0.1:41234/");
    QVERIFY(!config.usesEmbeddedService());
    QCOMPARE(config.serviceBase(), "http://127.0.0.1:41234");
    QCOMPARE(config.makerSite(), "http://127.0.0.1:41234");
    QCOMPARE(config.webConsoleAddress(), "http://127.0.0.1:41234");
}

void ServiceConfigTest::readsSettingsFile() {
    QTemporaryDir dir;
    QSettings settings(dir.filePath("ordalis.ini"), QSettings::IniFormat);
    settings.setValue("service/base", "http://school.example:8080/");
    settings.setValue("service/makerSite", "http://maker.example");
    settings.setValue("service/webConsole", "http://school.example:8080/console");
    settings.setValue("service/timeoutSeconds", "12.5");
    settings.setValue("service/ca-certificates", "/etc/ssl/school-ca.pem");
    settings.sync();

    const ServiceConfig config = ServiceConfig::fromSettings(settings);
    QVERIFY(!config.usesEmbeddedService());
    QCOMPARE(config.serviceBase(), "http://school.example:8080");
    QCOMPARE(config.makerSite(), "http://maker.example");
    QCOMPARE(config.webConsoleAddress(), "http://school.example:8080/console");
    QCOMPARE(config.timeout(), 12500ms);
    QCOMPARE(config.caCertificatesFile(), "/etc/ssl/school-ca.pem");
}

void ServiceConfigTest::brokenTimeoutInFileKeepsDefault() {
    QTemporaryDir dir;
    QSettings settings(dir.filePath("ordalis.ini"), QSettings::IniFormat);
    for (const char* broken : {"abc", "0", "-3", "inf"}) {
        settings.setValue("service/timeoutSeconds", broken);
        QCOMPARE(ServiceConfig::fromSettings(settings).timeout(), ServiceConfig::DefaultTimeout);
    }
}

void ServiceConfigTest::argumentsOverrideFile() {
    ServiceConfig config;
    config.setServiceBase("http://school.example");
    config.setMakerSite("http://maker.example");

    QVERIFY(config.applyArguments({"ordalis", "--data-dir", "/tmp/x", "--service-base",
                                   "http://127.0.0.1:5000", "--timeout=0.3",
                                   "--web-console=https://console.example/", "--ca-certificates",
                                   "/srv/ca.pem"}));
    QCOMPARE(config.serviceBase(), "http://127.0.0.1:5000");
    QCOMPARE(config.makerSite(), "http://maker.example");
    QCOMPARE(config.webConsoleAddress(), "https://console.example");
    QCOMPARE(config.timeout(), 300ms);
    QCOMPARE(config.caCertificatesFile(), "/srv/ca.pem");
}

void ServiceConfigTest::badArgumentsChangeNothing_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("missing value") << QStringList{"--service-base"};
    QTest::newRow("no scheme") << QStringList{"--service-base", "127.0.0.1:5000"};
    QTest::newRow("ftp") << QStringList{"--maker-site=ftp://maker.example"};
    QTest::newRow("no number") << QStringList{"--timeout", "soon"};
    QTest::newRow("zero timeout") << QStringList{"--timeout=0"};
    QTest::newRow("no certificate file") << QStringList{"--ca-certificates"};
    QTest::newRow("good then bad")
        << QStringList{"--service-base", "http://127.0.0.1:5000", "--timeout", "-1"};
}

void ServiceConfigTest::badArgumentsChangeNothing() {
    QFETCH(QStringList, arguments);
    ServiceConfig config;
    const Expected<> applied = config.applyArguments(arguments);
    QVERIFY(!applied);
    QVERIFY(!applied.why().isEmpty());
    QVERIFY(config.usesEmbeddedService());
    QCOMPARE(config.timeout(), ServiceConfig::DefaultTimeout);
}

void ServiceConfigTest::userSettingsFileIsOrdalisIni() {
    QTemporaryDir dir;
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, "Ordalis", "ordalis");
    settings.setValue("service/base", "http://127.0.0.1:7000");
    settings.sync();
    QVERIFY(settings.fileName().endsWith("Ordalis/ordalis.ini"));

    QCOMPARE(ServiceConfig::fromUserSettings().serviceBase(), "http://127.0.0.1:7000");
}

// The file is read as PEM or DER; one that cannot be used is said, naming it, and trusts none.
void ServiceConfigTest::caCertificatesFile_data() {
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason"); // empty: usable

    const QByteArray der = QSslCertificate(SchoolCa).toDer();
    QTest::newRow("PEM") << true << SchoolCa << QString();
    QTest::newRow("DER") << true << der << QString();
    QTest::newRow("missing") << false << QByteArray() << QStringLiteral("文件不存在");
    QTest::newRow("key, not certificate")
        << true << QByteArray("-----BEGIN PRIVATE KEY-----\nAAAA\n-----END PRIVATE KEY-----\n")
        << QStringLiteral("其中没有 PEM 或 DER 格式的证书");
    QTest::newRow("empty") << true << QByteArray()
                           << QStringLiteral("其中没有 PEM 或 DER 格式的证书");
}

void ServiceConfigTest::caCertificatesFile() {
    QFETCH(bool, exists);
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    const QString path = dir.filePath("school-ca.pem");
    if (exists) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    ServiceConfig config;
    QVERIFY(config.loadCaCertificates()); // none named: nothing to read
    QVERIFY(config.applyArguments({"--ca-certificates", path}));
    const Expected<> loaded = config.loadCaCertificates();
    const QString error = loaded.why();
    QCOMPARE(loaded.ok(), reason.isEmpty());
    if (reason.isEmpty()) {
        QCOMPARE(config.caCertificates().size(), 1);
        QCOMPARE(config.caCertificates().first().subjectDisplayName(), "School CA");
    } else {
        QVERIFY(config.caCertificates().isEmpty());
        QVERIFY2(error.startsWith(QStringLiteral("无法使用证书文件 %1：%2。").arg(path, reason)),
                 qPrintable(error));
    }
}

QTEST_GUILESS_MAIN(ServiceConfigTest)
#include "tst_service_config.moc"
