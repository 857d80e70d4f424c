#pragma once

#include <string>

namespace engine {

// What the game hands to the operating system's share sheet.
struct ShareRequest {
    std::string text;
    // The file shared (a picture); must exist.
    std::string filePath;
    std::string url;
    std::string subject;
    std::string mimeType;
    // Title of the app chooser; empty shares without one.
    std::string chooserTitle;

    bool operator==(const ShareRequest&) const = default;
};

}  // namespace engine
