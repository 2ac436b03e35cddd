// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The score service as an object: the desktop program runs it inside its own process, the
// ordalis-service executable runs it alone. It has its own threads and needs no event loop.

#include <QString>
#include <memory>

namespace ordalis {

class ScoreService {
public:
    ScoreService();
    ~ScoreService();
    ScoreService(const ScoreService&) = delete;
    ScoreService& operator=(const ScoreService&) = delete;

    // Where check-code mails go. Each empty value keeps its default: the spool folder beside a
    // database file (<file>.mail), no command (the spool only), the service's own sender.
    struct MailSettings {
        QString spool;
        QString command; // sendmail-compatible, such as "/usr/sbin/sendmail -t"
        QString sender;  // the From header
    };

    // `database` is a SQLite file path or "postgresql://user:pass@host:port/db".
    bool start(const QString& database, const QString& listen = QStringLiteral("127.0.0.1:0"),
               QString* error = nullptr);
    void setMail(const MailSettings& mail);
    quint16 port() const;
    QString baseUrl() const; // "http://127.0.0.1:PORT"
    void stop();
    // Creates the demo teacher with classes, topics, standards and scores unless it exists.
    bool createDemoAccount();

private:
    struct Running;
    std::unique_ptr<Running> m_running;
    MailSettings m_mail;
};

} // namespace ordalis
