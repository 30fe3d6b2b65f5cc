/*
 * Seals and opens the text of a key-value store with OpenSSL, using a key kept in a separate file.
 * prepare() loads or creates that key and has to succeed before encode() or decode() can work with
 * it, as both read the same _key. encode() writes format tag, nonce, ciphertext and authentication
 * tag in one string, and decode() takes the same layout apart, returning text only when
 * authentication succeeds.
 */
#include "engine/storage/EncryptedStore.hpp"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>

#include <memory>

#include "engine/core/EngineLog.hpp"
#include "engine/storage/FileIo.hpp"

namespace rez {

namespace {

// The file starts with a format tag, which is also authenticated, so a file of another format or
// version is told apart from a tampered one only by the log line.
constexpr std::string_view MAGIC = "RZES1";
// Twelve bytes is OpenSSL's default nonce length for GCM, so neither direction sets a length on
// the context.
constexpr std::size_t NONCE_SIZE = 12;
constexpr std::size_t TAG_SIZE = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The result can be null when allocation fails; both callers test it before the first cipher call.
CipherContext newContext() { return CipherContext(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free); }

const unsigned char* bytesOf(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

}  // namespace

EncryptedStore::EncryptedStore(std::filesystem::path file) : KeyValueStore(file), _keyFile(file.string() + ".key") {}

// The key is wiped with OPENSSL_cleanse because a plain fill of a dying object may be optimised
// away.
EncryptedStore::~EncryptedStore() { OPENSSL_cleanse(_key.data(), _key.size()); }

unsigned EncryptedStore::fileMode() const { return FileIo::OWNER_ONLY_MODE; }

// Loads the key, or makes a new one when the file cannot be read or has the wrong size. False
// means there is no usable key on disk.
bool EncryptedStore::prepare() {
    if (auto stored = FileIo::read(_keyFile)) {
        if (stored->size() == _key.size()) {
            std::copy(stored->begin(), stored->end(), _key.begin());
            // The key now lives in _key, so the temporary copy is wiped.
            OPENSSL_cleanse(stored->data(), stored->size());
            struct stat info {};
            // The mask 077 picks the group and other bits: mode 0644 gives 044 and is tightened,
            // 0600 gives 0.
            if (::stat(_keyFile.c_str(), &info) == 0 && (info.st_mode & 077) != 0) {
                EngineLog::warn("EncryptedStore", "key file {} was readable by others; now owner-only", _keyFile.string());
                ::chmod(_keyFile.c_str(), FileIo::OWNER_ONLY_MODE);
            }
            return true;
        }
        EngineLog::error("EncryptedStore", "key file {} is damaged; a new key is made", _keyFile.string());
        // The damaged file is moved away first, as the new key is written to the same path.
        FileIo::setAside(_keyFile);
    }
    if (RAND_bytes(_key.data(), static_cast<int>(_key.size())) != 1) {
        EngineLog::error("EncryptedStore", "no random source for a key");
        return false;
    }
    // Whatever was sealed under a lost key can no longer be read; open() sets it aside.
    if (!FileIo::writeAtomic(_keyFile, _key, FileIo::OWNER_ONLY_MODE)) {
        EngineLog::error("EncryptedStore", "cannot keep the key in {}", _keyFile.string());
        // A key that was not saved must not be used: data sealed under it would be unreadable on
        // the next run.
        return false;
    }
    return true;
}

std::optional<std::string> EncryptedStore::encode(const std::string& json) const {
    std::string out(MAGIC);
    // The full size is fixed before any pointer is taken, since a later resize could move the
    // buffer. For 100 bytes of JSON that is 5 + 12 + 100 + 16 = 133.
    out.resize(MAGIC.size() + NONCE_SIZE + json.size() + TAG_SIZE);
    auto* nonce = reinterpret_cast<unsigned char*>(out.data() + MAGIC.size());
    auto* sealed = nonce + NONCE_SIZE;
    // Without random bytes nothing is sealed, because repeating a nonce under one key breaks GCM's
    // protection.
    if (RAND_bytes(nonce, static_cast<int>(NONCE_SIZE)) != 1) return std::nullopt;
    CipherContext context = newContext();
    int length = 0;
    int finalLength = 0;
    // The update with a null output feeds the format tag in as authenticated data only. GCM does
    // not pad, so the ciphertext is as long as the JSON and the authentication tag goes right
    // behind it.
    if (!context || EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, _key.data(), nonce) != 1 ||
        EVP_EncryptUpdate(context.get(), nullptr, &length, bytesOf(MAGIC), static_cast<int>(MAGIC.size())) != 1 ||
        EVP_EncryptUpdate(context.get(), sealed, &length, bytesOf(json), static_cast<int>(json.size())) != 1 ||
        EVP_EncryptFinal_ex(context.get(), sealed + length, &finalLength) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(TAG_SIZE), sealed + json.size()) != 1) {
        EngineLog::error("EncryptedStore", "sealing failed");
        return std::nullopt;
    }
    return out;
}

std::optional<std::string> EncryptedStore::decode(const std::string& bytes) const {
    // The smallest accepted file is 5 + 12 + 16 = 33 bytes, which holds an empty text; this check
    // also keeps the subtraction for sealedSize from wrapping.
    if (bytes.size() < MAGIC.size() + NONCE_SIZE + TAG_SIZE || std::string_view(bytes).substr(0, MAGIC.size()) != MAGIC) {
        EngineLog::error("EncryptedStore", "{} is not a sealed store", file().string());
        return std::nullopt;
    }
    const auto* nonce = bytesOf(bytes) + MAGIC.size();
    const auto* sealed = nonce + NONCE_SIZE;
    const std::size_t sealedSize = bytes.size() - MAGIC.size() - NONCE_SIZE - TAG_SIZE;
    std::string json(sealedSize, '\0');
    CipherContext context = newContext();
    int length = 0;
    int finalLength = 0;
    auto* plain = reinterpret_cast<unsigned char*>(json.data());
    // The steps mirror encode(), with the same authenticated data. The expected tag must be set
    // before the final call, which is where it is compared; until then the decrypted bytes are
    // unverified.
    const bool opened = context && EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, _key.data(), nonce) == 1 &&
                        EVP_DecryptUpdate(context.get(), nullptr, &length, bytesOf(MAGIC), static_cast<int>(MAGIC.size())) == 1 &&
                        EVP_DecryptUpdate(context.get(), plain, &length, sealed, static_cast<int>(sealedSize)) == 1 &&
                        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(TAG_SIZE),
                                            const_cast<unsigned char*>(sealed + sealedSize)) == 1 &&
                        EVP_DecryptFinal_ex(context.get(), plain + length, &finalLength) == 1;
    if (!opened) {
        // Unverified plaintext is wiped and never handed to the caller.
        OPENSSL_cleanse(json.data(), json.size());
        EngineLog::error("EncryptedStore", "{} was changed or sealed under another key", file().string());
        return std::nullopt;
    }
    return json;
}

}  // namespace rez
