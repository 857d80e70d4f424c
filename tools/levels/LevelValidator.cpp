#include "tools/levels/LevelValidator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <fstream>
#include <optional>
#include <ostream>
#include <set>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/app/GameWorld.h"
#include "engine/assets/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "src/game/LevelEntity.h"
#include "src/game/PileEntity.h"
#include "src/game/TransfromMovHelper.h"
#include "src/game/UserData.h"
#include "src/game/levels/DiamondDrillLevelHandler.h"
#include "src/game/levels/DiamondZone.h"
#include "src/game/levels/FurnitureLevelHandler.h"
#include "src/game/levels/OilPileEntity.h"
#include "src/game/levels/OilZone.h"
#include "src/game/levels/ProtectSheepLevelHandler.h"
#include "src/game/levels/Sheep.h"
#include "src/game/levels/Wolf.h"
#include "tools/levels/ViewFraming.h"

namespace Tamprig {

namespace {

// The judgement still counts Perfect until the perfect marker is this far below ground.
constexpr float PERFECT_BELOW_GROUND = 0.05f;
// A finished view frames its picture when the picture spans at least this share of a portrait
// screen's width or height.
constexpr float MIN_FINISHED_FILL = 0.5f;
// The screw levels' picture when it is not the diamond zone's.
constexpr const char* PICTURE_OBJECT = "Picture";

std::string LevelPath(int id) { return std::string(LevelValidator::LEVEL_FOLDER) + "/Level" + std::to_string(id); }

// The id of a file stem "Level<decimal>" written the way the game writes it, or nothing.
std::optional<int> ParseLevelStem(const std::string& stem) {
    constexpr std::string_view prefix = "Level";
    if (stem.size() <= prefix.size() || stem.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    int id = 0;
    const char* first = stem.data() + prefix.size();
    const char* last = stem.data() + stem.size();
    const auto [end, error] = std::from_chars(first, last, id);
    if (error != std::errc() || end != last || id < 0 || stem != "Level" + std::to_string(id)) return std::nullopt;
    return id;
}

// The object's path below the level root ("Row/Pile2").
std::string PathBelow(const engine::SceneObject& root, const engine::SceneObject& object) {
    std::string path;
    for (const engine::SceneObject* o = &object; o && o != &root; o = o->GetParent())
        path = path.empty() ? o->GetName() : o->GetName() + "/" + path;
    return path;
}

bool IsBelow(const engine::Transform& t, const engine::Transform& ancestor) {
    for (const engine::Transform* p = t.GetParent(); p; p = p->GetParent())
        if (p == &ancestor) return true;
    return false;
}

std::optional<std::size_t> FindPileIcons(const nlohmann::json& j) {
    if (j.is_object()) {
        if (auto it = j.find("m_pileIcons"); it != j.end() && it->is_array()) return it->size();
        for (const auto& [key, value] : j.items())
            if (auto found = FindPileIcons(value)) return found;
    } else if (j.is_array()) {
        for (const auto& value : j)
            if (auto found = FindPileIcons(value)) return found;
    }
    return std::nullopt;
}

}  // namespace

LevelValidator::LevelValidator(std::filesystem::path assetsRoot, Options options)
    : m_assetsRoot(std::move(assetsRoot)), m_options(std::move(options)) {
    engine::GameWorld::Settings settings;
    settings.assets_root = m_assetsRoot;
    m_world = std::make_unique<engine::GameWorld>(std::move(settings));
    // Load failures come back as problems; the log would only repeat them.
    m_world->GetLog().SetSink([](engine::Log::Level, std::string_view) {});
}

LevelValidator::~LevelValidator() = default;

std::vector<int> LevelValidator::FindLevelIds() const {
    std::vector<int> ids;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(m_assetsRoot / LEVEL_FOLDER, ec)) {
        if (entry.path().extension() != ".json") continue;
        if (const auto id = ParseLevelStem(entry.path().stem().string())) ids.push_back(*id);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::vector<LevelValidator::Problem> LevelValidator::ValidateAll() {
    std::vector<Problem> out;
    const std::filesystem::path folder = m_assetsRoot / LEVEL_FOLDER;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) out.push_back({LEVEL_FOLDER, "no level folder at " + folder.string()});

    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() != ".json") continue;
        const std::string stem = entry.path().stem().string();
        if (!ParseLevelStem(stem))
            out.push_back({std::string(LEVEL_FOLDER) + "/" + stem, "file name is not \"Level\" followed by a decimal id"});
    }

