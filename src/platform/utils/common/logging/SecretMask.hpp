#pragma once

#include <string>
#include <string_view>

namespace rez {

/// Hides tokens, secrets, session ids, receipts and signatures in a text about to be logged,
/// whether they stand in JSON ("token":"..."), in a query or form (token=...), or in an
/// Authorization header ("SID ...", "Bearer ..."). Everything else is left as it was.
std::string maskSecrets(std::string_view text);

/// What a hidden value is replaced with.
inline constexpr std::string_view MASKED = "***";

}  // namespace rez
