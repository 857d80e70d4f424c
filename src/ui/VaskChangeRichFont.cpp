#include "src/ui/VaskChangeRichFont.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/RichText.h"

VINTREL_COMPONENT(VaskChangeRichFont)

void VaskChangeRichFont::ChangeFont() {
    for (engine::RichText* text : GetWorld().FindObjectsOfType<engine::RichText>(true)) text->SetFont(m_newAsset);
}
