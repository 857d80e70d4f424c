#include "engine/assets/JsonText.h"

#include <vector>

namespace engine {

namespace {

struct TooDeep {};

// Where the parser is: one step per open object or array, so a failure can name its field.
class JsonPath {
public:
    void Enter(bool array) { m_steps.push_back({array, 0, {}}); }
    void Leave() {
        if (!m_steps.empty()) m_steps.pop_back();
        Advance();
    }
    void Key(const std::string& key) {
        if (!m_steps.empty()) m_steps.back().key = key;
    }
    // A value of the innermost array is complete: the next one has the next index.
    void Advance() {
        if (!m_steps.empty() && m_steps.back().array) ++m_steps.back().index;
    }
    std::size_t Depth() const { return m_steps.size(); }

    // "children[2].transform.position[1]", empty at the top.
    std::string Text() const {
        std::string text;
        for (const Step& step : m_steps) {
            if (step.array) text += '[' + std::to_string(step.index) + ']';
            else if (!step.key.empty()) text += (text.empty() ? "" : ".") + step.key;
        }
        return text;
    }

private:
    struct Step {
        bool array;
        std::size_t index;
        std::string key;
    };
    std::vector<Step> m_steps;
};

}  // namespace

Result<nlohmann::json> JsonText::Parse(std::string_view text, std::string_view name) {
    using Event = nlohmann::json::parse_event_t;
    JsonPath path;
    const auto track = [&path](int, Event event, nlohmann::json& parsed) {
        switch (event) {
            case Event::object_start:
            case Event::array_start:
                if (path.Depth() >= static_cast<std::size_t>(MAX_DEPTH)) throw TooDeep{};
                path.Enter(event == Event::array_start);
                break;
            case Event::object_end:
            case Event::array_end: path.Leave(); break;
            case Event::key: path.Key(parsed.get<std::string>()); break;
            case Event::value: path.Advance(); break;
        }
        return true;
    };
    const auto where = [&] {
        const std::string at = path.Text();
        return std::string(name) + (at.empty() ? "" : " at " + at);
    };
    // The parser takes a NUL byte for the end of the text and would accept whatever follows it;
    // JSON text holds none (a string writes it as \u0000).
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        return Fail(std::string(name) + ": not valid JSON (a NUL byte at offset " + std::to_string(nul) + ")");
    }
    try {
        return nlohmann::json::parse(text.begin(), text.end(), track);
    } catch (const TooDeep&) {
        return Fail(std::string(name) + ": objects and arrays nest deeper than " + std::to_string(MAX_DEPTH) + " levels");
    } catch (const nlohmann::json::out_of_range& e) {
        // The parser names the number but not where it is: the path does.
        return Fail(where() + ": a number is out of range (" + e.what() + ")");
    } catch (const nlohmann::json::exception& e) {
        return Fail(std::string(name) + ": not valid JSON (" + e.what() + ")");
    }
}

}  // namespace engine
