#!/usr/bin/env python3
"""Generates the portrait avatars (head and shoulders in a round picture)
into content/art/avatars/avatar_00.svg ... The outputs are committed; the
build never runs this.

One face construction with parameters: skin, hair colour and style, eyes,
lips, clothes, an accessory and the backdrop colour. The picture is round
(transparent outside the disc) so the frames in frontend/ can sit over it.

    python3 tools/make_avatars.py
"""

import math

from artkit import Svg, circle, command_line, ellipse, path, shade

S = 256
C = S / 2
R = 124          # the disc
FACE_Y = 112     # eye line


# (skin, hair, hair style, iris, lips, top, backdrop, accessory)
AVATARS = [
    ("#f6d2b8", "#3b2219", "long", "#6a4a2a", "#e0507a", "#f0508f", ("#ffe0ee", "#f7a8c8"), "earrings"),
    ("#8d5524", "#1c1416", "puff", "#3a2010", "#b83a5a", "#f5c542", ("#fff3c8", "#f6c96b"), "hoops"),
    ("#f1c27d", "#e3b866", "bob", "#4a8ac0", "#e86a8a", "#7a4ac0", ("#e6dcff", "#b49af0"), "none"),
    ("#c68642", "#2a1612", "bun", "#4a2a14", "#c8305a", "#3cc08a", ("#dff8ec", "#8fe0bc"), "flower"),
    ("#ffdbac", "#8a3a22", "ponytail", "#3f8a5a", "#ff5a7a", "#4ab0e0", ("#def2ff", "#8ccdf2"), "earrings"),
    ("#5a3825", "#120c0c", "braids", "#2a1810", "#a8284a", "#e0508f", ("#ffe4d8", "#f8a888"), "hoops"),
    ("#e0ac69", "#4a2a1a", "wavy", "#5a3a1a", "#d8406a", "#c8143f", ("#ffe0e6", "#f08aa0"), "headband"),
    ("#f9d7c0", "#e86aa6", "pixie", "#6a5ac0", "#e0407a", "#2a0d2c", ("#f4dcff", "#d49ae8"), "earrings"),
    ("#a86b44", "#2a1a14", "scarf", "#3a2412", "#b8405a", "#f0508f", ("#fff0d8", "#f6cf8a"), "none"),
    ("#d9a07a", "#1f1412", "curly", "#3a2a14", "#c83a6a", "#5b1f52", ("#ffe8f2", "#e8a0c8"), "hoops"),
]


def point_on_disc(angle_deg):
    a = math.radians(angle_deg)
    return C + R * math.cos(a), C + R * math.sin(a)


def neck(s, skin):
    sk = s.lin([(0, skin), (1, shade(skin, -0.15))], 0, 150, 0, 210)
    return [path("M112 150 L110 200 L146 200 L144 150 Z", fill=sk),
            path("M112 168 C120 178 136 178 144 168 L144 158 L112 158 Z", fill=shade(skin, -0.2), opacity=0.5)]


def shoulders(s, skin, top):
    lx, ly = point_on_disc(155)
    rx, ry = point_on_disc(25)
    return [
        # skin of the neckline, then the top down to the disc's edge
        path(f"M100 206 C108 236 148 236 156 206 L156 196 L100 196 Z", fill=shade(skin, -0.05)),
        path(f"M{rx:.1f} {ry:.1f} C{rx - 12:.1f} {ry - 18:.1f} 180 192 156 198 C150 224 106 224 100 198 "
             f"C76 192 {lx + 12:.1f} {ly - 18:.1f} {lx:.1f} {ly:.1f} A{R} {R} 0 0 0 {rx:.1f} {ry:.1f} Z",
             fill=s.lin([(0, shade(top, 0.15)), (1, shade(top, -0.25))], 0, 180, 0, 252)),
        path(f"M{rx - 8:.1f} {ry - 6:.1f} C{rx - 18:.1f} {ry - 18:.1f} 182 196 160 202", stroke="#ffffff",
             stroke_width=3, fill="none", opacity=0.3, stroke_linecap="round"),
    ]


