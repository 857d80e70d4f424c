#include "engine/render/MinMaxFloat.h"

#include <string>

namespace engine {

void FieldCodec<MinMaxFloat>::Read(const nlohmann::json& j, MinMaxFloat& out, FieldReadContext& ctx) {
    if (j.is_number()) {
        float value = 0;
        ReadValue(j, value, ctx);
        out = MinMaxFloat(value);
        return;
    }
    if (!j.is_object() || !j.contains("min") || !j.contains("max") || j.size() != 2)
        ctx.Fail("expected a number or {\"min\": ..., \"max\": ...}, got " + detail::DescribeJson(j));
    MinMaxFloat range;
    {
        FieldScope scope(ctx, ".min");
        ReadValue(j["min"], range.min, ctx);
    }
    {
        FieldScope scope(ctx, ".max");
        ReadValue(j["max"], range.max, ctx);
    }
    if (range.min > range.max) ctx.Fail("min " + std::to_string(range.min) + " is above max " + std::to_string(range.max));
    out = range;
}

}  // namespace engine
