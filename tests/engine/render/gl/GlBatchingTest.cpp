#include "engine/render/gl/DrawListBuilder.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/text/FontLibrary.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace gl_batching_test {
namespace {

using engine::DrawBatch;
using engine::DrawList;
using engine::SceneObject;
using engine::SpriteMaskInteraction;
using engine::SpriteRenderer;
using engine::StencilMode;
using ::testing::ElementsAre;

const char* ModeName(StencilMode mode) {
    switch (mode) {
        case StencilMode::Off: return "draw";
        case StencilMode::AddMask: return "add";
        case StencilMode::RemoveMask: return "remove";
        case StencilMode::VisibleInside: return "inside";
        case StencilMode::VisibleOutside: return "outside";
    }
    return "?";
}

// A world with a camera, textures "A", "B" and "Mask", and the test assets' layers
// (Background, Default, Piles, Foreground).
class GlBatchingTest : public testing::Test {
protected:
    GlBatchingTest() : m_fonts(m_log), m_builder(m_fonts) {
        for (const char* name : {"A", "B"}) m_sprites[name] = Sprite(name, 255);
        m_sprites["Mask"] = Sprite("Mask", 0);
        m_sprites["Edged"] = Sprite("Edged", 255, 80);
        SceneObject& eye = m_world->CreateObject("Eye");
        eye.GetTransform().SetPosition({0, 0, -10});
        eye.AddComponent<engine::Camera>();
    }

    // A 100×100 texture: rows below `edge` at `alpha`, the rest at half alpha.
    static engine::SpritePtr Sprite(const std::string& name, std::uint8_t alpha, int edge = 100) {
        engine::Bitmap image(100, 100);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) image.Pixel(x, y)[3] = y < edge ? alpha : 128;
        return std::make_shared<engine::Sprite>(engine::Texture::FromBitmap(std::move(image), name));
    }

    SpriteRenderer& AddSprite(const std::string& texture, int order,
                              SpriteMaskInteraction interaction = SpriteMaskInteraction::None) {
        auto& r = m_world->CreateObject(texture + std::to_string(order)).AddComponent<SpriteRenderer>();
        r.SetSprite(m_sprites.at(texture));
        r.SetSortingLayerName("Piles");
        r.SetSortingOrder(order);
        r.SetMaskInteraction(interaction);
        return r;
    }

    // The pile set-up: a mask acting on (order - 1, order + 1].
    engine::SpriteMask& AddMask(int order) {
        auto& m = m_world->CreateObject("Mask" + std::to_string(order)).AddComponent<engine::SpriteMask>();
        m.SetSprite(m_sprites.at("Mask"));
        m.SetBackSortingLayerName("Piles");
        m.SetBackSortingOrder(order - 1);
        m.SetFrontSortingLayerName("Piles");
        m.SetFrontSortingOrder(order + 1);
        return m;
    }

    /// Each draw call as "<texture> <stencil> x<quads>".
    std::vector<std::string> Batches() {
        m_world.Step();
        const auto& frame = static_cast<engine::NullRenderer&>(engine::Renderer::Of(*m_world)).LastFrame();
        // A small screen: the sprites stacked at one place stay too small for the overdraw cut
        // (which has tests of its own) to take the hidden ones out.
        m_builder.Build(frame, {54, 96}, m_list);
        std::vector<std::string> out;
        for (const DrawBatch& b : m_list.GetBatches()) {
            const std::string texture = b.state.texture ? b.state.texture->GetName() : "placeholder";
            const char* mode = b.state.opaque ? "opaque" : ModeName(b.state.stencil);
            out.push_back(texture + " " + mode + " x" + std::to_string(b.quadCount));
        }
        return out;
    }

    vintrel::test::TestWorld m_world;
    engine::Log m_log;
    engine::FontLibrary m_fonts;
    engine::DrawListBuilder m_builder;
    DrawList m_list;
    std::map<std::string, engine::SpritePtr> m_sprites;
};

TEST_F(GlBatchingTest, ConsecutiveSpritesOfOneTextureShareADrawCall) {
    AddSprite("A", 1);
    AddSprite("A", 2);
    AddSprite("B", 3);
    AddSprite("A", 4);
    EXPECT_THAT(Batches(), ElementsAre("A opaque x2", "B opaque x1", "A opaque x1"));
    ASSERT_EQ(m_list.GetPasses().size(), 1u);
    EXPECT_TRUE(m_list.GetPasses()[0].clearColor);
    EXPECT_TRUE(m_list.GetPasses()[0].clearStencil);
    EXPECT_EQ(m_list.GetVertices().size(), 16u);
}

