#include "src/game/QuitPrompt.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "src/app/theLocalizer.h"
#include "src/ui/UIVaskMessageBox.h"

VINTREL_COMPONENT(Tamprig::QuitPrompt)

namespace Tamprig {

namespace {

std::string Localised(const char* key) { return theLocalizer::I ? theLocalizer::I->GetText(key) : std::string(key); }

}  // namespace

bool QuitPrompt::Ask() {
    UIVaskMessageBox* box = UIVaskMessageBox::instance.Get();
    if (!box) return false;
    // No primary answer: a tap beside the card answers the primary one, and must not quit.
    box->ShowMessage(Localised(TITLE_KEY), Localised(MESSAGE_KEY), MB::INVALID, MB::CANCEL, MB::QUIT, this, RECEIVER_ID);
    GetWorld().TraceEvent("quit_prompt");
    return true;
}

void QuitPrompt::OnMessageReceiver(MB mbSent, const std::string& id) {
    if (id == RECEIVER_ID && mbSent == MB::QUIT) GetWorld().Quit();
}

}  // namespace Tamprig