def face(s, skin, iris, lips, hair):
    dark = shade(skin, -0.22)
    out = [
        ellipse(84, 120, 8, 12, fill=shade(skin, -0.08)),
        ellipse(172, 120, 8, 12, fill=shade(skin, -0.08)),
        path("M84 104 C84 60 172 60 172 104 C172 142 152 172 128 172 C104 172 84 142 84 104 Z",
             fill=s.rad([(0, shade(skin, 0.12)), (0.75, skin), (1, shade(skin, -0.1))], 124, 104, 70)),
        ellipse(104, 134, 10, 6, fill="#ff6a8a", opacity=0.25),
        ellipse(152, 134, 10, 6, fill="#ff6a8a", opacity=0.25),
        # brows
        path("M96 99 C102 92 115 91 122 95 C115 94 103 95 96 99 Z", stroke=shade(hair, -0.1), stroke_width=2.6,
             fill=shade(hair, -0.1), stroke_linejoin="round"),
        path("M134 95 C141 91 154 92 160 99 C153 95 141 94 134 95 Z", stroke=shade(hair, -0.1), stroke_width=2.6,
             fill=shade(hair, -0.1), stroke_linejoin="round"),
        # nose
        path("M129 118 C127 127 124 131 130 133", stroke=dark, stroke_width=2.5, fill="none", stroke_linecap="round"),
        # lips
        path("M115 147 C120 142 126 143 128 146 C130 143 136 142 141 147 C136 156 120 156 115 147 Z", fill=lips),
        path("M115 147 C122 149 134 149 141 147", stroke=shade(lips, -0.35), stroke_width=1.6, fill="none"),
        ellipse(131, 151, 4, 1.6, fill="#ffffff", opacity=0.45),
    ]
    for cx, flip in ((110, 1), (146, -1)):
        out += [
            path(f"M{cx - 13} 114 C{cx - 9} 104 {cx + 9} 104 {cx + 13} 114 C{cx + 9} 121 {cx - 9} 121 {cx - 13} 114 Z",
                 fill="#ffffff"),
            circle(cx, 113.5, 7.2, fill=s.rad([(0, shade(iris, 0.4)), (1, iris)], cx, 111, 8)),
            circle(cx, 113.5, 3.4, fill="#140a0a"),
            circle(cx + 2.4, 111, 2, fill="#ffffff"),
            # the upper lid: a crescent, thick in the middle, with a flick at the outer corner
            path(f"M{cx - 14} 114 C{cx - 9} 102 {cx + 9} 102 {cx + 14} 114 C{cx + 9} 105.5 {cx - 9} 105.5 {cx - 14} 114 Z",
                 fill="#1a0a10"),
            path(f"M{cx - 13 * flip} 112 L{cx - 18 * flip} 107.5", stroke="#1a0a10", stroke_width=2.2,
                 stroke_linecap="round"),
            path(f"M{cx - 10} 119.5 C{cx - 4} 122 {cx + 4} 122 {cx + 10} 119.5", stroke=dark, stroke_width=1.2,
                 fill="none", opacity=0.6),
        ]
    return out


# ---- hair styles: (behind the head, in front of it) ---------------------------

def swept(back_d, front_d, shine_d, top=60, bottom=230):
    """A style made of one back shape, one fringe and a shine line."""
    def style(s, col):
        g = s.lin([(0, shade(col, 0.2)), (1, shade(col, -0.2))], 0, top, 0, bottom)
        return ([path(back_d, fill=g)],
                [path(front_d, fill=g), path(shine_d, stroke=shade(col, 0.4), stroke_width=4, fill="none",
                                             stroke_linecap="round", opacity=0.6)])
    return style


hair_long = swept("M78 108 C72 52 184 52 178 108 L186 216 C162 232 94 232 70 216 Z",
                  "M84 110 C82 56 176 52 174 112 C164 86 132 74 104 92 C96 98 90 104 84 110 Z",
                  "M110 72 C128 64 150 68 162 80")
hair_bob = swept("M72 112 C66 50 190 50 184 112 L188 166 C172 178 152 176 148 168 L108 168 C104 176 84 178 68 166 Z",
                 "M82 112 C78 56 178 56 174 112 C168 96 150 90 128 92 C106 90 88 96 82 112 Z",
                 "M96 78 C116 66 146 66 162 80", bottom=175)
