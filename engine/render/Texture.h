#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Result.h"
#include "engine/render/Bitmap.h"

namespace engine {

/// Where a texture's texels can be skipped or drawn without blending, in texture
/// coordinates (v up). Both boxes are kept a texel inside what linear filtering could
/// reach, so a quad cut to them samples the same colours it did uncut.
/// A colour of a vertical gradient at height v of its texture.
struct GradientKnot {
    float v = 0.0f;
    glm::vec4 color{1.0f};
};

struct TextureCoverage {
    /// u0, v0, u1, v1 around every texel that isn't fully transparent; u0 >= u1 when none is.
    glm::vec4 visible{0.0f, 0.0f, 1.0f, 1.0f};
    /// v0, v1 of the longest run of rows opaque across the whole width; v0 >= v1 when there is none.
    glm::vec2 opaqueRows{0.0f, 0.0f};
    /// Bands of rows, bottom to top, each 1 / BANDS of the height: u0, u1 around the visible
    /// texels a linear sample in the band can reach; u0 >= u1 when none. A picture with a
    /// ragged outline (a cloud, a hill) keeps its see-through corners out of the shading.
    static constexpr int BANDS = 8;
    std::array<glm::vec2, BANDS> bandColumns = FullBands();
    /// For an opaque picture whose every row is one colour (a sky): the colours a linear
    /// sample reads, bottom to top, as few knots as keep within a step of 8 bits between
    /// them; empty for any other picture. Drawn as strips of vertex colours, it needs no texture.
    std::vector<GradientKnot> gradient;

    static TextureCoverage Of(const Bitmap& image);
    bool IsInvisible() const { return visible.x >= visible.z || visible.y >= visible.w; }

private:
    static constexpr std::array<glm::vec2, BANDS> FullBands() {
        std::array<glm::vec2, BANDS> bands{};
        for (glm::vec2& band : bands) band = {0.0f, 1.0f};
        return bands;
    }
};

/// A picture the renderer can draw: loaded from a PNG file, or made from pixels at run time
/// (a video frame, a screenshot). A file texture knows its size at once and decodes its
/// pixels only when first asked, so headless runs never pay for decoding.
class Texture {
public:
    /// Reads the PNG header of `file` (never null); fails when it isn't a readable image.
    static Result<std::shared_ptr<Texture>> FromFile(const std::filesystem::path& file, std::string name);
    static std::shared_ptr<Texture> FromBitmap(Bitmap image, std::string name);

    const std::string& GetName() const { return m_name; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    /// The pixels (decoded on first use for a file texture); nullptr if decoding failed.
    const Bitmap* GetPixels() const;
    /// Replaces the pixels (and the size); the version tells a backend to upload again.
    void SetPixels(Bitmap image);
    std::uint64_t GetVersion() const { return m_version; }
    /// What of the picture is transparent or opaque (decodes a file texture first). A texture
    /// without pixels counts as visible everywhere and opaque nowhere.
    const TextureCoverage& GetCoverage() const;
    /// Drops the decoded pixels of a file texture once a backend holds its own copy; they are
    /// decoded again if asked for. Pictures made at run time keep theirs.
    void ReleasePixels() const;
    /// Decodes the file textures among `textures` never decoded before, side by side on a few
    /// threads, so a first frame showing many of them doesn't wait for each in turn.
    static void DecodeAll(const std::vector<const Texture*>& textures);

private:
    Texture() = default;

    std::string m_name;
    std::filesystem::path m_file;
    int m_width = 0;
    int m_height = 0;
    std::uint64_t m_version = 1;
    mutable std::optional<Bitmap> m_pixels;
    mutable std::optional<TextureCoverage> m_coverage;
    mutable bool m_decodeFailed = false;
};

}  // namespace engine
