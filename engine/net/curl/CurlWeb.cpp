#include "engine/net/curl/CurlWeb.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/module/PluginModule.h"
#include "engine/net/WebTransfer.h"
#include "engine/net/curl/CurlModuleApi.h"

namespace engine::net {

namespace {

constexpr int MAX_WORKERS = 16;

// The module's functions, or why it cannot be used.
Result<const CurlModuleApi*> LoadModule(const std::filesystem::path& module) {
    return PluginModule::LoadApi<CurlModuleApi>(module, CURL_MODULE_ENTRY, "no web access");
}

}  // namespace

class CurlWeb::Pool {
public:
    Pool(int workers, std::filesystem::path module) : m_module(std::move(module)) {
        for (int i = 0; i < std::clamp(workers, 1, MAX_WORKERS); ++i) m_threads.emplace_back([this] { Work(); });
    }

    ~Pool() {
        std::deque<std::shared_ptr<WebTransfer>> dropped;
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
            dropped.swap(m_queue);
            for (const auto& running : m_running) running->Cancel();
        }
        m_wake.notify_all();
        for (const auto& transfer : dropped) {
            transfer->Cancel();
            transfer->Finish(WebResult::Cancelled, 0, {},
                             "GET " + transfer->GetSettings().url + ": cancelled, the web service shut down");
        }
        for (std::thread& thread : m_threads) thread.join();
    }

    void Push(std::shared_ptr<WebTransfer> transfer) {
        {
            std::lock_guard lock(m_mutex);
            m_queue.push_back(std::move(transfer));
        }
        m_wake.notify_one();
    }

private:
    void Work() {
        for (;;) {
            std::shared_ptr<WebTransfer> transfer;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
                if (m_stopping) return;
                transfer = std::move(m_queue.front());
                m_queue.pop_front();
                m_running.push_back(transfer);
            }
            Run(*transfer);
            {
                std::lock_guard lock(m_mutex);
                m_running.erase(std::find(m_running.begin(), m_running.end(), transfer));
            }
        }
    }

    void Run(WebTransfer& transfer) {
        try {
            if (transfer.IsCancelled()) {
                transfer.Finish(WebResult::Cancelled, 0, {}, "GET " + transfer.GetSettings().url + ": cancelled");
                return;
            }
            const Result<const CurlModuleApi*>& module = Module();
            if (!module.Ok()) {
                transfer.Finish(WebResult::ConnectionError, 0, {}, "GET " + transfer.GetSettings().url + ": " + module.Error());
                return;
            }
            HttpOutcome outcome = module.Value()->perform(transfer);
            transfer.Finish(outcome.result, outcome.code, std::move(outcome.body), std::move(outcome.error));
        } catch (const std::exception& error) {
            // Out of memory for the body, most likely: the request fails, the worker lives.
            transfer.Finish(WebResult::ConnectionError, 0, {}, "GET " + transfer.GetSettings().url + ": " + error.what());
        }
    }

    // The module is loaded by the first transfer, on its worker: the frame loop never waits
    // for libcurl's libraries.
    const Result<const CurlModuleApi*>& Module() {
        std::call_once(m_loaded, [this] { m_api = LoadModule(m_module); });
        return m_api;
    }

    const std::filesystem::path m_module;
    std::once_flag m_loaded;
    Result<const CurlModuleApi*> m_api = Fail("not loaded yet");
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::shared_ptr<WebTransfer>> m_queue;
    std::vector<std::shared_ptr<WebTransfer>> m_running;
    std::vector<std::thread> m_threads;
    bool m_stopping = false;
};

CurlWeb::CurlWeb(Settings settings)
    : m_pool(std::make_unique<Pool>(settings.workers, settings.module.empty() ? DefaultModule() : std::move(settings.module))) {}

std::filesystem::path CurlWeb::DefaultModule() { return PluginModule::ExecutableFolder() / CURL_MODULE_FILE; }

CurlWeb::~CurlWeb() = default;

void CurlWeb::Start(std::shared_ptr<WebTransfer> transfer) { m_pool->Push(std::move(transfer)); }

}  // namespace engine::net