TEST_F(GlBatchingTest, MasksEnterTheStencilOnlyForTheSpritesInTheirRange) {
    AddSprite("A", 0);
    AddMask(4);
    AddSprite("A", 3);  // below the pile at 4, out of its mask's range: still batches with the first
    AddSprite("B", 4, SpriteMaskInteraction::VisibleInsideMask);
    AddMask(8);
    AddSprite("B", 8, SpriteMaskInteraction::VisibleInsideMask);
    AddSprite("B", 9, SpriteMaskInteraction::VisibleInsideMask);    // the mask at 8 still holds 9
    AddSprite("B", 10, SpriteMaskInteraction::VisibleOutsideMask);  // no mask holds 10
    EXPECT_THAT(Batches(), ElementsAre("A opaque x2", "Mask add x1", "B inside x1", "Mask remove x1", "Mask add x1",
                                       "B inside x2", "Mask remove x1", "B outside x1"));
}

TEST_F(GlBatchingTest, OverlappingMasksAreCountedTogether) {
    AddMask(4);
    engine::SpriteMask& wide = AddMask(4);
    wide.SetFrontSortingOrder(20);
    AddSprite("B", 4, SpriteMaskInteraction::VisibleInsideMask);
    AddSprite("B", 12, SpriteMaskInteraction::VisibleInsideMask);
    // Both masks go in at once; only the narrow one leaves for the sprite at 12.
    EXPECT_THAT(Batches(), ElementsAre("Mask add x2", "B inside x1", "Mask remove x1", "B inside x1"));
    EXPECT_FLOAT_EQ(m_list.GetBatches()[0].state.alphaCutoff, wide.GetAlphaCutoff());
}

TEST_F(GlBatchingTest, FlippedSpritesMirrorTheirPictureInPlace) {
    SpriteRenderer& r = AddSprite("A", 0);
    r.SetFlipX(true);
    r.GetTransform().SetPosition({2, 1, 0});
    Batches();
    const auto& v = m_list.GetVertices();
    ASSERT_EQ(v.size(), 4u);
    // The 1×1 sprite keeps its place around (2, 1); its left corner shows the texture's right edge.
    EXPECT_FLOAT_EQ(v[0].position.x, 2.5f);
    EXPECT_FLOAT_EQ(v[0].uv.x, 0.0f);
    EXPECT_FLOAT_EQ(v[1].position.x, 1.5f);
    EXPECT_FLOAT_EQ(v[0].position.y, 0.5f);
    EXPECT_FLOAT_EQ(v[2].position.y, 1.5f);
}

TEST_F(GlBatchingTest, OpaqueRowsDrawApartWithoutBlendingAndWhatTheCameraCannotSeeIsLeftOut) {
    AddSprite("Edged", 0);
    AddSprite("Edged", 1).SetColor({1, 1, 1, 0.5f});  // a see-through tint blends everywhere
    AddSprite("A", 2).GetTransform().SetPosition({1000, 0, 0});
    AddSprite("B", 3).GetTransform().SetPosition({0, 0, -20});  // behind the camera
    AddSprite("B", 4).SetColor({1, 1, 1, 0});                   // fully see-through: drawn, though pointless
    // The first sprite's translucent rows and the tinted sprite share a call.
    EXPECT_THAT(Batches(), ElementsAre("Edged opaque x1", "Edged draw x2", "B draw x1"));
    // The opaque piece ends a filtering texel below the translucent rows (80 of 100).
    const auto& v = m_list.GetVertices();
    EXPECT_FLOAT_EQ(v[2].uv.y, 0.79f);
    EXPECT_FLOAT_EQ(v[4].uv.y, 0.79f);
    EXPECT_FLOAT_EQ(v[6].uv.y, 1.0f);
}

