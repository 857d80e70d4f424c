#pragma once

#include "src/app/VaskGameLoader.h"

/// The game's loader: one finger only, then the toolkit's start-up steps.
class GameLoader : public Vask::VaskGameLoader {
protected:
    void OnCreate() override;
};
