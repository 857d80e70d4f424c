#include "src/ui/VaskChangeFont.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"

VINTREL_COMPONENT(VaskChangeFont)

void VaskChangeFont::ChangeFont() {
    for (engine::Text* text : GetWorld().FindObjectsOfType<engine::Text>(true)) text->SetFont(m_newFont);
}
