#include "engine/render/PngEncoder.h"

#include "engine/render/Texture.h"

#include <stb/stb_image.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace png_encoder_test {
namespace {

using engine::Bitmap;
using engine::PngEncoder;

// 3×2, every pixel different, the bottom row red-ish and the top row blue-ish.
Bitmap Picture() {
    Bitmap image(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            std::uint8_t* p = image.Pixel(x, y);
            p[0] = static_cast<std::uint8_t>(y == 0 ? 200 + x : 10 + x);
            p[1] = static_cast<std::uint8_t>(50 * x);
            p[2] = static_cast<std::uint8_t>(y == 1 ? 220 + x : 20);
            p[3] = static_cast<std::uint8_t>(255 - 40 * x);
        }
    return image;
}

TEST(PngEncoder, BytesDecodeToThePictureWithTheTopRowFirst) {
    const Bitmap image = Picture();
    const std::vector<std::uint8_t> png = PngEncoder::Encode(image);
    ASSERT_FALSE(png.empty());
    int w = 0, h = 0, channels = 0;
    stbi_set_flip_vertically_on_load_thread(0);
    stbi_uc* decoded = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &channels, 4);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    for (int row = 0; row < 2; ++row)
        for (int x = 0; x < 3; ++x)
            for (int c = 0; c < 4; ++c)
                EXPECT_EQ(decoded[(row * 3 + x) * 4 + c], image.Pixel(x, 1 - row)[c]) << row << "," << x << "," << c;
    stbi_image_free(decoded);
}

TEST(PngEncoder, AWrittenFileLoadsBackAsTheSameTexture) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "vintrel-png-encoder-test.png";
    const auto written = PngEncoder::WriteFile(Picture(), file);
    ASSERT_TRUE(written.Ok()) << written.Error();
    const auto loaded = engine::Texture::FromFile(file, "Shot");
    ASSERT_TRUE(loaded.Ok()) << loaded.Error();
    const auto& texture = loaded.Value();
    const Bitmap* pixels = texture->GetPixels();
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->width, 3);
    EXPECT_EQ(pixels->rgba, Picture().rgba);
    std::filesystem::remove(file);
}

TEST(PngEncoder, EmptyPicturesAndUnwritablePlacesFail) {
    EXPECT_TRUE(PngEncoder::Encode(Bitmap()).empty());
    const auto empty = PngEncoder::WriteFile(Bitmap(), std::filesystem::temp_directory_path() / "vintrel-empty.png");
    ASSERT_FALSE(empty.Ok());
    EXPECT_NE(empty.Error().find("empty"), std::string::npos);
    const std::filesystem::path nowhere = "/nonexistent-folder-4711/shot.png";
    const auto unwritable = PngEncoder::WriteFile(Picture(), nowhere);
    ASSERT_FALSE(unwritable.Ok());
    EXPECT_NE(unwritable.Error().find(nowhere.string()), std::string::npos);
}

}  // namespace
}  // namespace png_encoder_test