    const std::vector<int> ids = FindLevelIds();
    const std::set<int> present(ids.begin(), ids.end());
    for (const int id : m_options.requiredIds)
        if (!present.contains(id)) out.push_back({LevelPath(id), "missing"});
    // Every id past the last level is missing and plays its replacement: a missing
    // replacement leaves those levels with nothing to play.
    for (int id = UserData::REPLACEMENT_FIRST; id < UserData::REPLACEMENT_FIRST + UserData::REPLACEMENT_COUNT; ++id) {
        if (present.contains(id)) continue;
        if (std::find(m_options.requiredIds.begin(), m_options.requiredIds.end(), id) != m_options.requiredIds.end()) continue;
        out.push_back({LevelPath(id), fmt::format("missing, and it is the replacement of every missing level N with "
                                                  "N % {} + {} = {}: they would have nothing to play",
                                                  UserData::REPLACEMENT_COUNT, UserData::REPLACEMENT_FIRST, id)});
    }

    for (const int id : ids) {
        std::vector<Problem> level = ValidateLevel(id);
        out.insert(out.end(), level.begin(), level.end());
    }
    return out;
}

std::vector<LevelValidator::Problem> LevelValidator::ValidateLevel(int id) {
    const std::string path = LevelPath(id);
    engine::Resources& resources = engine::Resources::Of(*m_world);
    if (!resources.Exists(path)) return {{path, "missing"}};
    const auto loaded = resources.LoadPrefab(path);
    if (!loaded.Ok()) return {{path, "does not load: " + loaded.Error()}};
    const engine::SceneObject* prefab = loaded.Value();

    std::vector<Problem> out;
    engine::SceneObject* copy = nullptr;
    try {
        copy = &m_world->Instantiate(*prefab);
        CheckLevel(path, id, *copy, out);
    } catch (const std::exception& e) {
        out.push_back({path, std::string("fails while being built: ") + e.what()});
    }
    if (copy) m_world->DestroyImmediate(*copy);
    return out;
}

void LevelValidator::CheckLevel(const std::string& path, int id, engine::SceneObject& level, std::vector<Problem>& out) const {
    const std::string expected = "Level" + std::to_string(id);
    if (level.GetName() != expected)
        out.push_back({path, "asset name is \"" + level.GetName() + "\", expected \"" + expected + "\""});
    if (!level.GetComponent<LevelEntity>()) {
        out.push_back({path, "the root object carries no Tamprig::LevelEntity"});
        return;
    }

    // What LevelEntity::SetUp gathers: active piles in hierarchy order, the first active rig.
    const std::vector<PileEntity*> piles = level.GetComponentsInChildren<PileEntity>();
    if (piles.empty()) out.push_back({path, "no active pile"});
    if (piles.size() > m_options.maxPiles)
        out.push_back(
            {path, fmt::format("{} piles, more than the {} icons of the pile strip", piles.size(), m_options.maxPiles)});
    if (!level.GetComponentInChildren<TransfromMovHelper>())
        out.push_back({path, "no camera rig: no active Tamprig::TransfromMovHelper in the level"});

    for (const PileEntity* pile : piles) CheckPile(path, level, *pile, out);
    CheckLevelType(path, level, out);
}

