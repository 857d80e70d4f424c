#include "engine/render/gl/GlRenderer.h"

#include <unistd.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/gl/GlProgramCache.h"
#include "engine/render/gl/ProgramBinaryFile.h"
#include "tests/support/TestWorld.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <glm/gtx/string_cast.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gl_renderer_test {
namespace {

using engine::Bitmap;
using engine::SceneObject;

std::shared_ptr<engine::Sprite> Solid(const std::string& name, glm::u8vec4 color, int width = 100, int height = 100) {
    Bitmap image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) std::copy(&color[0], &color[0] + 4, image.Pixel(x, y));
    return std::make_shared<engine::Sprite>(engine::Texture::FromBitmap(std::move(image), name));
}

// Draws headless-collected frames into a hidden window of the screen's shape (54×96 for
// 540×960) with an orthographic camera ten units high; needs a display (xvfb-run in CI).
// Every case runs in a window with depth and stencil buffers and in one with neither, as the
// game's (where masks draw into a target of the renderer's own).
class GlRendererTest : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // Inside the virtual display of the test command a missing context is a failure, not a skip.
        const bool required = std::getenv("VINTREL_REQUIRE_GL") != nullptr;
        if (!std::getenv("DISPLAY") || SDL_Init(SDL_INIT_VIDEO) != 0) {
            if (required) FAIL() << "no display for a GL context: " << SDL_GetError();
            GTEST_SKIP() << "no display for a GL context";
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        const bool buffers = GetParam();
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, buffers ? 24 : 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, buffers ? 8 : 0);
        m_window = SDL_CreateWindow("GlRendererTest", 0, 0, 54, 96, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (m_window) m_context = SDL_GL_CreateContext(m_window);
        if (!m_context) {
            if (required) FAIL() << "no OpenGL 3.3 context: " << SDL_GetError();
            GTEST_SKIP() << "no OpenGL 3.3 context: " << SDL_GetError();
        }
        MakeRenderer();
        SceneObject& eye = m_world->CreateObject("Eye");
        eye.GetTransform().SetPosition({0, 0, -10});
        m_camera = &eye.AddComponent<engine::Camera>();
        m_camera->SetOrthographic(true);
        m_camera->SetClearColor({0, 0, 1, 1});
    }

    /// A renderer for the window, keeping its linked shaders in `programs` if given.
    void MakeRenderer(std::optional<std::filesystem::path> programs = std::nullopt) {
        m_renderer.reset();
        SDL_Window* window = m_window;
        m_renderer = std::make_unique<engine::GlRenderer>([window] { SDL_GL_SwapWindow(window); },
                                                          [window] {
                                                              int w = 0, h = 0;
                                                              SDL_GL_GetDrawableSize(window, &w, &h);
                                                              return glm::ivec2(w, h);
                                                          },
                                                          std::move(programs));
        m_renderer->GetLog().SetSink([this](engine::Log::Level, std::string_view line) { m_reports.emplace_back(line); });
    }

    void TearDown() override {
        m_renderer.reset();
        if (m_context) SDL_GL_DeleteContext(m_context);
        if (m_window) SDL_DestroyWindow(m_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    engine::SpriteRenderer& AddSprite(engine::SpritePtr sprite, int order, glm::vec3 position = {0, 0, 0}) {
        auto& r = m_world->CreateObject("Sprite" + std::to_string(order)).AddComponent<engine::SpriteRenderer>();
        r.SetSprite(std::move(sprite));
        r.SetSortingOrder(order);
        r.GetTransform().SetPosition(position);
        return r;
    }

    /// Draws the world's next frame, shows it and reads it back.
    Bitmap Draw() {
        m_world.Step();
        m_renderer->DrawFrame(static_cast<engine::NullRenderer&>(engine::Renderer::Of(*m_world)).LastFrame());
        m_renderer->Present();
        return m_renderer->ReadPixels(0, 0, 54, 96);
    }

    /// Turns `sprite` through 60 angles (nudged off the pixel grid), drawing each frame with the
    /// sprite opaque and with a tint a step below opaque (blended, hiding nothing, one step darker);
    /// the pixels that differ by more than a tint step can explain are cracks.
    int CracksAtAngles(engine::SpriteRenderer& sprite, float scale) {
        int cracks = 0;
        for (int step = 0; step < 60; ++step) {
            const float shift = 0.019f * static_cast<float>(step % 4);
            sprite.GetTransform().SetLocalScale({scale, scale, 1});
            sprite.GetTransform().SetLocalEulerAngles({0, 0, 1.5f * static_cast<float>(step) + shift});
            sprite.GetTransform().SetPosition({shift, 2 * shift, 0});
            sprite.SetColor({1, 1, 1, 1});
            const Bitmap cut = Draw();
            sprite.SetColor({1, 1, 1, 254.0f / 255.0f});
            const Bitmap whole = Draw();
            for (int y = 0; y < 96; ++y)
                for (int x = 0; x < 54; ++x) {
                    const glm::ivec4 d = glm::abs(glm::ivec4(At(cut, x, y)) - glm::ivec4(At(whole, x, y)));
                    if (std::max({d.x, d.y, d.z}) > 40) ++cracks;
                }
        }
        return cracks;
    }

    static glm::u8vec4 At(const Bitmap& image, int x, int y) {
        const std::uint8_t* p = image.Pixel(x, y);
        return {p[0], p[1], p[2], p[3]};
    }

    /// The window's pixel showing a world point (the world's screen is ten times the window).
    glm::vec2 WindowPoint(const glm::vec3& world) const { return glm::vec2(m_camera->WorldToScreenPoint(world)) / 10.0f; }

    vintrel::test::TestWorld m_world;
    engine::Camera* m_camera = nullptr;
    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    std::unique_ptr<engine::GlRenderer> m_renderer;
    std::vector<std::string> m_reports;
};

TEST_P(GlRendererTest, ClearsWithTheCameraColourAndDrawsSpritesInOrderInOneCallPerTexture) {
    const auto red = Solid("Red", {255, 0, 0, 255});
    AddSprite(red, 0, {-2, 0, 0});
    AddSprite(red, 1, {2, 0, 0});
    AddSprite(Solid("Green", {0, 255, 0, 255}, 200, 200), 2, {-2, 0, 0});  // over the left red one
    const Bitmap image = Draw();
    ASSERT_EQ(image.width, 54);
    // One unit is 9.6 pixels; the centre is (27, 48).
    EXPECT_EQ(At(image, 2, 2), glm::u8vec4(0, 0, 255, 255));
    EXPECT_EQ(At(image, 27 - 19, 48), glm::u8vec4(0, 255, 0, 255));
    EXPECT_EQ(At(image, 27 + 19, 48), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(m_renderer->GetLastDrawCalls(), 2);
    EXPECT_TRUE(m_reports.empty());
}

TEST_P(GlRendererTest, OpaqueSpritesHideWhatIsBehindAndTranslucentOnesBlendOverThemInOrder) {
    // Yellow (half see-through) behind red; green (half) over red; white over both on the left.
    AddSprite(Solid("Yellow", {255, 255, 0, 128}, 400, 200), 0);
    AddSprite(Solid("Red", {255, 0, 0, 255}, 400, 200), 1);
    AddSprite(Solid("Green", {0, 255, 0, 128}, 200, 200), 2, {1, 0, 0});
    AddSprite(Solid("White", {255, 255, 255, 255}, 100, 100), 3, {1.5f, 0, 0});
    const Bitmap image = Draw();
    auto near = [](glm::u8vec4 a, glm::u8vec4 b) {
        return glm::all(glm::lessThanEqual(glm::abs(glm::ivec4(a) - glm::ivec4(b)), glm::ivec4(2)));
    };
    EXPECT_TRUE(near(At(image, 27 - 10, 48), {255, 0, 0, 255}));      // red alone
    EXPECT_TRUE(near(At(image, 27 + 3, 48), {127, 128, 0, 255}));     // green over red
    EXPECT_TRUE(near(At(image, 27 + 15, 48), {255, 255, 255, 255}));  // white over green
    EXPECT_TRUE(near(At(image, 27, 48 + 20), {0, 0, 255, 255}));      // the clear colour above them
    EXPECT_EQ(m_renderer->GetLastDrawCalls(), 4);
}

TEST_P(GlRendererTest, OpaqueSpritesOverTheWholeViewHideEachOtherInOrder) {
    // Without a depth buffer they go in order, each covering the last; with one, nearest first.
    auto& back = AddSprite(Solid("Red", {255, 0, 0, 255}), 0);
    back.GetTransform().SetLocalScale({20, 20, 1});
    auto& front = AddSprite(Solid("Green", {0, 255, 0, 255}), 1);
    front.GetTransform().SetLocalScale({20, 20, 1});
    AddSprite(Solid("White", {255, 255, 255, 128}, 200, 200), 2);
    const Bitmap image = Draw();
    auto near = [](glm::u8vec4 a, glm::u8vec4 b) {
        return glm::all(glm::lessThanEqual(glm::abs(glm::ivec4(a) - glm::ivec4(b)), glm::ivec4(2)));
    };
    EXPECT_EQ(At(image, 2, 2), glm::u8vec4(0, 255, 0, 255));
    EXPECT_EQ(At(image, 51, 93), glm::u8vec4(0, 255, 0, 255));
    EXPECT_TRUE(near(At(image, 27, 48), {128, 255, 128, 255})) << glm::to_string(glm::ivec4(At(image, 27, 48)));
    EXPECT_EQ(m_renderer->GetLastDrawCalls(), 2) << "the red one, painted over whole, is never drawn";
}

TEST_P(GlRendererTest, APlainWhiteTextureDrawsItsTintAndRepaintedPixelsShowAgain) {
    // One white texel stretched over 4 x 2 units, half see-through red: the plain-colour path.
    auto texture = engine::Texture::FromBitmap(Bitmap(1, 1), "Plain");
    Bitmap white(1, 1);
    std::fill(white.rgba.begin(), white.rgba.end(), std::uint8_t{255});
    texture->SetPixels(white);
    auto& sprite = AddSprite(std::make_shared<engine::Sprite>(texture), 0);
    sprite.SetDrawMode(engine::SpriteDrawMode::Sliced);
    sprite.SetSize({4, 2});
    sprite.SetColor({1, 0, 0, 0.5f});
    auto near = [](glm::u8vec4 a, glm::u8vec4 b) {
        return glm::all(glm::lessThanEqual(glm::abs(glm::ivec4(a) - glm::ivec4(b)), glm::ivec4(2)));
    };
    const Bitmap tinted = Draw();
    EXPECT_TRUE(near(At(tinted, 27, 48), {128, 0, 127, 255})) << glm::to_string(glm::ivec4(At(tinted, 27, 48)));
    EXPECT_EQ(At(tinted, 27, 48 + 20), glm::u8vec4(0, 0, 255, 255)) << "outside the quad";

    // The same texture repainted green is sampled again, not drawn as plain white.
    Bitmap green(1, 1);
    green.rgba = {0, 255, 0, 255};
    texture->SetPixels(green);
    sprite.SetColor({1, 1, 1, 1});
    EXPECT_EQ(At(Draw(), 27, 48), glm::u8vec4(0, 255, 0, 255));
}

TEST_P(GlRendererTest, AMaskShowsItsSpriteOnlyInsideItsShape) {
    auto& mask = m_world->CreateObject("Mask").AddComponent<engine::SpriteMask>();
    mask.SetSprite(Solid("Half", {255, 255, 255, 255}, 200, 400));
    mask.GetTransform().SetPosition({-1, 0, 0});  // covers x in [-2, 0]
    mask.SetBackSortingOrder(0);
    mask.SetFrontSortingOrder(2);
    AddSprite(Solid("Red", {255, 0, 0, 255}, 400, 200), 1).SetMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);
    AddSprite(Solid("Green", {0, 255, 0, 255}, 400, 200), 3, {0, -3, 0})
        .SetMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);  // out of the mask's range
    const Bitmap image = Draw();
    EXPECT_EQ(At(image, 27 - 10, 48), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(At(image, 27 + 10, 48), glm::u8vec4(0, 0, 255, 255));
    EXPECT_EQ(At(image, 27 - 10, 48 - 29), glm::u8vec4(0, 0, 255, 255));
}

TEST_P(GlRendererTest, AMaskWithSeeThroughTexelsStillCutsByItsPicture) {
    // A mask whose left half is see-through: only its right half shows the sprite, so it
    // cannot be taken as a plain rectangle.
    Bitmap half(200, 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 100; x < 200; ++x) std::fill(half.Pixel(x, y), half.Pixel(x, y) + 4, std::uint8_t{255});
    auto& mask = m_world->CreateObject("Mask").AddComponent<engine::SpriteMask>();
    mask.SetSprite(std::make_shared<engine::Sprite>(engine::Texture::FromBitmap(std::move(half), "HalfSeeThrough")));
    mask.SetBackSortingOrder(0);
    mask.SetFrontSortingOrder(2);
    AddSprite(Solid("Red", {255, 0, 0, 255}, 400, 100), 1).SetMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);
    const Bitmap image = Draw();
    EXPECT_EQ(At(image, 27 + 5, 48), glm::u8vec4(255, 0, 0, 255)) << "inside the mask's opaque half";
    EXPECT_EQ(At(image, 27 - 5, 48), glm::u8vec4(0, 0, 255, 255)) << "inside its see-through half";
    EXPECT_EQ(At(image, 27 + 15, 48), glm::u8vec4(0, 0, 255, 255)) << "beyond the mask";
}

