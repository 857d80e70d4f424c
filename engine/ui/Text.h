#pragma once

#include "engine/ui/TextElement.h"

namespace engine {

/// The basic UI text. Markup is read when m_supportRichText is set (the default).
class Text : public TextElement {
public:
    bool GetSupportRichText() const { return m_supportRichText; }
    void SetSupportRichText(bool v) {
        m_supportRichText = v;
        OnFieldsChanged();
    }

    bool m_supportRichText = true;
    VINTREL_FIELDS_EXTEND(Text, TextElement, m_supportRichText)

protected:
    bool ReadsMarkup() const override { return m_supportRichText; }
};

}  // namespace engine
