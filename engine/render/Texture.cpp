#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>

#include <stb_image.h>

namespace engine {

namespace {

// The largest difference a knot line may have from a row's colour, in 8-bit steps.
constexpr float GRADIENT_TOLERANCE = 1.0f;

// Each row's colour when every row is one opaque colour; empty otherwise.
std::vector<glm::vec4> RowColours(const Bitmap& image) {
    std::vector<glm::vec4> rows;
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* first = image.Pixel(0, y);
        if (first[3] != 255) return {};
        for (int x = 1; x < image.width; ++x)
            if (std::memcmp(image.Pixel(x, y), first, 4) != 0) return {};
        rows.emplace_back(first[0], first[1], first[2], first[3]);
    }
    return rows;
}

// Whether the straight line from row a to row b stays near every row between.
bool Straight(const std::vector<glm::vec4>& rows, std::size_t a, std::size_t b) {
    for (std::size_t r = a + 1; r < b; ++r) {
        const float t = static_cast<float>(r - a) / static_cast<float>(b - a);
        const glm::vec4 line = glm::mix(rows[a], rows[b], t);
        if (glm::any(glm::greaterThan(glm::abs(line - rows[r]), glm::vec4(GRADIENT_TOLERANCE)))) return false;
    }
    return true;
}

// Knots at row centres (linear sampling between them), the edge rows held out to v = 0 and 1.
std::vector<GradientKnot> Gradient(const Bitmap& image) {
    const std::vector<glm::vec4> rows = RowColours(image);
    // A single colour is no gradient: sampling it is as cheap as strips would be.
    if (rows.empty() || std::all_of(rows.begin(), rows.end(), [&](const glm::vec4& c) { return c == rows.front(); })) return {};
    const float h = static_cast<float>(rows.size());
    auto knot = [&](float v, std::size_t row) { return GradientKnot{v, rows[row] / 255.0f}; };
    std::vector<GradientKnot> knots{knot(0.0f, 0)};
    std::size_t from = 0;
    while (from + 1 < rows.size()) {
        std::size_t to = from + 1;
        while (to + 1 < rows.size() && Straight(rows, from, to + 1)) ++to;
        knots.push_back(knot((static_cast<float>(from) + 0.5f) / h, from));
        from = to;
    }
    knots.push_back(knot((static_cast<float>(rows.size()) - 0.5f) / h, rows.size() - 1));
    knots.push_back(knot(1.0f, rows.size() - 1));
    return knots;
}

}  // namespace

TextureCoverage TextureCoverage::Of(const Bitmap& image) {
    TextureCoverage coverage;
    if (image.Empty() || image.rgba.size() < static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4)
        return coverage;
    const int w = image.width, h = image.height;
    glm::ivec2 low(w, h), high(-1, -1);                                                   // visible texels
    int best_first = 0, best_count = 0, run_first = 0, run_count = 0;                     // opaque rows
    std::vector<glm::ivec2> row_columns(static_cast<std::size_t>(h), glm::ivec2(w, -1));  // visible x range a row
    for (int y = 0; y < h; ++y) {
        bool opaque_row = true;
        for (int x = 0; x < w; ++x) {
            const std::uint8_t alpha = image.Pixel(x, y)[3];
            if (alpha != 255) opaque_row = false;
            if (alpha == 0) continue;
            low = glm::min(low, glm::ivec2(x, y));
            high = glm::max(high, glm::ivec2(x, y));
            glm::ivec2& columns = row_columns[static_cast<std::size_t>(y)];
            columns = {std::min(columns.x, x), std::max(columns.y, x)};
        }
        if (!opaque_row) {
            run_count = 0;
            continue;
        }
        if (run_count++ == 0) run_first = y;
        if (run_count > best_count) best_first = run_first, best_count = run_count;
    }
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    if (high.x < 0) {
        coverage.visible = glm::vec4(0.0f);
        return coverage;
    }
    // One texel of margin outside the visible box, one inside the opaque rows: a linear sample
    // mixes a texel with its neighbours.
    coverage.visible = {static_cast<float>(std::max(low.x - 1, 0)) / fw, static_cast<float>(std::max(low.y - 1, 0)) / fh,
                        static_cast<float>(std::min(high.x + 2, w)) / fw, static_cast<float>(std::min(high.y + 2, h)) / fh};
    for (int b = 0; b < BANDS; ++b) {
        // The band's rows and one row either side, which a linear sample at its edge mixes in.
        const int first_row = std::max(b * h / BANDS - 1, 0), end_row = std::min((b + 1) * h / BANDS + 1, h);
        glm::ivec2 columns(w, -1);
        for (int y = first_row; y < end_row; ++y) {
            columns.x = std::min(columns.x, row_columns[static_cast<std::size_t>(y)].x);
            columns.y = std::max(columns.y, row_columns[static_cast<std::size_t>(y)].y);
        }
        coverage.bandColumns[static_cast<std::size_t>(b)] = columns.y < 0
                                                                ? glm::vec2(0.0f)
                                                                : glm::vec2(static_cast<float>(std::max(columns.x - 1, 0)) / fw,
                                                                            static_cast<float>(std::min(columns.y + 2, w)) / fw);
    }
    const int first = best_first == 0 ? 0 : best_first + 1;
    const int end = best_first + best_count == h ? h : best_first + best_count - 1;
    if (best_count > 0 && first < end) coverage.opaqueRows = {static_cast<float>(first) / fh, static_cast<float>(end) / fh};
    coverage.gradient = Gradient(image);
    return coverage;
}

