"""Dresses: one construction (bodice, skirt, trims) with a look per item.

A look is a dict:
  sil     skirt: sheath column aline mermaid ball lehenga mini highlow jump
  neck    strapless sweet straps vneck halter off boat
  sleeve  None cap puff flutter
  hem     y of the hem at the centre front; hw its half width
  col     main colour; col2 second colour (tiers, overlays); trim (gold, silver ...)
  deco    list of trims, in the order drawn: train tiers belt band butis dots
          stripes sparkle dupatta overlay bow flowers peplum gems pockets buttons
Every dress covers the body's base slip (y 322 to 576), so a bodice top is no
lower than y 316 and a skirt no narrower than the hips.
"""
from .svg import Svg, mirror_points, quad, shade, smooth

TOP = {
    # neckline: left half, from the centre out to the side seam at the armpit
    "strapless": [(280, 306), (236, 300), (194, 304)],
    "sweet": [(280, 316), (262, 304), (238, 296), (212, 300), (194, 306)],
    "straps": [(280, 314), (262, 302), (238, 296), (212, 300), (194, 306)],
    "vneck": [(280, 352), (262, 300), (254, 258), (224, 266), (200, 274), (190, 300)],
    "halter": [(280, 326), (268, 282), (264, 244), (254, 246), (222, 290), (196, 306)],
    "off": [(280, 302), (230, 294), (176, 290), (172, 318), (194, 322)],
    "boat": [(280, 262), (252, 258), (222, 264), (198, 274), (188, 298)],
}


def skirt_side(look):
    """Left side of the skirt from the waist down to the hem corner."""
    sil, hem, hw = look["sil"], look["hem"], look["hw"]
    x = 280 - hw
    if sil == "sheath":
        return [(196, 500), (202, 640), (212, 800), (x, hem - 4)]
    if sil == "column":
        return [(196, 500), (194, 700), (x, hem - 4)]
    if sil == "mermaid":
        return [(196, 500), (200, 640), (214, 780), (200, 900), (x, hem - 6)]
    if sil == "ball":
        return [(186, 462), (124, 560), (82, 740), (x, hem - 14)]
    if sil == "lehenga":
        return [(190, 470), (140, 600), (104, 800), (x, hem - 12)]
    if sil == "mini":
        return [(194, 500), (x, hem - 6)]
    if sil == "highlow":
        return [(190, 490), (150, 700), (x, 1040)]
    if sil == "jump":
        return [(196, 500), (192, 700), (x, hem - 2)]
    return [(194, 500), (150, 760), (x, hem - 8)]  # aline


def hem_line(look, left, right):
    """Points of the hem from the left corner to the right one (exclusive)."""
    hem = look["hem"]
    deco = look["deco"]
    n = 8
    if look["sil"] == "highlow":
        return [p for p in quad(left, (280, hem + 40), right, n)][1:-1]
    sag = 10 if look["sil"] in ("ball", "lehenga", "aline") else 6
    out = []
    for p in quad(left, (280, hem + sag * 2 - (left[1] - hem)), right, n)[1:-1]:
        out.append(p)
    if "hanky" in deco:
        out = [(x, y + (22 if k % 2 == 0 else -4)) for k, (x, y) in enumerate(out)]
    return out


def outline(look):
    top = TOP[look["neck"]]
    bodice = [(192, 318), (202, 350), (216, 388), (226, 420)]
    bodice = [p for p in bodice if p[1] > top[-1][1] + 6]
    side = skirt_side(look)
    left = top + bodice + side
    if look["sil"] == "jump":
        left += [(270, look["hem"] - 2), (272, 800), (280, 604)]
        right = [(560 - x, y) for x, y in reversed(left)][1:-1]
        return smooth(left + right, tension=0.8)
    hem = hem_line(look, side[-1], (560 - side[-1][0], side[-1][1]))
    right = [(560 - x, y) for x, y in reversed(left)][:-1]
    return smooth(left + hem + right, tension=0.8)


def scallop_hem(s, look, colour, depth=14, count=9):
    side = skirt_side(look)[-1]
    hw = 280 - side[0]
    d = f"M{side[0]:.0f} {side[1]:.0f}"
    for k in range(count):
        x1 = side[0] + (k + 1) * 2 * hw / count
        xm = x1 - hw / count
        d += f" Q{xm:.0f} {side[1] + depth + 8:.0f} {x1:.0f} {side[1]:.0f}"
    d += f" L{560 - side[0]:.0f} {side[1] - 12:.0f} L{side[0]:.0f} {side[1] - 12:.0f} Z"
    s.path(d, fill=colour)


