/*
 * Wraps one SQLite connection that is opened with the object and closed with it. Each statement is
 * prepared, bound, stepped to its end and finalised within a single call, which returns all rows
 * as copies, so no result depends on a live statement. Failures to open, prepare or step become
 * std::runtime_error with SQLite's own message.
 */
#include "devserver/SqliteDatabase.hpp"

#include <sqlite3.h>

#include <stdexcept>

namespace rez::devserver {

namespace {

// Owns a prepared statement so that an error on any step still finalises it.
struct Statement {
    sqlite3_stmt* handle = nullptr;
    ~Statement() { sqlite3_finalize(handle); }
};

}  // namespace

SqliteDatabase::SqliteDatabase(const std::string& path) {
    // SQLite usually hands out a handle even when opening fails: it carries the message and must
    // still be closed. It is null only when memory ran out.
    if (sqlite3_open(path.c_str(), &_database) != SQLITE_OK) {
        const std::string message = _database != nullptr ? sqlite3_errmsg(_database) : "out of memory";
        sqlite3_close(_database);
        throw std::runtime_error("cannot open the books at " + path + ": " + message);
    }
    // SQLite keeps this setting per connection, so it has to be made on each opening.
    execute("PRAGMA foreign_keys = ON");
}

SqliteDatabase::~SqliteDatabase() { sqlite3_close(_database); }

std::vector<SqliteDatabase::Row> SqliteDatabase::query(const std::string& sql, const std::vector<Value>& values) {
    Statement statement;
    if (sqlite3_prepare_v2(_database, sql.c_str(), static_cast<int>(sql.size()), &statement.handle, nullptr) != SQLITE_OK) {
        throw std::runtime_error(std::string("bad statement: ") + sqlite3_errmsg(_database));
    }
    for (std::size_t index = 0; index < values.size(); ++index) {
        // SQLite numbers parameters from 1, but result columns, below, from 0.
        const int position = static_cast<int>(index) + 1;
        const Value& value = values[index];
        if (const auto* number = std::get_if<std::int64_t>(&value)) {
            sqlite3_bind_int64(statement.handle, position, *number);
        } else if (const auto* text = std::get_if<std::string>(&value)) {
            // SQLITE_TRANSIENT makes SQLite copy the text, so the statement does not lean on the
            // caller's string.
            sqlite3_bind_text(statement.handle, position, text->c_str(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_null(statement.handle, position);
        }
    }
    std::vector<Row> rows;
    for (;;) {
        const int step = sqlite3_step(statement.handle);
        if (step == SQLITE_DONE) break;
        if (step != SQLITE_ROW) throw std::runtime_error(std::string("statement failed: ") + sqlite3_errmsg(_database));
        Row row;
        for (int column = 0; column < sqlite3_column_count(statement.handle); ++column) {
            switch (sqlite3_column_type(statement.handle, column)) {
                case SQLITE_NULL: row.emplace_back(nullptr); break;
                case SQLITE_INTEGER:
                    row.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(statement.handle, column)));
                    break;
                default: {
                    // Other types, such as floating-point numbers, are read as text. The text must
                    // be fetched before its byte count, because fetching may convert the value and
                    // change its length; the count keeps embedded zero bytes.
                    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement.handle, column));
                    row.emplace_back(
                        std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement.handle, column))));
                }
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::int64_t SqliteDatabase::lastInsertId() const { return sqlite3_last_insert_rowid(_database); }

// Nothing is converted: null and even the text "12" give 0.
std::int64_t SqliteDatabase::integer(const Value& value) {
    if (const auto* number = std::get_if<std::int64_t>(&value)) return *number;
    return 0;
}

std::string SqliteDatabase::text(const Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    return {};
}

}  // namespace rez::devserver
