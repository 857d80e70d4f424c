# Writes tests/src/motion/EasingReference.h: reference values of every easing curve and stat
# curve at fixed points, computed here in double precision straight from the written formulas
# (with the 32-bit constants they name), so the C++ code is checked against something it did
# not produce. Run from anywhere: python3 tools/motion/easing_reference.py
import math
import os

PI = 3.1415927
TWO_PI = 6.2831855

def quad_in(k): return k * k
def quad_out(k): return k * (2 - k)
def quad_inout(k):
    j = 2 * k
    return 0.5 * j * j if j < 1 else -0.5 * ((j - 1) * (j - 3) - 1)
def cubic_in(k): return k ** 3
def cubic_out(k): return (k - 1) ** 3 + 1
def cubic_inout(k):
    j = 2 * k
    return 0.5 * j ** 3 if j < 1 else 0.5 * ((j - 2) ** 3 + 2)
def quart_in(k): return k ** 4
def quart_out(k): return 1 - (k - 1) ** 4
def quart_inout(k):
    j = 2 * k
    return 0.5 * j ** 4 if j < 1 else -0.5 * ((j - 2) ** 4 - 2)
def quint_in(k): return k ** 5
def quint_out(k): return (k - 1) ** 5 + 1
def quint_inout(k):
    j = 2 * k
    return 0.5 * j ** 5 if j < 1 else 0.5 * ((j - 2) ** 5 + 2)
def sine_in(k): return 1 - math.cos(k * PI / 2)
def sine_out(k): return math.sin(k * PI / 2)
def sine_inout(k): return 0.5 * (1 - math.cos(k * PI))
def expo_in(k): return 0.0 if k == 0 else 2 ** (10 * (k - 1))
def expo_out(k): return 1.0 if k == 1 else 1 - 2 ** (-10 * k)
def expo_inout(k):
    if k == 0: return 0.0
    if k == 1: return 1.0
    j = 2 * k
    return 0.5 * 2 ** (10 * (j - 1)) if j < 1 else 0.5 * (2 - 2 ** (-10 * (j - 1)))
def circ_in(k): return 1 - math.sqrt(1 - k * k)
def circ_out(k): return math.sqrt(1 - (k - 1) ** 2)
def circ_inout(k):
    j = 2 * k
    return -0.5 * (math.sqrt(1 - j * j) - 1) if j < 1 else 0.5 * (math.sqrt(1 - (j - 2) ** 2) + 1)
def elastic_in(k):
    if k == 0: return 0.0
    if k == 1: return 1.0
    return -2 ** (10 * (k - 1)) * math.sin((k - 1.1) * TWO_PI / 0.4)
def elastic_out(k):
    if k == 0: return 0.0
    if k == 1: return 1.0
    return 2 ** (-10 * k) * math.sin((k - 0.1) * TWO_PI / 0.4) + 1
def elastic_inout(k):
    if k == 0: return 0.0
    if k == 1: return 1.0
    j = 2 * k
    if j < 1: return -0.5 * 2 ** (10 * (j - 1)) * math.sin((j - 1.1) * TWO_PI / 0.4)
    return 0.5 * 2 ** (-10 * (j - 1)) * math.sin((j - 1.1) * TWO_PI / 0.4) + 1
S, S2 = 1.70158, 2.5949095
def back_in(k): return k * k * ((S + 1) * k - S)
def back_out(k): return (k - 1) ** 2 * ((S + 1) * (k - 1) + S) + 1
def back_inout(k):
    j = 2 * k
    return 0.5 * j * j * ((S2 + 1) * j - S2) if j < 1 else 0.5 * ((j - 2) ** 2 * ((S2 + 1) * (j - 2) + S2) + 2)
def bounce_out(k):
    if k < 1 / 2.75: return 7.5625 * k * k
    if k < 2 / 2.75: return 7.5625 * (k - 1.5 / 2.75) ** 2 + 0.75
    if k < 2.5 / 2.75: return 7.5625 * (k - 2.25 / 2.75) ** 2 + 0.9375
    return 7.5625 * (k - 2.625 / 2.75) ** 2 + 0.984375
def bounce_in(k): return 1 - bounce_out(1 - k)
def bounce_inout(k): return 0.5 * (1 - bounce_out(1 - 2 * k)) if k < 0.5 else 0.5 * bounce_out(2 * k - 1) + 0.5

