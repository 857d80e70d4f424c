#include "src/persistence/UserStorageLoader.h"

#include "engine/assets/ComponentRegistry.h"
#include "src/persistence/UserStorage.h"

VINTREL_COMPONENT(Vask::UserStorageLoader)

namespace Vask {

void UserStorageLoader::OnCreate() { UserStorage::Initialize(); }

}  // namespace Vask
