// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The service's storage: SQLite (a file path) or PostgreSQL ("postgresql://user:pass@host:port/db")
// through Qt SQL with the same portable statements. Each thread that touches the database gets
// its own connection, named after the service instance and the thread.

#include "text/Refusal.h"

#include <QMutex>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <atomic>
#include <mutex>

namespace ordalis::service {

class Database {
public:
    explicit Database(QString location);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens a first connection and brings the schema to this release's version.
    Expected<> open();
    // This thread's connection, opened on first use; invalid when it cannot be opened.
    QSqlDatabase connection();
    // Closes every connection; only while no request is running.
    void closeAll();
    // After a failed statement: whether this thread's connection to a database server was lost
    // (the server restarted, say). A lost connection is closed, and the next connection() opens
    // it again; a SQLite file is never lost.
    bool connectionLost();

    // A number that stays the same while nothing can have been committed to the database, by
    // this process or any other, since the last call on any thread; what was checked against
    // the database at one stamp needs no second look while the stamp holds. SQLite tells by
    // its data version (which any connection's commit changes); on PostgreSQL every call gives
    // a new stamp, so that everything is checked again at every request.
    quint64 changeStamp(const QSqlDatabase& db) const;
    // Counts a commit of this process: the connection that made it sees no new data version.
    void noteCommit() const { m_stamp.fetch_add(1); }

    bool isSqlite() const { return m_sqlite; }
    static bool isSqliteLocation(const QString& location);

private:
    void configure(QSqlDatabase& db) const;

    QString m_location;
    bool m_sqlite;
    int m_instance;
    QString m_prefix;
    mutable std::atomic<quint64> m_stamp{1};
    QMutex m_mutex;
    QStringList m_connections;
    mutable std::mutex m_writers;
    friend class Transaction; // queues SQLite writers on m_writers
};

} // namespace ordalis::service
