#include "src/presentation/VaskValidation.h"

#include "engine/assets/ComponentRegistry.h"

bool VaskValidation::OnValidate() {
    if (!m_validate) return false;
    m_validate = false;
    return true;
}

VINTREL_COMPONENT(VaskValidation)
