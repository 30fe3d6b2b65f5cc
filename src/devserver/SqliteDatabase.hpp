#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace rez::devserver {

/// A SQLite database with the few operations the books need: statements with bound values, and transactions.
class SqliteDatabase {
public:
    using Value = std::variant<std::nullptr_t, std::int64_t, std::string>;
    using Row = std::vector<Value>;

    /// Opens or creates the file; ":memory:" gives a database that lives with this object.
    explicit SqliteDatabase(const std::string& path);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    /// Runs one statement; values are bound to its "?" in order, never pasted into the text.
    std::vector<Row> query(const std::string& sql, const std::vector<Value>& values = {});
    void execute(const std::string& sql, const std::vector<Value>& values = {}) { query(sql, values); }
    std::int64_t lastInsertId() const;

    /// Runs `work` inside a transaction that is rolled back if it throws.
    template <class Work>
    void transaction(Work&& work) {
        execute("BEGIN IMMEDIATE");
        try {
            work();
        } catch (...) {
            execute("ROLLBACK");
            throw;
        }
        execute("COMMIT");
    }

    static std::int64_t integer(const Value& value);
    static std::string text(const Value& value);

private:
    sqlite3* _database = nullptr;
};

}  // namespace rez::devserver
