#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/input/InputSource.h"

namespace engine {

/// Several input sources feeding one pointer: each frame the events of every source, in the
/// order the sources were given (a bot's presses, then a script's taps).
class CombinedInput : public InputSource {
public:
    explicit CombinedInput(std::vector<std::unique_ptr<InputSource>> sources) : m_sources(std::move(sources)) {}

    void Poll(std::int64_t frame, std::vector<InputEvent>& out) override {
        for (const auto& source : m_sources) source->Poll(frame, out);
    }

private:
    std::vector<std::unique_ptr<InputSource>> m_sources;
};

}  // namespace engine