TEST_P(GlRendererTest, PiecesOfTheGamesPicturesLeaveNoCrackBetweenThemAtAnyAngle) {
    // A picture is drawn in pieces (its opaque rows unblended, the rest cut to what each band
    // shows). Where pieces meet, a corner of one inside the edge of another would let single
    // pixels through. Drawn over red at many angles, cut and blended must look the same.
    for (const char* name : {"clouds.png", "hills_far.png"}) {
        SCOPED_TRACE(name);
        auto file = engine::Texture::FromFile(std::string(VINTREL_ASSETS) + "/Textures/" + name, name);
        ASSERT_TRUE(file.Ok()) << file.Error();
        vintrel::test::TestWorld world;
        std::swap(m_world, world);
        SceneObject& eye = m_world->CreateObject("Eye");
        eye.GetTransform().SetPosition({0, 0, -10});
        eye.AddComponent<engine::Camera>().SetOrthographic(true);
        auto& sprite = AddSprite(std::make_shared<engine::Sprite>(file.Value()), 1);
        AddSprite(Solid("Red", {255, 0, 0, 255}), 0).GetTransform().SetLocalScale({20, 20, 1});
        EXPECT_EQ(CracksAtAngles(sprite, 1.3f), 0);
    }
}

TEST_P(GlRendererTest, WhatAnOpaqueSpriteHidesIsLeftOutWithoutACrackAroundIt) {
    // Green over the blue clear colour, a tilted red square over both: green is drawn in pieces
    // around the red one, and none of the blue may show through where they meet.
    AddSprite(Solid("Green", {0, 255, 0, 255}), 0).GetTransform().SetLocalScale({20, 20, 1});
    auto& red = AddSprite(Solid("Red", {255, 0, 0, 255}), 1);
    EXPECT_EQ(CracksAtAngles(red, 7.0f), 0) << "the red one blended hides nothing";
}

