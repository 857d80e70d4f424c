#pragma once

#include <cstddef>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "src/crosspromo/RESULT.h"

namespace Vask {

/// Fetches one text (the catalogue) with a fixed retry budget.
///
/// DownLoad starts the transfer as a routine of this component; the caller
/// waits while IsWaiting() holds, then reads m_result and m_text.
class VaskDownloadText : public engine::Component {
public:
    /// Retries after the first request: at most 5 requests in all, with no pause
    /// between them.
    static constexpr int MAX_RETRIES = 4;
    /// A catalogue is a few lines; anything near this is not one.
    static constexpr std::size_t MAX_BYTES = 256 * 1024;
    /// Seconds.
    static constexpr double TIMEOUT = 30;

    RESULT m_result = WAITTING;
    int m_nDownloadCounter = 0;
    std::string m_text;

    bool IsWaiting() const { return m_result == WAITTING; }
    bool IsSuccess() const { return m_result == SUCCESS; }
    bool IsFailed() const { return m_result == FAILED; }

    /// Resets the state and starts fetching `url` (any transfer still running is
    /// dropped).
    void DownLoad(std::string url);

private:
    engine::Routine Transfer(std::string url);
};

}  // namespace Vask