def draw(look, frame):
    s = Svg(frame)
    col, col2, trim = look["col"], look.get("col2", look["col"]), look.get("trim", "#e8c15a")
    deco = look["deco"]
    hw = look["hw"]
    lo, hi = 280 - hw - 30, 280 + hw + 30
    fill = s.lin(lo, 0, hi, 0, [(0, shade(col, -0.45)), (0.3, col), (0.48, shade(col, 0.28)),
                                 (0.62, col), (1, shade(col, -0.45))])
    gold = s.lin(180, 0, 380, 0, [(0, shade(trim, -0.3)), (0.5, shade(trim, 0.45)), (1, shade(trim, -0.3))])
    if "train" in deco:
        s.path(smooth([(190, 470), (370, 470), (520, 1086), (40, 1086)], tension=0.5), fill=shade(col, -0.3))
        s.path("M60 1080 C200 1060 360 1060 500 1080", stroke=gold, width=5)
    if look["sil"] == "jump":
        pass
    s.path(outline(look), fill=fill)
    waist = look.get("waist", 420)
    hem = look["hem"]
    # tiers: bands across the skirt in the second colour, each with a frilled edge
    if "tiers" in deco:
        for k, y in enumerate(y for y in look.get("tier_y", [620, 800]) if y < hem - 30):
            w = hw * (y - waist) / (hem - waist) + 40
            s.path(smooth([(280 - w, y - 4), (280, y + 8), (280 + w, y - 4)], closed=False, tension=1),
                   stroke=shade(col2, -0.2), width=6, cap=True)
            for j in range(-4, 5):
                s.circle(280 + j * w / 4.5, y + 2 + 6 * (1 - (j / 4.5) ** 2), 4.5, fill=shade(col2, 0.2))
    if "scallop" in deco:
        scallop_hem(s, look, shade(col2, 0.15))
    # folds
    for k, f in enumerate((-0.7, -0.35, 0.1, 0.45, 0.78)):
        x0, x1 = 280 + f * 40, 280 + f * hw * 0.92
        if look["sil"] == "jump":
            break
        stroke = "#ffffff" if k % 2 else shade(col, -0.5)
        s.path(f"M{x0:.0f} {waist + 30} C{x0 + (x1 - x0) * 0.2:.0f} {waist + 200} {x1:.0f} {hem - 180} {x1:.0f} {hem - 16}",
               stroke=stroke, width=5, opacity=0.22)
    if look["sil"] == "jump":
        s.path("M280 604 L280 660", stroke=shade(col, -0.5), width=3, opacity=0.5)
        s.begin_mirror()
        s.path(f"M230 520 C226 700 222 860 {280 - hw + 20} {hem - 20}", stroke="#ffffff", width=5, opacity=0.2)
        s.end_mirror()
    if "stripes" in deco:
        for y in range(waist + 40, hem - 20, 44):
            w = 80 + (hw - 80) * (y - waist) / (hem - waist)
            if look["sil"] == "jump" and y > 600:  # one stripe per trouser leg, none across the gap
                for a, b in ((280 - w, 272), (288, 280 + w)):
                    s.path(f"M{a:.0f} {y} L{b:.0f} {y + 4}", stroke=col2, width=12, opacity=0.8, cap=False)
                continue
            s.path(f"M{280 - w:.0f} {y} Q280 {y + 10} {280 + w:.0f} {y}", stroke=col2, width=12, opacity=0.8)
    if "dots" in deco:
        for k in range(34):
            y = waist + 30 + (k * 53) % max(60, hem - waist - 50)
            span = 70 + (hw - 70) * (y - waist) / (hem - waist)
            x = 280 + ((k * 37) % 100 / 50 - 1) * span * 0.85
            s.circle(x, y, 5.5, fill=col2, opacity=0.9)
    if "butis" in deco:
        count = look.get("butis", 16)
        for k in range(count):
            y = waist + 50 + (k * 71) % max(80, hem - waist - 110)
            span = 60 + (hw - 60) * (y - waist) / (hem - waist)
            x = 280 + ((k * 43) % 100 / 50 - 1) * span * 0.8
            s.circle(x, y, 4.2, fill=gold)
            s.circle(x, y - 6, 2.4, fill=gold)
            s.circle(x - 5, y + 3, 2.4, fill=gold)
            s.circle(x + 5, y + 3, 2.4, fill=gold)
    if "overlay" in deco:
        s.path(smooth([(196, waist + 10), (364, waist + 10), (280 + hw * 0.9, hem - 30), (280 - hw * 0.9, hem - 30)],
                      tension=0.4), fill="#ffffff", opacity=0.22)
        for k in range(26):
            y = waist + 40 + (k * 61) % max(60, hem - waist - 90)
            span = 50 + (hw - 60) * (y - waist) / (hem - waist)
            x = 280 + ((k * 29) % 100 / 50 - 1) * span * 0.8
            s.circle(x, y, 2.6, fill="#ffffff", opacity=0.9)
    if "band" in deco:
        side = skirt_side(look)[-1]
        edge = [side] + hem_line(look, side, (560 - side[0], side[1])) + [(560 - side[0], side[1])]
        up = [(x, y - look.get("band_h", 34)) for x, y in reversed(edge)]
        s.path(smooth(edge + up, tension=0.5), fill=gold)
        for k, (x, y) in enumerate(edge[1:-1]):
            s.circle(x, y - look.get("band_h", 34) / 2, 6, fill=shade(col, -0.2))
            s.circle(x, y - look.get("band_h", 34) / 2, 3, fill=shade(trim, 0.6))
    if "peplum" in deco:
        s.path(smooth([(226, waist), (334, waist), (360, waist + 60), (280, waist + 70), (200, waist + 60)],
                      tension=0.6), fill=shade(col2, -0.1))
    # sleeves
    sleeve = look.get("sleeve")
    if sleeve:
        s.begin_mirror()
        if sleeve == "cap":
            s.path(smooth([(204, 266), (184, 276), (172, 302), (180, 312), (198, 300)], tension=0.8), fill=fill)
        elif sleeve == "puff":
            s.path(smooth([(206, 264), (176, 268), (160, 296), (166, 330), (190, 338), (204, 310)], tension=0.8),
                   fill=fill)
            s.path("M172 286 C176 304 180 320 186 334 M188 272 C190 292 194 310 198 326", stroke="#ffffff",
                   width=3, opacity=0.3)
            s.path("M164 326 C176 336 190 338 200 332", stroke=gold, width=4)
        elif sleeve == "flutter":
            s.path("M204 270 C180 274 164 300 158 332 C170 326 176 336 186 330 C192 336 200 326 206 316 Z",
                   fill=shade(col2, 0.1), opacity=0.9)
        s.end_mirror()
    if look["neck"] == "straps":
        s.begin_mirror()
        s.path("M238 298 L240 262", stroke=fill, width=6)
        s.end_mirror()
    if look["neck"] == "off":
        s.path(smooth([(176, 290), (280, 302), (384, 290)], closed=False, tension=1), stroke=shade(col2, 0.3),
               width=6)
    if "belt" in deco:
        bx = 226 - (420 - waist) * 0.33  # the bodice's edge at the belt's height
        s.path(f"M{bx:.0f} {waist - 8} Q280 {waist - 2} {560 - bx:.0f} {waist - 8} L{560 - bx:.0f} {waist + 8} "
               f"Q280 {waist + 14} {bx:.0f} {waist + 8} Z", fill=gold)
        if look.get("level", 0) >= 6:
            s.gem(280, waist + 2, 8, look.get("gem", "#d0304a"))
    if "bow" in deco:
        s.path(f"M280 {waist} C256 {waist - 26} 236 {waist - 10} 246 {waist + 8} C254 {waist + 18} 270 {waist + 8} 280 {waist} "
               f"C290 {waist + 8} 306 {waist + 18} 314 {waist + 8} C324 {waist - 10} 304 {waist - 26} 280 {waist} Z",
               fill=shade(col2, -0.1))
        s.path(f"M276 {waist} L262 {waist + 60} M284 {waist} L298 {waist + 60}", stroke=shade(col2, -0.1), width=8)
        s.circle(280, waist, 7, fill=shade(col2, 0.2))
    if "buttons" in deco:
        for y in range(330, int(min(hem, 620)), 34):
            s.circle(280, y, 4.5, fill=col2)
    if "pockets" in deco:
        s.begin_mirror()
        s.path(f"M214 {waist + 50} C220 {waist + 80} 232 {waist + 96} 250 {waist + 100}", stroke=shade(col, -0.45),
               width=3, opacity=0.7)
        s.end_mirror()
    if "flowers" in deco:
        ys = look.get("flower_at", [(236, 304), (324, 304), (280, waist + 4)])
        for x, y in ys:
            for a in range(5):
                import math
                dx, dy = 7 * math.cos(a * 1.2566), 7 * math.sin(a * 1.2566)
                s.circle(x + dx, y + dy, 6, fill=look.get("flower", shade(col2, 0.3)))
            s.circle(x, y, 4, fill=gold)
    if "gems" in deco:
        top = TOP[look["neck"]]
        line = smooth(list(reversed(top)) + [(560 - x, y) for x, y in top[1:]], closed=False)
        s.path(line, stroke=gold, width=6, opacity=1)
        for x, y in list(reversed(top))[1:] + [(560 - x, y) for x, y in top[1:-1]]:
            s.gem(x, y + 2, 5, look.get("gem", "#d0304a"))
    if "dupatta" in deco:
        dcol = look.get("dupatta", col2)
        s.path("M208 270 C250 300 320 380 360 470 C380 520 398 560 404 600 C412 700 420 820 430 960 "
               "C410 968 392 966 378 960 C372 840 364 700 352 610 C330 520 270 420 196 320 Z",
               fill=dcol, opacity=0.55)
        s.path("M208 270 C250 300 320 380 360 470 C380 520 398 560 404 600 C412 700 420 820 430 960",
               stroke=gold, width=5, cap=True)
        for k in range(12):
            t = k / 11
            x, y = 404 + 26 * t, 600 + 360 * t
            s.circle(x - 8, y, 2.5, fill=gold)
    if "sparkle" in deco:
        n = look.get("sparkles", 6)
        for k in range(n):
            y = 330 + (k * 97) % max(100, hem - 360)
            span = 40 + (hw - 40) * max(0, y - waist) / (hem - waist)
            x = 280 + ((k * 61) % 100 / 50 - 1) * span * 0.8
            s.sparkle(x, y, 9 + (k % 3) * 3)
    return s.text()
