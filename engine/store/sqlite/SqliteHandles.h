#pragma once

#include <memory>

#include <sqlite3.h>

namespace engine::sqlite {

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
/// An open database connection, closed when the handle goes.
using DbHandle = std::unique_ptr<sqlite3, DbCloser>;
/// A prepared statement, finalised when the handle goes.
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

}  // namespace engine::sqlite