void LevelValidator::CheckLevelType(const std::string& path, const engine::SceneObject& level, std::vector<Problem>& out) const {
    auto add = [&](const std::string& text) { out.push_back({path, text}); };
    if (const auto* diamond = level.GetComponent<DiamondDrillLevelHandler>()) {
        if (!diamond->m_diamondZone) add("diamond level: m_diamondZone names no DiamondZone");
        else CheckFinishedView(path, "diamond level", level, diamond->m_finishedView, diamond->m_diamondZone->GetObject(), out);
    }
    if (const auto* furniture = level.GetComponent<FurnitureLevelHandler>()) {
        const engine::SceneObject* picture = level.FindChild(PICTURE_OBJECT);
        if (!picture) add(std::string("furniture level: no ") + PICTURE_OBJECT + " object for its finished view to frame");
        else CheckFinishedView(path, "furniture level", level, furniture->m_finishedView, *picture, out);
    }
    for (const OilPileEntity* pile : level.GetComponentsInChildren<OilPileEntity>(true)) {
        const std::string who = "oil pile " + PathBelow(level, pile->GetObject());
        if (!pile->m_zoneOwned) add(who + ": m_zoneOwned names no OilZone");
        else if (!pile->m_zoneOwned->m_water) add(who + ": its OilZone has no m_water");
    }
    const auto* sheep_level = level.GetComponent<ProtectSheepLevelHandler>();
    if (!sheep_level) return;
    if (!sheep_level->m_template) add("sheep level: m_template names no FenceObj");
    if (!sheep_level->m_sheep || !sheep_level->m_wolf) {
        add("sheep level: m_sheep or m_wolf is not set");
        return;
    }
    const engine::Transform& sheep = sheep_level->m_sheep->GetTransform();
    const engine::Transform& wolf = sheep_level->m_wolf->GetTransform();
    // The wolf's run is worked out in local positions against the sheep's.
    if (sheep.GetParent() != wolf.GetParent()) add("sheep level: the sheep and the wolf must share a parent");
    else if (wolf.GetLocalPosition().x <= sheep.GetLocalPosition().x)
        add(fmt::format("sheep level: the wolf (x {:.2f}) must start to the sheep's right (x {:.2f})", wolf.GetLocalPosition().x,
                        sheep.GetLocalPosition().x));
}

void LevelValidator::CheckFinishedView(const std::string& path, const std::string& type, const engine::SceneObject& level,
                                       const TransfromMovHelper::View& view, const engine::SceneObject& picture,
                                       std::vector<Problem>& out) const {
    const auto* rig = level.GetComponentInChildren<TransfromMovHelper>();
    const auto* camera = rig ? rig->GetObject().GetComponent<engine::Camera>() : nullptr;
    if (!camera) return;  // the level draws through no camera of its own: nothing to frame
    std::optional<engine::Bounds> box;
    for (const engine::SpriteRenderer* sprite : picture.GetComponentsInChildren<engine::SpriteRenderer>()) {
        if (!sprite->m_sprite) continue;
        const engine::Bounds b = sprite->GetBounds();
        box = box ? engine::Bounds{glm::min(box->min, b.min), glm::max(box->max, b.max)} : b;
    }
    if (!box) {
        out.push_back({path, type + ": its picture " + PathBelow(level, picture) + " has no sprite to frame"});
        return;
    }
    // The rig is the camera, so its target is where the camera goes. The vertical field of view
    // spans the screen's height whatever its shape, so a landscape screen sees at least as far
    // both ways as a portrait one: what is whole in portrait is whole in landscape.
    const glm::vec3 position = view.LocalPos + rig->m_offset;
    const auto rect = ViewFraming::Project(position, view.LocalAngle, camera->m_fieldOfView, ViewFraming::PORTRAIT_ASPECT, *box);
    if (!rect) out.push_back({path, type + ": m_finishedView does not look at its picture (a part of it is behind the camera)"});
    else if (!rect->IsWhole())
        out.push_back({path, fmt::format("{}: m_finishedView shows only part of its picture on a portrait screen (it "
                                         "spans x {:.2f}..{:.2f}, y {:.2f}..{:.2f} of the screen)",
                                         type, rect->min.x, rect->max.x, rect->min.y, rect->max.y)});
    else if (rect->Fill() < MIN_FINISHED_FILL)
        out.push_back({path, fmt::format("{}: m_finishedView shows its picture on {:.0f} % of a portrait screen, under "
                                         "{:.0f} %: it stands too far",
                                         type, rect->Fill() * 100, MIN_FINISHED_FILL * 100)});
}

