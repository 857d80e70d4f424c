#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace CLI {
class App;
}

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

    /// Declares "--ui-demo PAGE|list" on the run's parser; parsing fills this object, which must
    /// outlive the parse. A missing or unknown page name fails the parse with a message that
    /// names the pages.
    void Declare(CLI::App& app);
    /// A page to open was named (not `list`).
    bool IsRequested() const { return !m_page.empty(); }
    /// `list` was asked for: the run prints PageList() and ends.
    bool IsListRequested() const { return m_list; }
    const std::string& GetPage() const { return m_page; }
    /// The page names, one a line.
    static std::string PageList();
    /// Why the options cannot go with a page: played levels load their own scenes one after
    /// another, so there is no one scene to open it over.
    std::optional<std::string> RefusesLevels(bool levels) const;

    /// Opens the requested page of the loaded scene's UI root: 0, or 1 with a message when it can't.
    int Open() const;

private:
    std::optional<std::string> Read(const std::string& value);

    std::string m_page;
    bool m_list = false;
};

}  // namespace vintrel
