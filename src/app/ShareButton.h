#pragma once

#include <string>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

/// A click on the Button beside it shares a capture of the whole screen (the finished level
/// under the win screen) with a text and the game's store page, through VaskNativeShare.
class ShareButton : public engine::Component {
public:
    std::string m_text;
    std::string m_subject;
    std::string m_url;
    VINTREL_FIELDS(ShareButton, m_text, m_subject, m_url)

    ShareButton();

    void Share();

protected:
    void OnStart() override;
};
