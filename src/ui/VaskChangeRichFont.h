#pragma once

#include <string>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

/// Switches every rich-text element of the loaded scenes to one font; exposed for buttons.
class VaskChangeRichFont : public engine::Component {
public:
    /// A font name the text backend resolves; empty for the default face.
    std::string m_newAsset;
    VINTREL_FIELDS(VaskChangeRichFont, m_newAsset)

    /// Inactive elements included.
    void ChangeFont();
};