TEST_F(GlBatchingTest, ParticlesAreOneBatchOfQuadsWithTheDefaultDotWithoutASprite) {
    auto& system = m_world->CreateObject("Dust").AddComponent<engine::ParticleSystem>();
    system.GetTransform().SetPosition({1, 2, 0});
    system.Emit(5);
    ASSERT_EQ(Batches().size(), 1u);
    EXPECT_EQ(m_list.GetBatches()[0].state.texture, &m_builder.GetParticleTexture());
    ASSERT_GE(system.GetParticleCount(), 5u);
    EXPECT_EQ(m_list.GetBatches()[0].quadCount, system.GetParticleCount());
    // Every quad is centred on its particle (in the system's space) and as wide as its size.
    const auto particles = system.GetParticles();
    const glm::vec3 offset = system.IsWorldSpace() ? glm::vec3(0.0f) : glm::vec3(1, 2, 0);
    const auto& v = m_list.GetVertices();
    for (std::size_t i = 0; i < particles.size(); ++i) {
        const std::size_t q = i * 4;
        const glm::vec3 centre = (v[q].position + v[q + 2].position) * 0.5f;
        EXPECT_NEAR(glm::distance(centre, particles[i].position + offset), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::distance(v[q].position, v[q + 1].position), particles[i].size, 1e-4f);
    }
}

}  // namespace
}  // namespace gl_batching_test

namespace gl_batching_test {
namespace {

TEST_F(GlBatchingTest, AGradientTextureIsDrawnAsStripsOfVertexColoursWithoutSampling) {
    // Four opaque rows of red rising in equal steps: one straight run between the edge rows.
    engine::Bitmap image(2, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 2; ++x) {
            std::uint8_t* p = image.Pixel(x, y);
            p[0] = static_cast<std::uint8_t>(60 * y);
            p[3] = 255;
        }
    m_sprites["Sky"] = std::make_shared<engine::Sprite>(engine::Texture::FromBitmap(std::move(image), "Sky"));
    AddSprite("Sky", 1).SetColor({0.5f, 1, 1, 1});
    // The edge rows hold out to the quad's edges, as clamped sampling does.
    EXPECT_THAT(Batches(), ElementsAre("white opaque x3"));
    const auto& v = m_list.GetVertices();
    ASSERT_EQ(v.size(), 12u);
    const std::uint8_t expected_bottom[3] = {0, 0, 90}, expected_top[3] = {0, 90, 90};  // half of 0 and 180
    for (int strip = 0; strip < 3; ++strip) {
        EXPECT_EQ(v[strip * 4].color.x, expected_bottom[strip]) << "strip " << strip;
        EXPECT_EQ(v[strip * 4 + 3].color.x, expected_top[strip]) << "strip " << strip;
        EXPECT_EQ(v[strip * 4].color.w, 255);
    }
    EXPECT_LT(v[0].position.y, v[11].position.y) << "strips run up the quad";
}

TEST_F(GlBatchingTest, APieceOfASpriteIsItsOutlineFannedIntoQuadsShowingItsPartOfThePicture) {
    // A pentagon of the 1×1 unit picture: two quads, the second a triangle.
    const std::vector<glm::vec2> outline = {{0, 0}, {1, 0}, {1, 0.5f}, {0.5f, 1}, {0, 1}};
    for (const bool flip : {false, true}) {
        SCOPED_TRACE(flip ? "flipped" : "unflipped");
        auto piece = std::make_shared<engine::Sprite>(*m_sprites.at("A"));
        piece->SetOutline(outline);
        SpriteRenderer& r = AddSprite("A", 1);
        r.SetSprite(piece);
        r.SetFlipX(flip);
        EXPECT_THAT(Batches(), ElementsAre("A draw x2")) << "never drawn without blending";
        const auto& v = m_list.GetVertices();
        ASSERT_EQ(v.size(), 8u);
        const glm::vec2 expected[8] = {outline[0], outline[1], outline[2], outline[3],
                                       outline[0], outline[3], outline[4], outline[4]};
        for (int i = 0; i < 8; ++i) {
            // The pivot sits in the middle; flipping mirrors the picture, not the outline's uvs.
            const glm::vec2 at = glm::vec2(v[i].position) + 0.5f;
            EXPECT_EQ(v[i].uv, expected[i]) << "corner " << i;
            EXPECT_NEAR(at.x, flip ? 1 - expected[i].x : expected[i].x, 1e-6f) << "corner " << i;
            EXPECT_NEAR(at.y, expected[i].y, 1e-6f) << "corner " << i;
        }
        m_world->DestroyImmediate(r.GetObject());
    }
}

}  // namespace
}  // namespace gl_batching_test

