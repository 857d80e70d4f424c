#include "app/UiDemo.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <typeinfo>

#include "app/TakenOptions.h"
#include "src/ads/DPGameManager.h"
#include "src/ui/MB.h"
#include "src/ui/UIHandler.h"
#include "src/ui/UITextPopupMenu.h"
#include "src/ui/UIVaskMessageBox.h"
#include "src/ui/UIVaskRateMenu.h"
#include "src/ui/UIVaskRatePopup.h"

namespace vintrel {

namespace {

constexpr std::string_view OPTION = "--ui-demo";
constexpr int EXIT_USAGE = 2;
constexpr int EXIT_FAILURE_RUNNING = 1;

constexpr std::array PAGES{
    UiDemo::Page{"MessageBox", "the message box with three answers"},
    UiDemo::Page{"RatePopup", "the rating prompt's first stage (do you like the game?)"},
    UiDemo::Page{"RatePopupRate", "the rating prompt's second stage (rate it on the store)"},
    UiDemo::Page{"RateMenu", "the rate menu"},
    UiDemo::Page{"TextPopup", "the text popup telling that no video is available"},
};

int Fail(const std::string& message, int status) {
    std::fprintf(stderr, "vintrel: %s: %s\n", OPTION.data(), message.c_str());
    return status;
}

std::string PageNames() {
    std::string names;
    for (const UiDemo::Page& page : PAGES) names += (names.empty() ? "" : ", ") + std::string(page.name);
    return names;
}

bool IsPage(std::string_view name) {
    for (const UiDemo::Page& page : PAGES)
        if (page.name == name) return true;
    return false;
}

// Asks for the rating prompt until the stage opens; each stage takes its own run of requests.
bool RequestRatePopupStage(bool rating_stage) {
    UIVaskRatePopup* popup = UIVaskRatePopup::_i.Get();
    const int requests = UIVaskRatePopup::REQUESTS_PER_STAGE * (rating_stage ? 2 : 1);
    for (int i = 0; i < requests && popup; ++i) {
        UIVaskRatePopup::ShowRatePopup();
        if (popup->IsEnabled() && popup->m_rateShown == rating_stage) return true;
    }
    return false;
}

}  // namespace

std::span<const UiDemo::Page> UiDemo::Pages() { return PAGES; }

std::optional<int> UiDemo::TakeOption(std::vector<std::string>& args) {
    const auto taken = TakenOptions::Take(args, {OPTION});
    if (taken.empty()) return std::nullopt;
    const std::optional<std::string>& value = taken.back().value;
    if (!value) return Fail("expected a page name or 'list'; the pages are " + PageNames(), EXIT_USAGE);
    if (*value == "list") {
        for (const Page& page : PAGES) std::printf("%s\n", std::string(page.name).c_str());
        return 0;
    }
    if (!IsPage(*value)) return Fail("no page '" + *value + "'; the pages are " + PageNames(), EXIT_USAGE);
    // Played levels load their own scenes one after another; there is no one scene to open the page over.
    const auto isLevels = [](const std::string& a) { return a == "--levels" || a.starts_with("--levels="); };
    if (std::any_of(args.begin(), args.end(), isLevels))
        return Fail("opens a page over one scene and does not go with --levels", EXIT_USAGE);
    m_page = *value;
    return std::nullopt;
}

int UiDemo::Open() const {
    UIHandler* ui = UIHandler::I();
    if (!ui) return Fail("the scene brought no UI root (UIs/UIRoot): nothing to open", EXIT_FAILURE_RUNNING);
    if (m_page == "MessageBox") {
        UIVaskMessageBox* box = UIVaskMessageBox::instance.Get();
        if (!box) return Fail("the UI root has no message box", EXIT_FAILURE_RUNNING);
        box->ShowMessage("NO CONNECTION", "Check your connection\nand try again.", MB::OK, MB::RETRY, MB::QUIT,
                         nullptr, "ui-demo");
    } else if (m_page == "RatePopup" || m_page == "RatePopupRate") {
        if (!UIVaskRatePopup::_i) return Fail("the UI root has no rating prompt", EXIT_FAILURE_RUNNING);
        if (!RequestRatePopupStage(m_page == "RatePopupRate"))
            return Fail("this stage of the rating prompt was already shown in this data folder; run with a fresh --data-dir",
                        EXIT_FAILURE_RUNNING);
    } else if (m_page == "RateMenu") {
        if (!ui->GetMenu(typeid(UIVaskRateMenu))) return Fail("the UI root has no rate menu", EXIT_FAILURE_RUNNING);
        ui->GotoMenu(typeid(UIVaskRateMenu), false, false);
    } else if (m_page == "TextPopup") {
        UITextPopupMenu* popup = UITextPopupMenu::instance.Get();
        if (!popup) return Fail("the UI root has no text popup", EXIT_FAILURE_RUNNING);
        popup->ShowText(DPGameManager::NO_VIDEO_TEXT, DPGameManager::NO_VIDEO_BUTTON, nullptr);
    }
    return 0;
}

}  // namespace vintrel
