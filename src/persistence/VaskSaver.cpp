#include "src/persistence/VaskSaver.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <stdexcept>

#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/DesCbc.h"
#include "engine/crypto/Pbkdf2.h"
#include "engine/crypto/SecureRandom.h"
#include "engine/crypto/TextDecoding.h"
#include "engine/prefs/Prefs.h"

namespace Vask {

namespace {

using engine::crypto::Bytes;
using engine::crypto::DesCbc;

struct SaverState {
    bool m_bDirty = true;  // from program start until the first Save
    std::optional<std::string> password;
};

engine::World& CurrentWorld() {
    engine::World* world = engine::World::Current();
    if (!world) throw std::logic_error("VaskSaver used with no world running");
    return *world;
}

SaverState& State() { return CurrentWorld().GetState<SaverState>(); }

// Errors of a decryption: to the engine's log, or to the error stream without a world (never to
// standard output, which carries the run's trace).
void WriteError(const std::string& text) {
    if (engine::World* world = engine::World::Current()) world->GetLog().Error(text);
    else std::cerr << text << '\n';
}

std::string ReadPassword(engine::World& world) {
    const std::string file = std::string(VaskSaver::SETTINGS_FILE) + ".json";
    const auto loaded = engine::Resources::Of(world).LoadJson(VaskSaver::SETTINGS_FILE);
    const std::string fallback = "; the default password is used";
    if (!loaded.Ok()) {
        // The loader has already named the parse error; a missing file is no error.
        if (engine::Resources::Of(world).Exists(VaskSaver::SETTINGS_FILE))
            world.GetLog().Report(file + " is unreadable" + fallback);
        return std::string(VaskSaver::DEFAULT_PASSWORD);
    }
    const nlohmann::json& doc = loaded.Value();
    if (!doc.is_object() || !doc.contains("PASSWORD")) {
        world.GetLog().Report(file + ": expected an object with \"PASSWORD\"" + fallback);
        return std::string(VaskSaver::DEFAULT_PASSWORD);
    }
    const nlohmann::json& value = doc["PASSWORD"];
    if (!value.is_string() || value.get<std::string>().empty()) {
        world.GetLog().Report(file + ": PASSWORD must be a non-empty text" + fallback);
        return std::string(VaskSaver::DEFAULT_PASSWORD);
    }
    return value.get<std::string>();
}

std::array<std::uint8_t, DesCbc::KEY_SIZE> DeriveKey(std::string_view password, DesCbc::Iv iv) {
    const Bytes derived = engine::crypto::Pbkdf2HmacSha1(password, iv, VaskSaver::Iterations, DesCbc::KEY_SIZE);
    std::array<std::uint8_t, DesCbc::KEY_SIZE> key{};
    std::copy(derived.begin(), derived.end(), key.begin());
    return key;
}

}  // namespace

std::string VaskSaver::PASSWORD() {
    SaverState& state = State();
    if (!state.password) state.password = ReadPassword(CurrentWorld());
    return *state.password;
}

std::string VaskSaver::Key(std::string_view extend) { return std::string(SAVE_FILE_NAME) + std::string(extend); }

std::string VaskSaver::BackupKey(std::string_view key) {
    const engine::Prefs& prefs = engine::Prefs::Of(CurrentWorld());
    for (int n = 1;; ++n) {
        std::string candidate = std::string(key) + ".unreadable-" + std::to_string(n);
        if (!prefs.HasKey(candidate)) return candidate;
    }
}

std::string VaskSaver::Encrypt(std::string_view plainText, std::string_view password) {
    if (password.empty()) throw std::invalid_argument("password NULL");
    std::array<std::uint8_t, DesCbc::BLOCK_SIZE> iv{};
    const Bytes random = engine::crypto::SecureRandomBytes(iv.size());
    std::copy(random.begin(), random.end(), iv.begin());
    const auto key = DeriveKey(password, iv);
    const auto* plain = reinterpret_cast<const std::uint8_t*>(plainText.data());
    const Bytes cipher = DesCbc::Encrypt(key, iv, {plain, plainText.size()});
    Bytes stored(iv.begin(), iv.end());
    stored.insert(stored.end(), cipher.begin(), cipher.end());
    return engine::crypto::Base64Encode(stored);
}

bool VaskSaver::TryDecrypt(std::string_view cipherText, std::string_view password, std::string& plainText) {
    plainText.clear();
    if (cipherText.empty() || password.empty()) return false;
    try {
        const auto decoded = engine::crypto::Base64Decode(cipherText);
        if (!decoded.Ok()) {
            WriteError("VaskSaver: " + decoded.Error());
            return false;
        }
        const Bytes& stored = decoded.Value();
        // A shorter text leaves the missing vector bytes 0 (and then fails the length check).
        std::array<std::uint8_t, DesCbc::BLOCK_SIZE> iv{};
        const std::size_t iv_bytes = std::min(iv.size(), stored.size());
        std::copy_n(stored.begin(), iv_bytes, iv.begin());
        const auto key = DeriveKey(password, iv);
        const std::span<const std::uint8_t> cipher(stored.data() + iv_bytes, stored.size() - iv_bytes);
        const auto plain = DesCbc::Decrypt(key, iv, cipher);
        if (!plain.Ok()) {
            WriteError("VaskSaver: " + plain.Error());
            return false;
        }
        plainText = engine::crypto::DecodeText(plain.Value());
        return true;
    } catch (const std::exception& e) {
        WriteError(std::string("VaskSaver: ") + e.what());
        plainText.clear();
        return false;
    }
}

void VaskSaver::SetDirty(bool bB) { State().m_bDirty = bB; }

bool VaskSaver::IsDirty() { return State().m_bDirty; }

void VaskSaver::Store(std::string_view extend, const std::string& json_text) {
    const std::string stored = Encrypt(json_text, PASSWORD());
    engine::Prefs::Of(CurrentWorld()).SetString(Key(extend), stored);
    State().m_bDirty = false;
}

std::optional<std::string> VaskSaver::LoadText(std::string_view extend) {
    engine::World& world = CurrentWorld();
    const std::string key = Key(extend);
    const std::string stored = engine::Prefs::Of(world).GetString(key, "");
    if (stored.empty()) {
        world.GetLog().Info("First load game m_data!");
        return std::nullopt;
    }
    std::string text;
    if (!TryDecrypt(stored, PASSWORD(), text)) {
        SetAside(key, "it does not decrypt under this password (damaged, or written under another password)");
        return std::nullopt;
    }
    return text;
}

void VaskSaver::SetAside(std::string_view key, const std::string& why) {
    engine::World& world = CurrentWorld();
    engine::Prefs& prefs = engine::Prefs::Of(world);
    const std::string backup = BackupKey(key);
    prefs.SetString(backup, prefs.GetString(key, ""));
    world.GetLog().Report("Save store: the record under \"" + std::string(key) + "\" is unreadable (" + why +
                          "); its stored text is kept unchanged under \"" + backup + "\" and a new record is used");
}

}  // namespace Vask