TEST_P(GlRendererTest, ABrokenTextureIsDrawnAsAReportedPlaceholder) {
    Bitmap broken;
    broken.width = 100;
    broken.height = 100;  // and no pixels
    AddSprite(std::make_shared<engine::Sprite>(engine::Texture::FromBitmap(broken, "Textures/broken")), 0);
    Draw();                        // reported here
    const Bitmap second = Draw();  // and not again
    const glm::u8vec4 centre = At(second, 27, 48);
    EXPECT_TRUE(centre == glm::u8vec4(255, 0, 255, 255) || centre == glm::u8vec4(0, 0, 0, 255)) << int(centre.x);
    ASSERT_EQ(m_reports.size(), 1u);
    EXPECT_NE(m_reports[0].find("Textures/broken"), std::string::npos);
}

TEST_P(GlRendererTest, ATiltedQuadInAPerspectiveViewShowsTheMiddleOfItsPictureWherePerspectivePutsIt) {
    // Red on the picture's left half, green on its right, on a quad 8 units wide turned 60°
    // about y: the picture's middle is the quad's centre, well away from halfway between the
    // quad's edges on the screen.
    Bitmap halves(100, 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            std::uint8_t* p = halves.Pixel(x, y);
            p[x < 50 ? 0 : 1] = 255;
            p[3] = 255;
        }
    m_camera->SetOrthographic(false);
    auto& quad = AddSprite(std::make_shared<engine::Sprite>(engine::Texture::FromBitmap(std::move(halves), "Halves")), 0);
    quad.GetTransform().SetLocalScale({8, 4, 1});
    quad.GetTransform().SetEulerAngles({0, 60, 0});
    const engine::Transform& pose = quad.GetTransform();
    const float middle = WindowPoint(pose.TransformPoint({0, 0, 0})).x;
    const float left = WindowPoint(pose.TransformPoint({-0.5f, 0, 0})).x;
    const float right = WindowPoint(pose.TransformPoint({0.5f, 0, 0})).x;
    const float halfway = (left + right) / 2.0f;
    ASSERT_GT(std::abs(middle - halfway), 5.0f) << "the fixture tells the two interpolations apart";
    const Bitmap image = Draw();
    const int column = static_cast<int>(std::lround(middle));
    EXPECT_EQ(At(image, column - 2, 48), glm::u8vec4(255, 0, 0, 255)) << "middle at " << middle << ", halfway at " << halfway;
    EXPECT_EQ(At(image, column + 2, 48), glm::u8vec4(0, 255, 0, 255)) << "middle at " << middle << ", halfway at " << halfway;
}

