#pragma once

#include <string>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

/// Switches every basic UI text of the loaded scenes to one font; exposed for buttons.
class VaskChangeFont : public engine::Component {
public:
    /// A font name the text backend resolves; empty for the default face.
    std::string m_newFont;
    VINTREL_FIELDS(VaskChangeFont, m_newFont)

    /// Inactive texts included.
    void ChangeFont();
};