CURVES = [
    ("Quadratic", quad_in, quad_out, quad_inout), ("Cubic", cubic_in, cubic_out, cubic_inout),
    ("Quartic", quart_in, quart_out, quart_inout), ("Quintic", quint_in, quint_out, quint_inout),
    ("Sinusoidal", sine_in, sine_out, sine_inout), ("Exponential", expo_in, expo_out, expo_inout),
    ("Circular", circ_in, circ_out, circ_inout), ("Elastic", elastic_in, elastic_out, elastic_inout),
    ("Back", back_in, back_out, back_inout), ("Bounce", bounce_in, bounce_out, bounce_inout),
]
# Every Bounce arc and both halves of every InOut are hit.
POINTS = [0.0, 0.05, 0.1, 0.2, 0.3, 0.4, 0.45, 0.5, 0.55, 0.6, 0.7, 0.8, 0.85, 0.9, 0.95, 1.0]

# Penner's four-argument equations as published (t, b, c, d).
def p_linear(t, b, c, d): return c * t / d + b
def p_quad_in(t, b, c, d): t /= d; return c * t * t + b
def p_quad_out(t, b, c, d): t /= d; return -c * t * (t - 2) + b
def p_quad_inout(t, b, c, d):
    t /= d / 2
    if t < 1: return c / 2 * t * t + b
    t -= 1; return -c / 2 * (t * (t - 2) - 1) + b
def p_pow_in(n):
    return lambda t, b, c, d: c * (t / d) ** n + b
def p_pow_out(n):
    sign = 1 if n % 2 else -1
    return lambda t, b, c, d: sign * c * ((t / d - 1) ** n + sign) + b
def p_pow_inout(n):
    sign = 1 if n % 2 else -1
    def f(t, b, c, d):
        t /= d / 2
        if t < 1: return c / 2 * t ** n + b
        return sign * c / 2 * ((t - 2) ** n + 2 * sign) + b
    return f
def p_sine_in(t, b, c, d): return -c * math.cos(t / d * (PI / 2)) + c + b
def p_sine_out(t, b, c, d): return c * math.sin(t / d * (PI / 2)) + b
def p_sine_inout(t, b, c, d): return -c / 2 * (math.cos(PI * t / d) - 1) + b
def p_expo_in(t, b, c, d): return b if t == 0 else c * 2 ** (10 * (t / d - 1)) + b
def p_expo_out(t, b, c, d): return b + c if t == d else c * (-2 ** (-10 * t / d) + 1) + b
def p_expo_inout(t, b, c, d):
    if t == 0: return b
    if t == d: return b + c
    t /= d / 2
    if t < 1: return c / 2 * 2 ** (10 * (t - 1)) + b
    return c / 2 * (-2 ** (-10 * (t - 1)) + 2) + b
def p_circ_in(t, b, c, d): t /= d; return -c * (math.sqrt(1 - t * t) - 1) + b
def p_circ_out(t, b, c, d): t = t / d - 1; return c * math.sqrt(1 - t * t) + b
def p_circ_inout(t, b, c, d):
    t /= d / 2
    if t < 1: return -c / 2 * (math.sqrt(1 - t * t) - 1) + b
    t -= 2; return c / 2 * (math.sqrt(1 - t * t) + 1) + b
def p_elastic_in(t, b, c, d):
    if t == 0: return b
    t /= d
    if t == 1: return b + c
    p = d * 0.3; s = p / 4; t -= 1
    return -(c * 2 ** (10 * t) * math.sin((t * d - s) * (2 * PI) / p)) + b
def p_elastic_out(t, b, c, d):
    if t == 0: return b
    t /= d
    if t == 1: return b + c
    p = d * 0.3; s = p / 4
    return c * 2 ** (-10 * t) * math.sin((t * d - s) * (2 * PI) / p) + c + b
def p_elastic_inout(t, b, c, d):
    if t == 0: return b
    t /= d / 2
    if t == 2: return b + c
    p = d * (0.3 * 1.5); s = p / 4
    if t < 1:
        t -= 1; return -0.5 * (c * 2 ** (10 * t) * math.sin((t * d - s) * (2 * PI) / p)) + b
    t -= 1; return c * 2 ** (-10 * t) * math.sin((t * d - s) * (2 * PI) / p) * 0.5 + c + b
def p_back_in(t, b, c, d): s = 1.70158; t /= d; return c * t * t * ((s + 1) * t - s) + b
def p_back_out(t, b, c, d): s = 1.70158; t = t / d - 1; return c * (t * t * ((s + 1) * t + s) + 1) + b
def p_back_inout(t, b, c, d):
    s = 1.70158 * 1.525; t /= d / 2
    if t < 1: return c / 2 * (t * t * ((s + 1) * t - s)) + b
    t -= 2; return c / 2 * (t * t * ((s + 1) * t + s) + 2) + b