Result<std::shared_ptr<Texture>> Texture::FromFile(const std::filesystem::path& file, std::string name) {
    int w = 0, h = 0, channels = 0;
    if (!stbi_info(file.c_str(), &w, &h, &channels)) {
        const char* reason = stbi_failure_reason();
        return Fail(file.string() + ": not a readable image (" + (reason ? reason : "unknown reason") + ")");
    }
    auto texture = std::shared_ptr<Texture>(new Texture());
    texture->m_name = std::move(name);
    texture->m_file = file;
    texture->m_width = w;
    texture->m_height = h;
    return texture;
}

std::shared_ptr<Texture> Texture::FromBitmap(Bitmap image, std::string name) {
    auto texture = std::shared_ptr<Texture>(new Texture());
    texture->m_name = std::move(name);
    texture->SetPixels(std::move(image));
    return texture;
}

const Bitmap* Texture::GetPixels() const {
    if (m_pixels) return &*m_pixels;
    if (m_decodeFailed || m_file.empty()) return nullptr;
    int w = 0, h = 0, channels = 0;
    // Files store rows top-down; images are bottom-up like the screen.
    stbi_set_flip_vertically_on_load_thread(1);
    stbi_uc* data = stbi_load(m_file.c_str(), &w, &h, &channels, 4);
    if (!data) {
        m_decodeFailed = true;
        return nullptr;
    }
    Bitmap image(w, h);
    std::memcpy(image.rgba.data(), data, image.rgba.size());
    stbi_image_free(data);
    m_pixels = std::move(image);
    if (!m_coverage) m_coverage = TextureCoverage::Of(*m_pixels);
    return &*m_pixels;
}

const TextureCoverage& Texture::GetCoverage() const {
    if (!m_coverage) {
        const Bitmap* pixels = GetPixels();
        m_coverage = pixels ? TextureCoverage::Of(*pixels) : TextureCoverage{};
    }
    return *m_coverage;
}

void Texture::DecodeAll(const std::vector<const Texture*>& textures) {
    std::vector<const Texture*> waiting;
    for (const Texture* t : textures)
        if (t && !t->m_coverage && !t->m_decodeFailed && !t->m_file.empty() &&
            std::find(waiting.begin(), waiting.end(), t) == waiting.end())
            waiting.push_back(t);
    if (waiting.size() < 2) {
        for (const Texture* t : waiting) t->GetCoverage();
        return;
    }
    constexpr std::size_t MAX_THREADS = 4;
    const std::size_t count =
        std::min({waiting.size(), MAX_THREADS, static_cast<std::size_t>(std::max(1u, std::thread::hardware_concurrency()))});
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < waiting.size(); i = next++) waiting[i]->GetCoverage();
    };
    std::vector<std::thread> threads;
    for (std::size_t i = 1; i < count; ++i) threads.emplace_back(work);
    work();
    for (std::thread& thread : threads) thread.join();
}

void Texture::ReleasePixels() const {
    if (!m_file.empty()) m_pixels.reset();
}

void Texture::SetPixels(Bitmap image) {
    m_width = image.width;
    m_height = image.height;
    m_pixels = std::move(image);
    m_coverage.reset();
    m_decodeFailed = false;
    ++m_version;
}

}  // namespace engine
