#pragma once

#include "engine/assets/Fields.h"

/// The settings a category pool gives each pool it creates (see VaskObjectPool for each).
struct ObjectPoolSettings {
    int m_count = 0;
    int m_step = 5;
    bool m_autoReturn = true;
    bool m_visual = false;
    VINTREL_FIELDS(ObjectPoolSettings, m_count, m_step, m_autoReturn, m_visual)
};
