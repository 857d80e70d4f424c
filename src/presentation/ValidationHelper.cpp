#include "src/presentation/ValidationHelper.h"

#include "engine/assets/ComponentRegistry.h"

namespace Tamprig {

bool ValidationHelper::OnValidate() {
    if (!m_validate) return false;
    m_validate = false;
    return true;
}

}  // namespace Tamprig

VINTREL_COMPONENT(Tamprig::ValidationHelper)
