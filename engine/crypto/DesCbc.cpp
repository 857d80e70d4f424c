#include "engine/crypto/DesCbc.h"

#include <limits>
#include <memory>
#include <stdexcept>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include "engine/crypto/CryptoError.h"

namespace engine::crypto {

namespace {

std::string OpenSslErrors() {
    std::string text;
    while (const unsigned long code = ERR_get_error()) {
        char buffer[256];
        ERR_error_string_n(code, buffer, sizeof buffer);
        text += (text.empty() ? "" : "; ") + std::string(buffer);
    }
    return text.empty() ? "no detail from OpenSSL" : text;
}

// DES lives in OpenSSL 3's legacy provider. It is loaded into a library context of our own so
// the process-wide default context (and everything else that uses libcrypto) stays as it is.
class LegacyDes {
public:
    LegacyDes() {
        m_context = OSSL_LIB_CTX_new();
        if (!m_context) throw CryptoError("cannot create an OpenSSL library context: " + OpenSslErrors());
        m_legacy = OSSL_PROVIDER_load(m_context, "legacy");
        m_default = OSSL_PROVIDER_load(m_context, "default");
        if (!m_legacy || !m_default) {
            const std::string detail = OpenSslErrors();
            Release();
            throw CryptoError(
                "DES-CBC needs OpenSSL's \"legacy\" provider, which could not be loaded (is legacy.so in the "
                "OpenSSL modules folder, or OPENSSL_MODULES set?): " +
                detail);
        }
        m_cipher = EVP_CIPHER_fetch(m_context, "DES-CBC", nullptr);
        if (!m_cipher) {
            const std::string detail = OpenSslErrors();
            Release();
            throw CryptoError("the legacy provider does not offer DES-CBC: " + detail);
        }
    }
    ~LegacyDes() { Release(); }
    LegacyDes(const LegacyDes&) = delete;
    LegacyDes& operator=(const LegacyDes&) = delete;

    const EVP_CIPHER* Cipher() const { return m_cipher; }

private:
    void Release() {
        EVP_CIPHER_free(m_cipher);
        if (m_default) OSSL_PROVIDER_unload(m_default);
        if (m_legacy) OSSL_PROVIDER_unload(m_legacy);
        OSSL_LIB_CTX_free(m_context);
        m_cipher = nullptr;
        m_default = m_legacy = nullptr;
        m_context = nullptr;
    }

    OSSL_LIB_CTX* m_context = nullptr;
    OSSL_PROVIDER* m_legacy = nullptr;
    OSSL_PROVIDER* m_default = nullptr;
    EVP_CIPHER* m_cipher = nullptr;
};

const EVP_CIPHER& DesCipher() {
    // Immutable once made; a failed load throws and is tried again at the next call.
    static const LegacyDes des;
    return *des.Cipher();
}

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

// Runs the whole cipher over `input`; fails with the reason when OpenSSL refuses, which for
// decryption means a bad length or bad padding.
Result<Bytes> Run(bool encrypt, DesCbc::Key key, DesCbc::Iv iv, std::span<const std::uint8_t> input) {
    const EVP_CIPHER& cipher = DesCipher();
    if (input.size() > static_cast<std::size_t>(std::numeric_limits<int>::max() - 16))
        throw std::length_error("DES-CBC input too large");
    CipherContext ctx(EVP_CIPHER_CTX_new());
    if (!ctx) throw CryptoError("cannot create a cipher context: " + OpenSslErrors());
    if (EVP_CipherInit_ex2(ctx.get(), &cipher, key.data(), iv.data(), encrypt ? 1 : 0, nullptr) != 1)
        throw CryptoError("cannot start DES-CBC: " + OpenSslErrors());
    Bytes output(input.size() + DesCbc::BLOCK_SIZE);
    int written = 0;
    int final_written = 0;
    const bool ok = EVP_CipherUpdate(ctx.get(), output.data(), &written, input.data(), static_cast<int>(input.size())) == 1 &&
                    EVP_CipherFinal_ex(ctx.get(), output.data() + written, &final_written) == 1;
    if (!ok) {
        return Fail("DES-CBC decryption failed (wrong key or damaged data): " + OpenSslErrors());
    }
    output.resize(static_cast<std::size_t>(written + final_written));
    return output;
}

}  // namespace

Bytes DesCbc::Encrypt(Key key, Iv iv, std::span<const std::uint8_t> plain) {
    Result<Bytes> out = Run(true, key, iv, plain);
    if (!out.Ok()) throw CryptoError(out.Error());
    return std::move(out).Value();
}

Result<Bytes> DesCbc::Decrypt(Key key, Iv iv, std::span<const std::uint8_t> cipher) {
    if (cipher.empty() || cipher.size() % BLOCK_SIZE != 0)
        return Fail("DES-CBC ciphertext of " + std::to_string(cipher.size()) + " bytes is not a non-zero multiple of 8 bytes");
    return Run(false, key, iv, cipher);
}

}  // namespace engine::crypto