hair_pixie = swept("M80 112 C74 60 182 56 178 112 L174 126 L82 126 Z",
                   "M80 114 C70 50 170 40 180 98 C176 100 170 92 160 88 C140 80 120 96 104 86 C96 96 86 100 80 114 Z",
                   "M100 66 C120 54 150 56 168 72", top=50, bottom=130)


def hair_puff(s, col):
    back = []
    for i in range(14):
        a = math.radians(i * 360 / 14)
        back.append(circle(128 + 52 * math.cos(a), 98 + 32 * math.sin(a), 22,
                           fill=shade(col, -0.05 if i % 2 else 0.08)))
    back.append(ellipse(128, 96, 56, 36, fill=col))
    front = [path("M86 104 C86 70 170 70 170 104 C160 88 96 88 86 104 Z", fill=col)]
    for i in range(7):
        front.append(circle(92 + i * 12, 82 - 6 * math.sin(math.pi * i / 6), 9, fill=shade(col, 0.1)))
    return back, front


def hair_bun(s, col):
    g = s.lin([(0, shade(col, 0.2)), (1, shade(col, -0.1))], 0, 20, 0, 110)
    back = [circle(128, 62, 20, fill=g), path("M110 72 C120 78 136 78 146 72", stroke="#f0508f", stroke_width=7,
                                                fill="none", stroke_linecap="round")]
    front = [path("M82 110 C78 58 178 58 174 110 C166 86 150 78 128 78 C106 78 90 86 82 110 Z", fill=g),
             path("M102 70 C116 62 140 62 154 70", stroke=shade(col, 0.4), stroke_width=3, fill="none", opacity=0.6)]
    return back, front


def hair_ponytail(s, col):
    g = s.lin([(0, shade(col, 0.2)), (1, shade(col, -0.15))], 0, 50, 0, 230)
    back = [path("M160 70 C204 70 206 130 196 170 C190 196 200 214 190 226 C176 206 172 180 176 150 C178 120 170 96 156 86 Z",
                 fill=g)]
    front = [path("M82 112 C76 56 180 54 174 108 C170 92 160 80 140 76 C120 80 100 92 82 112 Z", fill=g),
             circle(166, 76, 8, fill="#4ab0e0"),
             path("M104 72 C120 62 142 62 156 70", stroke=shade(col, 0.4), stroke_width=3, fill="none", opacity=0.6)]
    return back, front


def hair_braids(s, col):
    g = s.lin([(0, shade(col, 0.2)), (1, col)], 0, 60, 0, 120)
    back = [path("M80 110 C76 56 180 56 176 110 L176 140 L80 140 Z", fill=col)]
    front = [path("M82 108 C80 58 176 58 174 108 C168 88 144 74 128 74 C112 74 88 88 82 108 Z", fill=g),
             path("M128 62 L128 76", stroke=shade(col, 0.3), stroke_width=2)]
    for x0, dx in ((86, -4), (170, 4)):
        for i in range(5):
            y = 138 + i * 14
            front.append(ellipse(x0 + dx * i * 0.6, y, 9, 9, fill=shade(col, 0.12 if i % 2 else 0)))
        front.append(circle(x0 + dx * 3, 206, 6, fill="#f5c542"))
    return back, front


def hair_wavy(s, col):
    g = s.lin([(0, shade(col, 0.2)), (1, shade(col, -0.2))], 0, 60, 0, 230)
    back = [path("M78 106 C70 52 186 52 178 106 C188 130 176 150 188 172 C198 196 180 210 184 226 "
                 "C160 234 96 234 72 226 C76 210 58 196 68 172 C80 150 68 130 78 106 Z", fill=g)]
    front = [path("M84 112 C80 58 176 58 172 112 C166 90 144 78 128 80 C112 78 90 90 84 112 Z", fill=g),
             path("M128 66 C126 72 126 78 128 82", stroke=shade(col, -0.3), stroke_width=2, fill="none")]
    return back, front


