#pragma once

#include "src/app/Singleton.h"

namespace IAPAssets {

/// The purchase side's process-wide object. No store is connected; it does nothing.
class IAPManager : public Vask::Singleton<IAPManager> {};

}  // namespace IAPAssets
