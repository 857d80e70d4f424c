#include "engine/render/SortingLayers.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/assets/Fields.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

SortingLayers& SortingLayers::Of(World& world) {
    SortingLayers& layers = world.GetState<SortingLayers>();
    if (!layers.m_loaded) layers.Load(Resources::Of(world), world.GetLog());
    return layers;
}

SortingLayers::SortingLayers() : m_names{std::string(DEFAULT_LAYER)} {}

void SortingLayers::Load(Resources& resources, const Log& log) {
    *this = SortingLayers{};
    m_loaded = true;
    m_log = &log;
    const auto file = resources.Resolve(ASSET_PATH, ".json");
    if (!file || !resources.Exists(ASSET_PATH)) return;
    const auto doc = Resources::ParseJsonFile(*file);
    if (!doc.Ok()) {
        log.Report(doc.Error() + "; only the \"Default\" sorting layer is used");
        return;
    }
    const auto set = SetNames(doc.Value());
    if (!set.Ok()) log.Report(file->string() + ": " + set.Error() + "; only the \"Default\" sorting layer is used");
}

Result<void> SortingLayers::SetNames(const nlohmann::json& names) {
    if (!names.is_array()) {
        return Fail("sorting layers must be an array of names, got " + detail::DescribeJson(names));
    }
    std::vector<std::string> list;
    list.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto& entry = names[i];
        if (!entry.is_string() || entry.get<std::string>().empty()) {
            return Fail("sorting layer [" + std::to_string(i) + "] must be a non-empty name, got " + detail::DescribeJson(entry));
        }
        std::string name = entry.get<std::string>();
        if (std::find(list.begin(), list.end(), name) != list.end()) {
            return Fail("sorting layer \"" + name + "\" is listed twice");
        }
        list.push_back(std::move(name));
    }
    const auto def = std::find(list.begin(), list.end(), DEFAULT_LAYER);
    if (def == list.end()) {
        return Fail("the sorting layers must include \"Default\"");
    }
    m_defaultIndex = static_cast<int>(def - list.begin());
    m_names = std::move(list);
    m_reported.clear();
    return {};
}

std::optional<int> SortingLayers::Find(std::string_view name) const {
    // A handful of layers: a scan beats hashing the name.
    for (std::size_t i = 0; i < m_names.size(); ++i)
        if (m_names[i] == name) return static_cast<int>(i);
    return std::nullopt;
}

int SortingLayers::IndexOf(std::string_view name) const {
    if (const auto index = Find(name)) return *index;
    if (std::find(m_reported.begin(), m_reported.end(), name) == m_reported.end()) {
        m_reported.emplace_back(name);
        if (m_log) {
            std::string known;
            for (const auto& n : m_names) known += (known.empty() ? "" : ", ") + n;
            m_log->Report("unknown sorting layer \"" + std::string(name) + "\" (known: " + known + "); drawn in \"Default\"");
        }
    }
    return m_defaultIndex;
}

}  // namespace engine
