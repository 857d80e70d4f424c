#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetError.h"
#include "engine/assets/FieldJson.h"

namespace Vask {

/// Stores records as encrypted text in the preferences store and reads them back.
///
/// Stored value: Base64 of [8-byte random DES vector][DES-CBC/PKCS#7 ciphertext of the record's
/// compact JSON], the key derived with PBKDF2-HMAC-SHA1 (password, salt = vector, 5 iterations,
/// 8 bytes). Under the key "vask_savedata" + suffix.
///
/// - A stored text that cannot be read (wrong password, damage, or decrypted text that is not
///   the record) is never overwritten: Load copies it unchanged under BackupKey first and
///   reports it, then answers none.
/// - Writes go to the preferences store in memory; the store decides when they reach storage.
class VaskSaver {
public:
    static constexpr std::string_view SAVE_FILE_NAME = "vask_savedata";
    static constexpr int Iterations = 5;
    static constexpr std::string_view DEFAULT_PASSWORD = "quorbintelf";
    /// The asset that may set "PASSWORD" (a JSON object; absent = the default).
    static constexpr std::string_view SETTINGS_FILE = "Settings/VaskSaver";

    /// The password of the current world: the settings asset's, else DEFAULT_PASSWORD. A broken
    /// asset is reported once and the default used.
    static std::string PASSWORD();

    /// "vask_savedata" followed directly by `extend`.
    static std::string Key(std::string_view extend);
    /// Where Load keeps an unreadable text of `key`: "<key>.unreadable-<n>", the first n from 1
    /// not in use, so earlier ones are kept too.
    static std::string BackupKey(std::string_view key);

    /// Encrypts the record's JSON under Key(extend); clears the dirty flag.
    template <class T>
    static void Save(const T& obj, std::string_view extend);
    /// The record stored under Key(extend), or none when nothing is stored or the text cannot be
    /// read (then set aside, see the class comment).
    template <class T>
    static std::optional<T> Load(std::string_view extend);
    /// The stored form of `obj` without storing it.
    template <class T>
    static std::string GetStringData(const T& obj);

    /// Base64 of vector + ciphertext; an empty password throws std::invalid_argument("password NULL").
    static std::string Encrypt(std::string_view plainText, std::string_view password);
    /// False with `plainText` empty, and nothing thrown, when either input is empty or the text
    /// is not a well-formed encryption under that password; the reason goes to the engine's log.
    static bool TryDecrypt(std::string_view cipherText, std::string_view password, std::string& plainText);

    static void SetDirty(bool bB);
    static bool IsDirty();

private:
    static void Store(std::string_view extend, const std::string& json_text);
    /// The decrypted text under Key(extend); none when absent or unreadable (set aside).
    static std::optional<std::string> LoadText(std::string_view extend);
    /// Copies the text stored under `key` to BackupKey(key) and reports why it was unreadable.
    static void SetAside(std::string_view key, const std::string& why);
};

template <class T>
void VaskSaver::Save(const T& obj, std::string_view extend) {
    Store(extend, engine::FieldsToJson(obj).dump());
}

template <class T>
std::string VaskSaver::GetStringData(const T& obj) {
    return Encrypt(engine::FieldsToJson(obj).dump(), PASSWORD());
}

template <class T>
std::optional<T> VaskSaver::Load(std::string_view extend) {
    const std::optional<std::string> text = LoadText(extend);
    if (!text) return std::nullopt;
    const std::string key = Key(extend);
    try {
        T record;
        engine::FieldsFromJson(nlohmann::json::parse(*text), record, "saved record \"" + key + "\"");
        return record;
    } catch (const nlohmann::json::exception& e) {
        SetAside(key, std::string("its text is not JSON: ") + e.what());
    } catch (const engine::AssetError& e) {
        SetAside(key, e.what());
    }
    return std::nullopt;
}

}  // namespace Vask
