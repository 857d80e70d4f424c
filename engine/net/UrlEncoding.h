#pragma once

#include <string>
#include <string_view>

namespace engine::net {

/// Text placed into URLs.
class UrlEncoding {
public:
    UrlEncoding() = delete;

    /// `text` with every byte outside the unreserved set (letters, digits, '-',
    /// '.', '_', '~') written as %XX (upper-case hex), so a name can never add a
    /// path step, a query or a second URL to the one it is placed in.
    static std::string PercentEncode(std::string_view text);
};

}  // namespace engine::net
