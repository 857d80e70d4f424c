#include "src/app/theLocalizer.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "src/crosspromo/tagformat/TagFile.h"

VINTREL_COMPONENT(theLocalizer)

theLocalizer* theLocalizer::I = nullptr;
bool theLocalizer::Loaded = false;
bool theLocalizer::m_bUseDictionary = true;

void theLocalizer::Initialize() {
    if (I) return;
    engine::World* world = engine::World::Current();
    if (!world) return;
    world->CreateObject("theLocalizer").AddComponent<theLocalizer>();
}

void theLocalizer::OnCreate() {
    if (!I) {
        I = this;
        Add(MENU_TEXT, false);
        GetWorld().KeepAcrossSceneLoads(GetObject());
    } else if (I != this) {
        GetWorld().Destroy(GetObject());
    }
}

void theLocalizer::OnDestroy() {
    if (I == this) I = nullptr;
}

bool theLocalizer::Add(const std::string& sFileName, bool collectOnly) {
    Vask::TagFile file;
    if (file.UnityLoad(std::string_view(sFileName))) return false;
    bool anyLine = false;
    for (const Vask::TagLine* line : file.m_root->m_lines) {
        std::string text;
        line->GetArgString(0, text);
        if (collectOnly) m_tempList.emplace_back(line->m_name, std::move(text));
        else AddText(line->m_name, std::move(text));
        anyLine = true;
    }
    return anyLine;
}

void theLocalizer::AddText(const std::string& sTag, std::string sText) {
    for (std::size_t pos = sText.find("\\n"); pos != std::string::npos; pos = sText.find("\\n", pos + 1))
        sText.replace(pos, 2, 1, '\n');
    ActiveStore()[sTag] = std::move(sText);
}

std::string theLocalizer::GetText(const std::string& sTag) const {
    const auto& store = ActiveStore();
    const auto it = store.find(sTag);
    return it == store.end() ? std::string() : it->second;
}

std::unordered_map<std::string, std::string>& theLocalizer::ActiveStore() { return m_bUseDictionary ? m_dTags : m_hTags; }

const std::unordered_map<std::string, std::string>& theLocalizer::ActiveStore() const {
    return m_bUseDictionary ? m_dTags : m_hTags;
}
