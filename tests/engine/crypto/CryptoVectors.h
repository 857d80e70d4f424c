#pragma once

// Stored values made with the openssl command line (OpenSSL 3.0), independently of our code.
// For a vector IV (hex), password P and text T (each command on one line):
//
//   KEY=$(openssl kdf -keylen 8 -kdfopt digest:SHA1 -kdfopt pass:P -kdfopt hexsalt:IV -kdfopt iter:5 PBKDF2 | tr -d ':')
//   ( printf '%s' IV | xxd -r -p; printf '%s' 'T' | openssl enc -des-cbc -K $KEY -iv IV -provider legacy -provider default ) | base64 -w0

namespace vintrel::test::crypto_vectors {

struct StoredVector {
    const char* password;
    const char* iv_hex;
    const char* key_hex;  // what openssl kdf printed
    const char* plain;
    const char* stored;  // Base64 of vector + ciphertext
};

inline constexpr StoredVector STORED_VECTORS[] = {
    {"quorbintelf", "0001020304050607", "CD185F3175784A52", R"({"m_lastLevelPlayed":0})",
     "AAECAwQFBgdr5S1pM09adaV9xd2d2oHfKgxr19r0k7Y="},
    {"quorbintelf", "0001020304050607", "CD185F3175784A52", "", "AAECAwQFBgeub0zBZrKP3Q=="},
    {"quorbintelf", "0001020304050607", "CD185F3175784A52", R"({"m_saveLvl":-1,"m_percentage":0,"m_timer":0,"m_cancelCount":0})",
     "AAECAwQFBgfiT9rvCEEW2/NzwZS0Z0lD/+MF5HYTqKwahYy3J3IH4QDG4b0JCvxbZSna5kWV6gS+1pEQJOW55UMgVxlnYuZ7"},
    {"other-password", "f0e1d2c3b4a59687", "26DF3CFE5DEAFAA9", "h\xC3\xA9llo \xE2\x9C\x93", "8OHSw7Sllof7DfhBON2nOZgAEkLHRvcV"},
    {"quorbintelf", "1122334455667788", "95F19AD282CB6C58", R"({"m_lastLevelPlayed":17})",
     "ESIzRFVmd4iThTvDcf4uNVcpXJf7Oj+zK5zTxUIqkMi9YePalCx4pw=="},
};

/// Decrypts under the default password, but the text is cut short: '{"m_lastLevelPlayed":'.
inline constexpr const char* STORED_NOT_JSON = "ESIzRFVmd4iThTvDcf4uNVcpXJf7Oj+z9srAunXE+kw=";
/// A UTF-8 byte-order mark before '{"m_lastLevelPlayed":3}' (printf '\xef\xbb\xbf...').
inline constexpr const char* STORED_WITH_BOM = "ESIzRFVmd4hXFQVVBUr54tH8flLb6G+6la1BUOoml/UGus3imD2zyg==";

}  // namespace vintrel::test::crypto_vectors