namespace gl_batching_test {
namespace {

TEST_F(GlBatchingTest, AFrameNeedsTheStencilOnlyWhenAMaskActsOnASpriteThroughIt) {
    struct Case {
        const char* name;
        const char* maskPicture;  // nullptr: no mask
        SpriteMaskInteraction interaction;
        bool stencil;
    };
    const Case cases[] = {
        {"no mask", nullptr, SpriteMaskInteraction::None, false},
        {"a mask no sprite looks at", "Mask", SpriteMaskInteraction::None, false},
        {"a sprite inside a see-through mask", "Mask", SpriteMaskInteraction::VisibleInsideMask, true},
        {"a sprite outside a mask", "Mask", SpriteMaskInteraction::VisibleOutsideMask, true},
        {"a sprite cut to a plain rectangle", "A", SpriteMaskInteraction::VisibleInsideMask, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vintrel::test::TestWorld world;
        SceneObject& eye = world->CreateObject("Eye");
        eye.GetTransform().SetPosition({0, 0, -10});
        eye.AddComponent<engine::Camera>();
        auto& sprite = world->CreateObject("Sprite").AddComponent<SpriteRenderer>();
        sprite.SetSprite(m_sprites.at("B"));
        sprite.SetSortingLayerName("Piles");
        sprite.SetMaskInteraction(c.interaction);
        if (c.maskPicture) {
            auto& mask = world->CreateObject("Mask").AddComponent<engine::SpriteMask>();
            mask.SetSprite(m_sprites.at(c.maskPicture));
            mask.SetBackSortingLayerName("Piles");
            mask.SetBackSortingOrder(-1);
            mask.SetFrontSortingLayerName("Piles");
            mask.SetFrontSortingOrder(1);
        }
        world.Step();
        m_builder.Build(static_cast<engine::NullRenderer&>(engine::Renderer::Of(*world)).LastFrame(), {540, 960}, m_list);
        EXPECT_EQ(m_list.UsesStencil(), c.stencil);
    }
}

}  // namespace
}  // namespace gl_batching_test

namespace gl_batching_test {
namespace {

TEST_F(GlBatchingTest, APassIsAffineWhileEveryQuadItDrawsLiesParallelToTheScreen) {
    struct Case {
        const char* name;
        bool orthographic;
        glm::vec3 cameraAngles;  // degrees
        glm::vec3 spriteAngles;  // degrees, of the second sprite
        bool overlay;            // an orthographic camera drawn over the first
        std::vector<bool> affine;
    };
    const Case cases[] = {
        {"orthographic, a sprite rotated about x", true, {0, 0, 0}, {40, 0, 0}, false, {true}},
        {"perspective, flat sprites at different depths, one turned in its plane", false, {0, 0, 0}, {0, 0, 30}, false, {true}},
        {"perspective rotated about y", false, {0, 10, 0}, {0, 0, 0}, false, {false}},
        {"perspective, a sprite rotated about x", false, {0, 0, 0}, {30, 0, 0}, false, {false}},
        {"an orthographic pass after a tilted one", false, {0, 10, 0}, {0, 0, 0}, true, {false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vintrel::test::TestWorld world;
        SceneObject& eye = world->CreateObject("Eye");
        eye.GetTransform().SetPosition({0, 0, -10});
        eye.GetTransform().SetEulerAngles(c.cameraAngles);
        eye.AddComponent<engine::Camera>().SetOrthographic(c.orthographic);
        if (c.overlay) {
            SceneObject& top = world->CreateObject("Overlay");
            top.GetTransform().SetPosition({0, 0, -10});
            auto& camera = top.AddComponent<engine::Camera>();
            camera.SetOrthographic(true);
            camera.SetDepth(1);
            camera.SetMain(false);
        }
        for (int i = 0; i < 2; ++i) {
            auto& sprite = world->CreateObject("Sprite" + std::to_string(i)).AddComponent<SpriteRenderer>();
            sprite.SetSprite(m_sprites.at(i == 0 ? "A" : "B"));
            sprite.SetSortingOrder(i);
            sprite.GetTransform().SetPosition({i * 1.5f, 0.5f, i * 4.0f});
            if (i == 1) sprite.GetTransform().SetEulerAngles(c.spriteAngles);
        }
        world.Step();
        m_builder.Build(static_cast<engine::NullRenderer&>(engine::Renderer::Of(*world)).LastFrame(), {540, 960}, m_list);
        std::vector<bool> affine;
        for (const engine::DrawPass& pass : m_list.GetPasses()) affine.push_back(pass.affine);
        EXPECT_EQ(affine, c.affine);
        EXPECT_EQ(m_list.GetQuadCount(), c.overlay ? 4u : 2u) << "every sprite is in view";
    }
}

}  // namespace
}  // namespace gl_batching_test