def hair_scarf(s, col):
    # a headscarf in the top's colour family, framing the face, falling to the shoulders
    scarf = "#f6a0c4"
    g = s.lin([(0, shade(scarf, 0.2)), (1, shade(scarf, -0.25))], 0, 50, 0, 240)
    back = [path("M128 48 C196 48 196 120 188 160 C192 180 198 196 198 210 L58 210 C58 196 64 180 68 160 "
                 "C60 120 60 48 128 48 Z", fill=g)]
    front = [path("M80 120 C74 58 182 58 176 120 C172 96 160 76 128 74 C96 76 84 96 80 120 Z", fill=g),
             path("M100 64 C116 58 140 58 156 64", stroke="#ffffff", stroke_width=3, fill="none", opacity=0.4),
             ellipse(82, 122, 9, 16, fill=shade(scarf, -0.05)), ellipse(174, 122, 9, 16, fill=shade(scarf, -0.05)),
             path("M80 120 C84 160 104 178 128 182 C152 178 172 160 176 120 C178 150 170 184 128 194 C86 184 78 150 80 120 Z",
                  fill=shade(scarf, -0.1))]
    return back, front


def hair_curly(s, col):
    back = []
    for i in range(18):
        a = math.radians(i * 360 / 18)
        rr = 56 if math.sin(a) < 0.3 else 62
        back.append(circle(128 + rr * math.cos(a) * 1.05, 124 + rr * math.sin(a) * (0.92 if math.sin(a) < 0 else 1.15),
                           22, fill=shade(col, 0.08 if i % 2 else -0.05)))
    back.append(ellipse(128, 130, 62, 70, fill=col))
    front = [path("M84 108 C82 62 174 62 172 108 C162 90 94 90 84 108 Z", fill=col)]
    for i in range(8):
        front.append(circle(88 + i * 11.5, 86 - 8 * math.sin(math.pi * i / 7), 10, fill=shade(col, 0.12 if i % 2 else 0)))
    return back, front


STYLES = {
    "long": hair_long, "bob": hair_bob, "puff": hair_puff, "bun": hair_bun, "ponytail": hair_ponytail,
    "braids": hair_braids, "wavy": hair_wavy, "pixie": hair_pixie, "scarf": hair_scarf, "curly": hair_curly,
}


def accessory(kind):
    if kind == "earrings":
        return [circle(84, 134, 4, fill="#f5c542"), path("M84 138 L80 150 L84 156 L88 150 Z", fill="#ff7fb4"),
                circle(172, 134, 4, fill="#f5c542"), path("M172 138 L168 150 L172 156 L176 150 Z", fill="#ff7fb4")]
    if kind == "hoops":
        return [circle(84, 142, 10, fill="none", stroke="#f5c542", stroke_width=3.5),
                circle(172, 142, 10, fill="none", stroke="#f5c542", stroke_width=3.5)]
    if kind == "flower":
        out = []
        for i in range(5):
            a = math.radians(i * 72)
            out.append(circle(168 + 9 * math.cos(a), 74 + 9 * math.sin(a), 7, fill="#ffb3d4"))
        out.append(circle(168, 74, 5, fill="#f5c542"))
        return out
    if kind == "headband":
        return [path("M86 92 C96 64 160 64 170 92", stroke="#f5c542", stroke_width=7, fill="none",
                     stroke_linecap="round"),
                circle(128, 70, 6, fill="#ffffff", stroke="#f5c542", stroke_width=2)]
    return []


def avatar(i, skin, hair, style, iris, lips, top, backdrop, acc):
    s = Svg(S, S)
    s.add(circle(C, C, R + 2, fill=s.rad([(0, backdrop[0]), (1, backdrop[1])], C, C - 40, R * 1.2)))
    s.add(circle(C, C - 30, 70, fill="#ffffff", opacity=0.25))
    back, front = STYLES[style](s, hair)
    # the head is drawn at a small size and scaled up about the neck's base
    head = 'transform="translate(128 204) scale(1.22) translate(-128 -204)"'
    s.add(f"<g {head}>" + "".join(back + neck(s, skin)) + "</g>")
    for e in shoulders(s, skin, top):
        s.add(e)
    s.add(f"<g {head}>" + "".join(face(s, skin, iris, lips, hair) + front + accessory(acc)) + "</g>")
    s.write(f"avatars/avatar_{i:02d}")


def main():
    for i, a in enumerate(AVATARS):
        avatar(i, *a)


if __name__ == "__main__":
    command_line(__doc__)
    main()