TEST_P(GlRendererTest, AFlatQuadInAPerspectiveViewDrawsTheSamePixelsWhicheverWayItsPassInterpolates) {
    // Programs are compiled when first drawn with: only the linear sprite program until a
    // tilted quad needs the perspective-correct one.
    using IsProgram = unsigned char (*)(unsigned int);
    const auto is_program = reinterpret_cast<IsProgram>(SDL_GL_GetProcAddress("glIsProgram"));
    ASSERT_NE(is_program, nullptr);
    auto programs = [is_program] {
        int count = 0;
        for (unsigned int name = 1; name < 256; ++name) count += is_program(name) ? 1 : 0;
        return count;
    };
    Bitmap gradient(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            std::uint8_t* p = gradient.Pixel(x, y);
            p[0] = static_cast<std::uint8_t>(x * 4);
            p[1] = static_cast<std::uint8_t>(y * 4);
            p[2] = static_cast<std::uint8_t>((x * y) % 256);
            p[3] = 255;
        }
    m_camera->SetOrthographic(false);
    // Over the lower half of the view, 6 units of depth behind the picture's plane of 0.
    auto& flat = AddSprite(std::make_shared<engine::Sprite>(engine::Texture::FromBitmap(std::move(gradient), "Gradient")), 0);
    flat.GetTransform().SetPosition({0, -2.5f, 6});
    flat.GetTransform().SetLocalScale({14, 10, 1});
    const Bitmap linear = Draw();
    EXPECT_EQ(programs(), 1);

    // A tilted quad in the upper half makes the pass perspective-correct.
    auto& tilted = AddSprite(Solid("Red", {255, 0, 0, 255}), 1, {0, 3.5f, 0});
    tilted.GetTransform().SetEulerAngles({0, 60, 0});
    const Bitmap perspective = Draw();
    EXPECT_EQ(programs(), 2);
    const glm::ivec2 centre = glm::round(WindowPoint(tilted.GetTransform().GetPosition()));
    EXPECT_EQ(At(perspective, centre.x, centre.y), glm::u8vec4(255, 0, 0, 255)) << "the tilted quad is drawn";
    int differing = 0;
    for (int y = 0; y < 46; ++y)
        for (int x = 0; x < 54; ++x) {
            const glm::ivec4 a(At(linear, x, y)), b(At(perspective, x, y));
            differing += glm::any(glm::greaterThan(glm::abs(a - b), glm::ivec4(1))) ? 1 : 0;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_NE(At(linear, 5, 10), At(linear, 45, 40)) << "the gradient covers the compared rows";
}

TEST_P(GlRendererTest, ShadersKeptFromAnEarlierRunDrawTheSamePictureAndDamagedOnesAreCompiledAfresh) {
    const auto folder = std::filesystem::temp_directory_path() / ("gl-programs-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    auto kept = [&] {
        std::vector<std::filesystem::path> files;
        if (std::filesystem::is_directory(folder))
            for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
        return files;
    };
    // A picture (the sprite shader) and a plain tint (the plain-colour one, built at its first draw).
    AddSprite(Solid("Red", {255, 0, 0, 128}, 200, 200), 0, {-1, 0, 0});
    auto plain = engine::Texture::FromBitmap(Bitmap(1, 1), "Plain");
    Bitmap white(1, 1);
    std::fill(white.rgba.begin(), white.rgba.end(), std::uint8_t{255});
    plain->SetPixels(white);
    AddSprite(std::make_shared<engine::Sprite>(plain), 1, {1, 0, 0}).SetColor({0, 1, 0, 0.5f});

    auto contents = [&] {
        std::vector<std::string> all;
        for (const auto& file : kept()) {
            std::ifstream in(file, std::ios::binary);
            all.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return all;
    };
    MakeRenderer(folder);
    const Bitmap compiled = Draw();
    ASSERT_EQ(kept().size(), 2u);
    const std::vector<std::string> stored = contents();

    MakeRenderer(folder);
    EXPECT_EQ(Draw().rgba, compiled.rgba) << "drawn with the kept programs";

    // Damaged files: each is compiled again, the picture is the same and the file is whole again.
    for (const auto& file : kept()) {
        std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
        bytes.seekp(40);
        bytes.put('\x5a');
    }
    MakeRenderer(folder);
    EXPECT_EQ(Draw().rgba, compiled.rgba);
    // The sprite shader is built before the log has this sink; the plain-colour one after.
    ASSERT_EQ(m_reports.size(), 1u);
    EXPECT_NE(m_reports[0].find("fails its checksum; compiling the shaders instead"), std::string::npos) << m_reports[0];
    EXPECT_EQ(contents(), stored) << "both files are whole again";
    MakeRenderer(folder);
    EXPECT_EQ(Draw().rgba, compiled.rgba);
    m_renderer.reset();
    std::filesystem::remove_all(folder);
}

TEST_P(GlRendererTest, AStoredProgramThatIsDamagedOrRefusedByTheDriverIsReportedAndNotUsed) {
    const auto folder = std::filesystem::temp_directory_path() / ("gl-refused-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    engine::Log log;
    std::vector<std::string> reports;
    log.SetSink([&](engine::Log::Level, std::string_view line) { reports.emplace_back(line); });
    const engine::GlProgramCache cache(folder, log);
    const auto file = cache.FileFor("vertex", "fragment");
    ASSERT_TRUE(file);
    EXPECT_EQ(cache.Load("vertex", "fragment"), 0u);
    EXPECT_TRUE(reports.empty()) << "nothing stored yet is no fault";

    std::filesystem::create_directories(folder);
    std::ofstream(*file, std::ios::binary) << "not a program";
    EXPECT_EQ(cache.Load("vertex", "fragment"), 0u);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find(file->string() + " is cut short"), std::string::npos) << reports[0];

    // A whole file whose bytes are no program of this driver's.
    ASSERT_TRUE(engine::ProgramBinaryFile::Write(*file, cache.Key("vertex", "fragment"), {1, {1, 2, 3, 4}}).Ok());
    EXPECT_EQ(cache.Load("vertex", "fragment"), 0u);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NE(reports[1].find("the driver refuses the stored program " + file->string()), std::string::npos) << reports[1];
    std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Windows, GlRendererTest, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
    return info.param ? std::string("WithDepthAndStencil") : std::string("WithoutDepthOrStencil");
});

}  // namespace
}  // namespace gl_renderer_test