def p_bounce_out(t, b, c, d): return c * bounce_out(t / d) + b
def p_bounce_in(t, b, c, d): return c - p_bounce_out(d - t, 0, c, d) + b
def p_bounce_inout(t, b, c, d):
    if t < d / 2: return p_bounce_in(t * 2, 0, c, d) * 0.5 + b
    return p_bounce_out(t * 2 - d, 0, c, d) * 0.5 + c * 0.5 + b

PENNER = [
    ("Linear", p_linear, p_linear, p_linear), ("Quad", p_quad_in, p_quad_out, p_quad_inout),
    ("Cubic", p_pow_in(3), p_pow_out(3), p_pow_inout(3)), ("Quart", p_pow_in(4), p_pow_out(4), p_pow_inout(4)),
    ("Quint", p_pow_in(5), p_pow_out(5), p_pow_inout(5)), ("Sine", p_sine_in, p_sine_out, p_sine_inout),
    ("Expo", p_expo_in, p_expo_out, p_expo_inout), ("Circ", p_circ_in, p_circ_out, p_circ_inout),
    ("Elastic", p_elastic_in, p_elastic_out, p_elastic_inout), ("Back", p_back_in, p_back_out, p_back_inout),
    ("Bounce", p_bounce_in, p_bounce_out, p_bounce_inout),
]
PENNER_B, PENNER_C, PENNER_D = 2.0, 3.0, 1.5

# Stat weight curves g(x); x outside [0, 1] shows which ones clamp.
def g_linear(x): return x
def g_smooth(x): c = min(max(x, 0.0), 1.0); return 3 * c * c - 2 * c ** 3
def g_inv_cos(x): return 1 - math.cos(x * PI / 2)
def g_sin(x): return math.sin(x * PI / 2)
STAT_CURVES = [("FUNC_LINEAR", g_linear), ("FUNC_SMOOTH", g_smooth), ("FUNC_INV_COS", g_inv_cos), ("FUNC_SIN", g_sin)]
STAT_POINTS = [-0.5, 0.0, 0.1, 0.25, 0.5, 0.75, 0.9, 1.0, 1.5]

def num(v): return repr(float(v))

def row(values): return "{" + ", ".join(num(v) for v in values) + "}"

def main():
    out = ["#pragma once", "",
           "// Generated by tools/motion/easing_reference.py from the written formulas; do not edit.", "",
           "#include <array>", "", "namespace vintrel::test::easing_reference {", "",
           "struct CurveRow {", "    const char* name;", f"    std::array<double, {len(POINTS)}> in, out, in_out;", "};", "",
           f"inline constexpr std::array<double, {len(POINTS)}> POINTS = {row(POINTS)};", "",
           "// MovHelper::Easing, in EasingType order from Quadratic.",
           f"inline constexpr CurveRow CURVES[] = {{"]
    for name, fi, fo, fio in CURVES:
        out.append(f'    {{"{name}", {row(map(fi, POINTS))},\n     {row(map(fo, POINTS))},\n     {row(map(fio, POINTS))}}},')
    out += ["};", "",
            f"// Penner's four-argument family at t = POINTS × d with b = {PENNER_B}, c = {PENNER_C}, d = {PENNER_D}.",
            f"inline constexpr float PENNER_B = {PENNER_B}f;", f"inline constexpr float PENNER_C = {PENNER_C}f;",
            f"inline constexpr float PENNER_D = {PENNER_D}f;", "inline constexpr CurveRow PENNER[] = {"]
    for name, fi, fo, fio in PENNER:
        vals = lambda f: [f(k * PENNER_D, PENNER_B, PENNER_C, PENNER_D) for k in POINTS]
        out.append(f'    {{"{name}", {row(vals(fi))},\n     {row(vals(fo))},\n     {row(vals(fio))}}},')
    out += ["};", "",
            f"inline constexpr std::array<double, {len(STAT_POINTS)}> STAT_POINTS = {row(STAT_POINTS)};", "",
            "struct StatCurveRow {", "    const char* name;", f"    std::array<double, {len(STAT_POINTS)}> values;", "};", "",
            "// StatFunc's weight curves, in STAT_FUNC order.", "inline constexpr StatCurveRow STAT_CURVES[] = {"]
    for name, g in STAT_CURVES:
        out.append(f'    {{"{name}", {row(map(g, STAT_POINTS))}}},')
    out += ["};", "", "}  // namespace vintrel::test::easing_reference", ""]
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    path = os.path.join(root, "tests", "src", "motion", "EasingReference.h")
    with open(path, "w") as f:
        f.write("\n".join(out))
    print("written", path)

main()
