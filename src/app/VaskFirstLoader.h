#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/scenes/AsyncOperation.h"

namespace Vask {

/// The first scene's loader: reads the sound switches, silences the log and, two frames in,
/// adds the loading scene on top of the first one (so the logo stays up while it loads).
class VaskFirstLoader : public engine::Component {
public:
    static constexpr const char* LOADING_SCENE = "LoadingScene";
    /// The loading scene is let in once its load has gone past this (its data has been read).
    static constexpr float READ_PROGRESS = 0.815f;

    std::shared_ptr<engine::AsyncOperation> m_async;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    engine::Routine FirstLoad();
};

}  // namespace Vask
