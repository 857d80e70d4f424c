#include "src/audio/VaskSoundManager.h"

#include "src/audio/VaskAudioManager.h"

namespace Vask {

void VaskSoundManager::Click() { VaskAudioManager::Play("Click", 1, 0, false); }

}  // namespace Vask
