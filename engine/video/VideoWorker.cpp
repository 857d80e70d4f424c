#include "engine/video/VideoWorker.h"

namespace engine {

VideoWorker::VideoWorker(std::filesystem::path file, bool looping)
    : m_looping(looping), m_thread([this, file = std::move(file)] { Run(file); }) {}

VideoWorker::~VideoWorker() {
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

VideoWorker::State VideoWorker::GetState() const {
    const std::lock_guard lock(m_mutex);
    return m_state;
}

std::string VideoWorker::Error() const {
    const std::lock_guard lock(m_mutex);
    return m_error;
}

const VideoWorker::Picture* VideoWorker::Front() const {
    const std::lock_guard lock(m_mutex);
    // Safe to hand out: pushing at the back keeps references valid, and only
    // TakeFront, on the caller's side, removes the front.
    return m_queue.empty() ? nullptr : &m_queue.front();
}

std::optional<VideoWorker::Picture> VideoWorker::TakeFront() {
    std::optional<Picture> taken;
    {
        const std::lock_guard lock(m_mutex);
        if (m_queue.empty()) return taken;
        taken = std::move(m_queue.front());
        m_queue.pop_front();
    }
    m_wake.notify_all();
    return taken;
}

bool VideoWorker::IsFinished() const {
    const std::lock_guard lock(m_mutex);
    return (m_ended || m_state == State::Failed) && m_queue.empty();
}

bool VideoWorker::WaitForRoom() {
    std::unique_lock lock(m_mutex);
    m_wake.wait(lock, [this] { return m_stop || m_queue.size() < MAX_QUEUED; });
    return !m_stop;
}

void VideoWorker::Run(const std::filesystem::path& file) {
    auto opened = VideoDecoder::Open(file);
    const std::unique_ptr<VideoDecoder> decoder = opened.Ok() ? std::move(opened).Value() : nullptr;
    {
        const std::lock_guard lock(m_mutex);
        if (!decoder) {
            m_state = State::Failed;
            m_error = opened.Error();
            return;
        }
        m_width = decoder->GetWidth();
        m_height = decoder->GetHeight();
        m_state = State::Ready;
    }
    int pass = 0;
    int shown_this_pass = 0;
    while (WaitForRoom()) {
        std::optional<VideoFrame> frame = decoder->Next();
        if (!frame) {
            // A pass without a picture would loop for ever without showing anything.
            if (m_looping && shown_this_pass > 0 && decoder->Rewind()) {
                ++pass;
                shown_this_pass = 0;
                continue;
            }
            const std::lock_guard lock(m_mutex);
            m_ended = true;
            return;
        }
        ++shown_this_pass;
        const std::lock_guard lock(m_mutex);
        m_queue.push_back({std::move(*frame), pass});
    }
}

}  // namespace engine
