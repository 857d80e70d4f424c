#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/video/VideoDecoder.h"

namespace engine {

/// Decodes one clip on a thread of its own, a few pictures ahead of the player.
///
/// - The thread opens the file, then fills a short queue; each picture carries
/// the pass
///   through the clip it belongs to, which grows by one at every loop.
/// - Without looping, the end of the clip (or a damaged stream) ends decoding:
/// IsFinished.
/// - Destruction stops and joins the thread. All methods may be called from any
/// thread.
class VideoWorker {
public:
    enum class State { Opening, Ready, Failed };
    struct Picture {
        VideoFrame frame;
        int pass = 0;
    };
    /// Pictures decoded ahead of the one on screen.
    static constexpr std::size_t MAX_QUEUED = 4;

    VideoWorker(std::filesystem::path file, bool looping);
    ~VideoWorker();
    VideoWorker(const VideoWorker&) = delete;
    VideoWorker& operator=(const VideoWorker&) = delete;

    State GetState() const;
    /// Why the clip could not be opened (Failed only).
    std::string Error() const;
    int GetWidth() const { return m_width.load(); }
    int GetHeight() const { return m_height.load(); }
    void SetLooping(bool looping) { m_looping = looping; }

    /// The oldest decoded picture still queued, or null. It stays valid until
    /// taken.
    const Picture* Front() const;
    /// Takes the oldest picture out of the queue; nothing when none is queued.
    std::optional<Picture> TakeFront();
    /// No picture will come any more and none is queued.
    bool IsFinished() const;

private:
    void Run(const std::filesystem::path& file);
    /// Waits for room in the queue; false when asked to stop.
    bool WaitForRoom();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Picture> m_queue;
    State m_state = State::Opening;
    std::string m_error;
    bool m_ended = false;
    bool m_stop = false;
    std::atomic<bool> m_looping;
    std::atomic<int> m_width{0};
    std::atomic<int> m_height{0};
    std::thread m_thread;
};

}  // namespace engine
