/*
 * Hands texts and byte buffers to the engine's Base64 codec; both decoders pass its optional on,
 * so a caller must test for none before using the result.
 */
#include "platform/utils/common/Base64Util.hpp"

#include "engine/codec/Base64.hpp"

namespace rez {

std::string Base64Util::encode(std::string_view data) { return Base64::encode(data); }

std::string Base64Util::encodeByteArray(std::span<const std::uint8_t> data) { return Base64::encode(data); }

std::optional<std::string> Base64Util::decode(std::string_view data) { return Base64::decodeText(data); }

std::optional<std::vector<std::uint8_t>> Base64Util::decodeToByteArray(std::string_view data) { return Base64::decode(data); }

}  // namespace rez
