#pragma once

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

/// The toolkit's copy of Tamprig::ValidationHelper: a validate flag for one-shot authoring set-up.
class VaskValidation : public engine::Component {
public:
    bool m_validate = true;
    VINTREL_FIELDS(VaskValidation, m_validate)

    /// The authoring validation step. True when the flag was set (and is now cleared).
    virtual bool OnValidate();
};
