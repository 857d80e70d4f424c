#include "engine/sdk/analytics/RemoteConfigFile.h"

#include <nlohmann/json.hpp>

#include "engine/assets/JsonText.h"
#include "engine/device/Files.h"

namespace engine {

Result<std::optional<RemoteConfigFile::Values>> RemoteConfigFile::Load(const std::filesystem::path& file) {
    const std::string name = "Remote configuration file \"" + file.string() + "\"";
    if (!Files::Exists(file)) return std::optional<Values>();
    const auto text = Files::ReadAllText(file);
    if (!text.Ok()) return Fail(name + " cannot be read; no remote values are served.");
    auto parsed = Parse(text.Value(), name);
    if (!parsed.Ok()) return Fail(parsed.Error());
    return std::optional(std::move(parsed).Value());
}

Result<RemoteConfigFile::Values> RemoteConfigFile::Parse(std::string_view text, const std::string& name) {
    const auto fail = [&](const std::string& why) { return Fail(name + " " + why + "; no remote values are served."); };
    const auto parsed = JsonText::Parse(text, name);
    if (!parsed.Ok()) return Fail(parsed.Error() + "; no remote values are served.");
    const nlohmann::json& doc = parsed.Value();
    if (!doc.is_object()) return fail("must hold a JSON object of key to string or number, not " + std::string(doc.type_name()));
    Values values;
    for (const auto& [key, value] : doc.items()) {
        if (value.is_string()) values.emplace(key, value.get<std::string>());
        else if (value.is_number()) values.emplace(key, value.dump());
        else
            return fail("has a " + std::string(value.type_name()) + " for key \"" + key +
                        "\" (only strings and numbers are served)");
    }
    return values;
}

}  // namespace engine
