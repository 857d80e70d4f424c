#include "src/game/UserData.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/World.h"

namespace Tamprig {

namespace {

engine::World& CurrentWorld() {
    engine::World* world = engine::World::Current();
    if (!world) throw std::logic_error("UserData needs a running world");
    return *world;
}

}  // namespace

int UserData::GetLastLevel() { return CurrentWorld().GetPrefs().GetInt(LAST_LEVEL, 0); }

void UserData::SetLastLevel(int lvl) { CurrentWorld().GetPrefs().SetInt(LAST_LEVEL, lvl); }

void UserData::NextLevel() { SetLastLevel(GetLastLevel() + 1); }

std::string UserData::GetCurrLevelID() { return fmt::format(fmt::runtime(LEVEL_PREFIX), GetLastLevel()); }

bool UserData::IsVibrateOn() { return CurrentWorld().GetPrefs().GetInt(VASK_VIBRATE, 1) == 1; }

void UserData::SwitchVibrate() {
    engine::Prefs& prefs = CurrentWorld().GetPrefs();
    prefs.SetInt(VASK_VIBRATE, prefs.GetInt(VASK_VIBRATE, 1) == 1 ? 0 : 1);
    if (IsVibrateOn()) CurrentWorld().GetDevice().Vibrate();
}

void UserData::Vibrate() {
    if (IsVibrateOn()) CurrentWorld().GetDevice().Vibrate();
}

}  // namespace Tamprig
