#include "engine/assets/JsonText.h"

namespace engine {

namespace {

struct TooDeep {};

}  // namespace

std::optional<nlohmann::json> JsonText::Parse(std::string_view text, std::string_view name, std::string& error) {
    const auto limit = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > MAX_DEPTH) throw TooDeep{};
        return true;
    };
    try {
        return nlohmann::json::parse(text.begin(), text.end(), limit);
    } catch (const TooDeep&) {
        error = std::string(name) + ": objects and arrays nest deeper than " + std::to_string(MAX_DEPTH) + " levels";
    } catch (const nlohmann::json::out_of_range& e) {
        error = std::string(name) + ": a number is out of range (" + e.what() + ")";
    } catch (const nlohmann::json::exception& e) {
        error = std::string(name) + ": not valid JSON (" + e.what() + ")";
    }
    return std::nullopt;
}

}  // namespace engine
