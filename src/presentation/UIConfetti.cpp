#include "src/presentation/UIConfetti.h"

#include <algorithm>
#include <array>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Tamprig {

namespace {

constexpr std::array<glm::vec4, 5> COLORS{glm::vec4{1.0f, 0.30f, 0.43f, 1.0f}, glm::vec4{0.30f, 0.82f, 1.0f, 1.0f},
                                          glm::vec4{1.0f, 0.88f, 0.30f, 1.0f}, glm::vec4{0.49f, 1.0f, 0.42f, 1.0f},
                                          glm::vec4{0.75f, 0.45f, 1.0f, 1.0f}};
constexpr glm::vec2 PIECE_SIZE{28.0f, 16.0f};

}  // namespace

void UIConfetti::MakePieces() {
    const auto sprite = engine::Resources::Of(GetWorld()).LoadSprite(m_sprite).ValueOr(nullptr);  // a missing one is reported
    const int count = std::max(m_count, 0);
    for (int i = 0; i < count; ++i) {
        engine::SceneObject& object = GetWorld().CreateObject("Piece" + std::to_string(i), &GetObject());
        object.AddComponent<engine::RectTransform>().SetSizeDelta(PIECE_SIZE);
        auto& image = object.AddComponent<engine::Image>();
        image.SetSprite(sprite);
        image.SetRaycastTarget(false);
        image.SetColor(COLORS[static_cast<std::size_t>(i) % COLORS.size()]);
        object.SetActive(false);
        m_pieces.push_back({&image});
    }
}

void UIConfetti::Launch(Piece& piece, bool fromLeft) {
    auto* rect = dynamic_cast<engine::RectTransform*>(&GetTransform());
    const glm::vec2 size = rect ? rect->GetSize() : glm::vec2(1080.0f, 1920.0f);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float side = fromLeft ? -1.0f : 1.0f;
    piece.position = {side * size.x * 0.5f, -size.y * 0.5f};
    // Up and in, steep enough to reach the upper half of the screen.
    piece.velocity = {-side * (300.0f + 700.0f * unit(m_random)), 2400.0f + 1000.0f * unit(m_random)};
    piece.spin = (unit(m_random) - 0.5f) * 1400.0f;
    engine::SceneObject& object = piece.image->GetObject();
    object.SetActive(true);
    object.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 360.0f * unit(m_random)});
}

void UIConfetti::Play() {
    if (m_pieces.empty()) MakePieces();
    for (std::size_t i = 0; i < m_pieces.size(); ++i) Launch(m_pieces[i], i % 2 == 0);
    m_age = 0;
}

void UIConfetti::OnUpdate() {
    if (m_age < 0) return;
    const float dt = static_cast<float>(GetWorld().GetTime().UnscaledDeltaTime());
    m_age += dt;
    const bool done = m_age >= m_lifetime;
    const float fade = std::clamp((m_lifetime - m_age) / (m_lifetime / 3.0f), 0.0f, 1.0f);
    for (Piece& piece : m_pieces) {
        engine::SceneObject& object = piece.image->GetObject();
        if (done) {
            object.SetActive(false);
            continue;
        }
        piece.velocity.y -= GRAVITY * dt;
        piece.velocity *= 1.0f - std::min(0.6f * dt, 1.0f);  // air drag
        piece.position += piece.velocity * dt;
        if (auto* rect = dynamic_cast<engine::RectTransform*>(&object.GetTransform())) rect->SetAnchoredPosition(piece.position);
        object.GetTransform().Rotate({0.0f, 0.0f, piece.spin * dt});
        glm::vec4 color = piece.image->GetColor();
        color.w = fade;
        piece.image->SetColor(color);
    }
    if (done) m_age = -1;
}

}  // namespace Tamprig

VINTREL_COMPONENT(Tamprig::UIConfetti)
