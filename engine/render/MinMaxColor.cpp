#include "engine/render/MinMaxColor.h"

namespace engine {

void FieldCodec<MinMaxColor>::Read(const nlohmann::json& j, MinMaxColor& out, FieldReadContext& ctx) {
    if (!j.is_object()) {
        glm::vec4 color;
        ReadValue(j, color, ctx);
        out = MinMaxColor(color);
        return;
    }
    if (!j.contains("min") || !j.contains("max") || j.size() != 2)
        ctx.Fail("expected a colour or {\"min\": colour, \"max\": colour}, got " + detail::DescribeJson(j));
    MinMaxColor range;
    {
        FieldScope scope(ctx, ".min");
        ReadValue(j["min"], range.min, ctx);
    }
    {
        FieldScope scope(ctx, ".max");
        ReadValue(j["max"], range.max, ctx);
    }
    out = range;
}

}  // namespace engine
