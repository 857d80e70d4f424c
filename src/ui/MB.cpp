#include "src/ui/MB.h"

#include <array>

std::span<const std::pair<MB, std::string_view>> engine::EnumNames<MB>::Get() {
    static constexpr std::array<std::pair<MB, std::string_view>, 12> NAMES{{
        {MB::INVALID, "INVALID"},
        {MB::YES, "YES"},
        {MB::NO, "NO"},
        {MB::OK, "OK"},
        {MB::CANCEL, "CANCEL"},
        {MB::QUIT, "QUIT"},
        {MB::CONTINUE, "CONTINUE"},
        {MB::RETRY, "RETRY"},
        {MB::LATER, "LATER"},
        {MB::RATE, "RATE"},
        {MB::WATCH, "WATCH"},
        {MB::COUNT, "COUNT"},
    }};
    return NAMES;
}
