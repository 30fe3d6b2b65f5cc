#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <string>

namespace rez::test {

/// A player's coins as the server's books hold them, read beside the running server; none when the books do not
/// know the player.
inline std::optional<long long> bookedCoins(const std::filesystem::path& books, const std::string& player) {
    sqlite3* database = nullptr;
    std::optional<long long> coins;
    if (sqlite3_open_v2(books.c_str(), &database, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(database, 10'000);
        sqlite3_stmt* query = nullptr;
        if (sqlite3_prepare_v2(database, "SELECT coins FROM wallets WHERE player = ?", -1, &query, nullptr) == SQLITE_OK) {
            sqlite3_bind_int64(query, 1, std::stoll(player));
            if (sqlite3_step(query) == SQLITE_ROW) coins = sqlite3_column_int64(query, 0);
        }
        sqlite3_finalize(query);
    }
    sqlite3_close(database);
    return coins;
}

}  // namespace rez::test
