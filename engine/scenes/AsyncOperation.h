#pragma once

#include <string>

namespace engine {

/// Progress of an asynchronous scene load. Progress rises to 0.9 once the scene is
/// ready and stays there until activation is allowed; it reaches 1 when the scene is in.
/// A failed load is done with an error and leaves the loaded scenes as they were.
class AsyncOperation {
public:
    float Progress() const { return m_progress; }
    bool IsDone() const { return m_done; }
    bool AllowSceneActivation() const { return m_allowActivation; }
    void SetAllowSceneActivation(bool allow) { m_allowActivation = allow; }
    const std::string& Error() const { return m_error; }
    const std::string& SceneName() const { return m_sceneName; }

private:
    friend class SceneManager;
    std::string m_sceneName;
    std::string m_error;
    float m_progress = 0;
    bool m_done = false;
    bool m_allowActivation = true;
    bool m_additive = false;
    bool m_ready = false;
};

}  // namespace engine
