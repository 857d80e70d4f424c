#include "src/game/UserData.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/prefs/Prefs.h"

namespace Tamprig {

namespace {

engine::World& CurrentWorld() {
    engine::World* world = engine::World::Current();
    if (!world) throw std::logic_error("UserData needs a running world");
    return *world;
}

}  // namespace

int UserData::GetLastLevel() {
    engine::World& world = CurrentWorld();
    const int stored = engine::Prefs::Of(world).GetInt(LAST_LEVEL, 0);
    if (stored >= 0 && stored <= MAX_LEVEL) return stored;
    world.GetLog().ReportOnce(fmt::format("stored {} is {}, outside 0..{}; level 0 is played", LAST_LEVEL, stored, MAX_LEVEL));
    return 0;
}

void UserData::SetLastLevel(int lvl) {
    engine::World& world = CurrentWorld();
    if (lvl < 0 || lvl > MAX_LEVEL) {
        world.GetLog().ReportOnce(fmt::format("level {} is outside 0..{}; {} is left as it is", lvl, MAX_LEVEL, LAST_LEVEL));
        return;
    }
    engine::Prefs::Of(world).SetInt(LAST_LEVEL, lvl);
}

void UserData::NextLevel() {
    // The last level is played again rather than counting past the bound.
    SetLastLevel(std::min(GetLastLevel() + 1, MAX_LEVEL));
}

std::string UserData::GetCurrLevelID() { return fmt::format(fmt::runtime(LEVEL_PREFIX), GetLastLevel()); }

bool UserData::IsVibrateOn() { return engine::Prefs::Of(CurrentWorld()).GetInt(VASK_VIBRATE, 1) == 1; }

void UserData::SwitchVibrate() {
    engine::Prefs& prefs = engine::Prefs::Of(CurrentWorld());
    prefs.SetInt(VASK_VIBRATE, prefs.GetInt(VASK_VIBRATE, 1) == 1 ? 0 : 1);
    if (IsVibrateOn()) engine::Device::Of(CurrentWorld()).Vibrate();
}

void UserData::Vibrate() {
    if (IsVibrateOn()) engine::Device::Of(CurrentWorld()).Vibrate();
}

}  // namespace Tamprig
