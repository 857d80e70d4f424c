#pragma once

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

namespace Tamprig {

/// Base for components with a one-shot authoring set-up: the author sets m_validate and the
/// next validation runs the set-up once.
class ValidationHelper : public engine::Component {
public:
    bool m_validate = true;
    VINTREL_FIELDS(ValidationHelper, m_validate)

    /// The authoring validation step. True when the flag was set (and is now cleared);
    /// subclasses do their set-up when it returns true.
    virtual bool OnValidate();
};

}  // namespace Tamprig
