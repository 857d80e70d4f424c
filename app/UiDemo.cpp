#include "app/UiDemo.h"

#include <array>
#include <cstdio>
#include <functional>
#include <typeinfo>

#include "app/OptionValues.h"
#include "src/ads/DPGameManager.h"
#include "src/ui/MB.h"
#include "src/ui/UIHandler.h"
#include "src/ui/UITextPopupMenu.h"
#include "src/ui/UIVaskMessageBox.h"
#include "src/ui/UIVaskRateMenu.h"
#include "src/ui/UIVaskRatePopup.h"

namespace vintrel {

namespace {

constexpr const char* OPTION = "--ui-demo";
constexpr int EXIT_FAILURE_RUNNING = 1;

constexpr std::array PAGES{
    UiDemo::Page{"MessageBox", "the message box with three answers"},
    UiDemo::Page{"RatePopup", "the rating prompt's first stage (do you like the game?)"},
    UiDemo::Page{"RatePopupRate", "the rating prompt's second stage (rate it on the store)"},
    UiDemo::Page{"RateMenu", "the rate menu"},
    UiDemo::Page{"TextPopup", "the text popup telling that no video is available"},
};

int Fail(const std::string& message, int status) {
    std::fprintf(stderr, "vintrel: %s: %s\n", OPTION, message.c_str());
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

void UiDemo::Declare(CLI::App& app) {
    OptionValues::Add(app, OPTION, "PAGE|list", "Open one page of the toolkit UI root over the in-game scene",
                      std::bind_front(&UiDemo::Read, this));
}

std::optional<std::string> UiDemo::Read(const std::string& value) {
    if (value.empty()) return "expected a page name or 'list'; the pages are " + PageNames();
    if (value == "list") {
        m_list = true;
        return std::nullopt;
    }
    if (!IsPage(value)) return "no page '" + value + "'; the pages are " + PageNames();
    m_page = value;
    return std::nullopt;
}

std::string UiDemo::PageList() {
    std::string list;
    for (const Page& page : PAGES) list += std::string(page.name) + "\n";
    return list;
}

std::optional<std::string> UiDemo::RefusesLevels(bool levels) const {
    if (!IsRequested() || !levels) return std::nullopt;
    return std::string(OPTION) + ": opens a page over one scene and does not go with --levels";
}

int UiDemo::Open() const {
    UIHandler* ui = UIHandler::I();
    if (!ui) return Fail("the scene brought no UI root (UIs/UIRoot): nothing to open", EXIT_FAILURE_RUNNING);
    if (m_page == "MessageBox") {
        UIVaskMessageBox* box = UIVaskMessageBox::instance.Get();
        if (!box) return Fail("the UI root has no message box", EXIT_FAILURE_RUNNING);
        box->ShowMessage("NO CONNECTION", "Check your connection\nand try again.", MB::OK, MB::RETRY, MB::QUIT, nullptr,
                         "ui-demo");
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
