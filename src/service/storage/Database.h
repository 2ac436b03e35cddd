// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The service's storage: SQLite (a file path) or PostgreSQL ("postgresql://user:pass@host:port/db")
// through Qt SQL with the same portable statements. Each thread that touches the database gets
// its own connection, named after the service instance and the thread.

#include <QMutex>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <mutex>

namespace ordalis::service {

class Database {
public:
    explicit Database(QString location);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens a first connection and brings the schema to this release's version.
    bool open(QString* error);
    // This thread's connection, opened on first use; invalid when it cannot be opened.
    QSqlDatabase connection();
    // Closes every connection; only while no request is running.
    void closeAll();

    bool isSqlite() const { return m_sqlite; }
    static bool isSqliteLocation(const QString& location);

private:
    bool configure(QSqlDatabase& db, QString* error) const;

    QString m_location;
    bool m_sqlite;
    QString m_prefix;
    QMutex m_mutex;
    QStringList m_connections;
    mutable std::mutex m_writers;
    friend class Transaction; // queues SQLite writers on m_writers
};

} // namespace ordalis::service
