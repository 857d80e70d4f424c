#include "src/crosspromo/CrossPromotionLoader.h"

#include "engine/assets/ComponentRegistry.h"
#include "src/crosspromo/VaskCrossPromotionHandler.h"

namespace Vask {

void CrossPromotionLoader::OnCreate() {
    if (VaskCrossPromotionHandler* handler = VaskCrossPromotionHandler::Instance()) handler->Download();
}

}  // namespace Vask

VINTREL_COMPONENT(Vask::CrossPromotionLoader)
