#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vintrel {

/// `--ui-demo PAGE|list`: opens one page of the toolkit's UI root over the in-game scene, to look
/// at it or take a screenshot of it; `list` prints the page names, one a line.
///
/// Each page opens the way the game would open it: the message box with a sample question, the
/// rating prompt by asking for it until its counting rules let a stage open (so it needs a data
/// folder where it was never answered), the rate menu through the page stack, the text popup
/// with the advert flow's "ADS NOT AVAILABLE!".
class UiDemo {
public:
    struct Page {
        std::string_view name;
        std::string_view what;
    };
    static std::span<const Page> Pages();

    /// Takes "--ui-demo X" (or "--ui-demo=X") out of `args`. Returns the exit status when the run
    /// ends here: 0 after `list`, 2 for a missing or unknown page name (the message names them).
    std::optional<int> TakeOption(std::vector<std::string>& args);
    bool IsRequested() const { return !m_page.empty(); }
    const std::string& GetPage() const { return m_page; }

    /// Opens the requested page of the loaded scene's UI root: 0, or 1 with a message when it can't.
    int Open() const;

private:
    std::string m_page;
};

}  // namespace vintrel
