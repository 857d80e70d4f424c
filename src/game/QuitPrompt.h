#pragma once

#include <string>

#include "src/ui/UIPage.h"

namespace Tamprig {

/// The home screen's quit question, asked through the toolkit's message box: "Quit" quits the
/// game, "Cancel" closes the box. It is a page only because the box answers pages; it has no
/// parts of its own and never shows.
class QuitPrompt : public UIPage {
public:
    /// The receiver id the box passes back with the answer.
    static constexpr const char* RECEIVER_ID = "quit";
    /// Text table keys of the box's title and message.
    static constexpr const char* TITLE_KEY = "UI_QUIT_TITLE";
    static constexpr const char* MESSAGE_KEY = "UI_QUIT_MESSAGE";

    /// Opens the message box with the question (traced `quit_prompt`); false when there is no box.
    bool Ask();
    void OnMessageReceiver(MB mbSent, const std::string& id) override;
};

}  // namespace Tamprig
