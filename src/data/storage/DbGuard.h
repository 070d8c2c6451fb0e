#pragma once

#include "data/storage/Db.h"

namespace data {

/// Holds "userdata.dat" open for the length of a scope.
class DbGuard {
public:
    DbGuard() : m_pDb(Db::open(Db::kUserData)) {}
    DbGuard(const DbGuard&) = delete;
    DbGuard& operator=(const DbGuard&) = delete;
    ~DbGuard() { m_pDb->close(); }

    Db* getDb() const { return m_pDb; }
    Db* operator->() const { return m_pDb; }

private:
    Db* m_pDb;
};

}
