#pragma once

namespace Vask {

/// The shared button click of the toolkit's pages.
class VaskSoundManager {
public:
    /// Plays the "Click" sound (not the "click" of VaskAudioManager::ButtonClicked).
    static void Click();
};

}  // namespace Vask