void LevelValidator::CheckPile(const std::string& path, const engine::SceneObject& level, const PileEntity& pile,
                               std::vector<Problem>& out) const {
    const std::string who = "pile " + PathBelow(level, pile.GetObject());
    auto add = [&](const std::string& text) { out.push_back({path, who + ": " + text}); };

    const std::pair<const char*, const engine::Ref<engine::Transform>*> refs[] = {
        {"m_holder", &pile.m_holder},           {"m_tamprigMarker", &pile.m_tamprigMarker},
        {"m_failMarker", &pile.m_failMarker},   {"m_goodMarker", &pile.m_goodMarker},
        {"m_greatMarker", &pile.m_greatMarker}, {"m_perfectMarker", &pile.m_perfectMarker}};
    bool complete = true;
    for (const auto& [name, ref] : refs)
        if (!*ref) {
            add(std::string(name) + " is not set");
            complete = false;
        }

    if (!(pile.m_view.m_speedFactor > 0))
        add(fmt::format("camera view speed factor is {}, it must be above 0", pile.m_view.m_speedFactor));

    if (!complete) return;
    // The markers sink with the holder; one that does not never reaches the ground.
    bool riding = true;
    for (std::size_t i = 2; i < std::size(refs); ++i)
        if (!IsBelow(**refs[i].second, *pile.m_holder)) {
            add(std::string(refs[i].first) + " does not ride on m_holder");
            riding = false;
        }
    if (!riding) return;

    const auto [fail, good, great, perfect] = pile.GetMarkerHeights();
    if (!(0 < fail && fail < good && good < great && great < perfect)) {
        add(
            fmt::format("marker heights must rise from above ground, 0 < fail < good < great < perfect; they are "
                        "fail {:.3f}, good {:.3f}, great {:.3f}, perfect {:.3f}",
                        fail, good, great, perfect));
        return;
    }

    const float speed = pile.GetSpeed();
    if (!(speed > 0) || !std::isfinite(speed)) {
        add(fmt::format("sinks at {} per second (m_speedFactor {}); it must sink, at a finite speed above 0", speed,
                        pile.m_speedFactor));
        return;
    }
    // One frame's sinking must not step over a whole band: a player at 60 fps could never
    // release in it.
    const float frame_depth = speed / m_options.frameRate;
    const std::pair<const char*, float> bands[] = {{"Good", good - fail}, {"Great", great - good}};
    for (const auto& [name, depth] : bands)
        if (depth < frame_depth)
            add(
                fmt::format("{} band is {:.4f} deep, less than one frame at {} fps at its speed of {:.3f} per second "
                            "(needs {:.4f})",
                            name, depth, m_options.frameRate, speed, frame_depth));

    // Perfect from the depth where the great marker reaches the ground to the depth where the
    // perfect marker is PERFECT_BELOW_GROUND under it.
    const float band = perfect + PERFECT_BELOW_GROUND - great;
    const float needed = static_cast<float>(m_options.minPerfectFrames) * speed / m_options.frameRate;
    if (band < needed)
        add(
            fmt::format("Perfect band is {:.4f} deep, under {} frames at {} fps at its speed of {:.3f} per second "
                        "(needs {:.4f})",
                        band, m_options.minPerfectFrames, m_options.frameRate, speed, needed));
}

std::optional<std::size_t> LevelValidator::ReadStripSize(const std::filesystem::path& sceneFile) {
    const auto doc = engine::Resources::ParseJsonFile(sceneFile);
    if (!doc.Ok()) return std::nullopt;
    return FindPileIcons(doc.Value());
}

std::string LevelValidator::Describe(const Problem& p) { return p.level + ": " + p.problem; }

int LevelValidator::Run(const std::filesystem::path& assetsRoot, const Options& options, std::ostream& out) {
    LevelValidator validator(assetsRoot, options);
    const std::vector<Problem> problems = validator.ValidateAll();
    for (const Problem& p : problems) out << Describe(p) << '\n';
    out << fmt::format("{} levels checked, {} problems\n", validator.FindLevelIds().size(), problems.size());
    return problems.empty() ? 0 : 1;
}

}  // namespace Tamprig
