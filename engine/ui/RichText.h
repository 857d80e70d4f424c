#pragma once

#include "engine/ui/TextElement.h"

namespace engine {

/// The rich-text element: markup is always read; sizes, colours and bold spans mix freely
/// ("<size=20>Level\n</size>12").
class RichText : public TextElement {
protected:
    bool ReadsMarkup() const override { return true; }
};

}  // namespace engine
