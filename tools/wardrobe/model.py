"""The model: its body pictures, the layer frames and the prefab that holds them.

Body space (see svg.py) maps to the model's local canvas units as
x_local = x - 330, y_local = 770 - y, so the model's pivot sits at body
(330, 770): the figure's centre line is 50 units left of the pivot (the face
is centred on screen in the close-up and the two models stand symmetric while
judged, the player's one mirrored), the face centre is 616 above it and the
soles 304 below it.
"""
import json
import re

from .svg import MID, Svg, shade

PIVOT = (330.0, 770.0)

# Layer frames in body space (x, y, w, h), in draw order, back to front. Keep
# them tight: in the close-up a layer is rasterised at 2.5 times its size, and
# the time goes with the frame's area, drawn or not.
# Hands is decorative: the forearms and hands drawn over the dress so that
# mehndi and bangles always sit on visible skin.
FRAMES = [
    ("Body", (160, 60, 240, 1030)),
    ("Shoes", (180, 930, 200, 160)),
    ("Dress", (30, 230, 500, 860)),
    ("Hands", (120, 400, 320, 260)),
    ("Mehndi", (120, 430, 320, 230)),
    ("Bangels", (120, 480, 320, 180)),
    ("Bag", (320, 540, 210, 280)),
    ("NeckLace", (190, 208, 180, 200)),
    ("Blush", (214, 150, 132, 56)),
    ("Lipstick", (256, 184, 48, 28)),
    ("EyeShades", (224, 124, 112, 38)),
    ("EyeBrow", (226, 114, 108, 30)),
    ("Hair", (90, 0, 380, 648)),
    ("EarRings", (190, 160, 180, 110)),
]
FRAME = dict(FRAMES)
LAYERS = [n for n, _ in FRAMES if n not in ("Body", "Hands")]

SKINS = {
    # name: (skin, shadow, base hair, lips, iris)
    "a": ("#f7d5c0", "#e4ae93", "#4a2c22", "#d98b86", "#6b4a32"),
    "b": ("#c98c66", "#a66a48", "#1f1412", "#b0645c", "#3b2416"),
}


def local(frame):
    """A frame's centre (as local position) and size in model units."""
    x, y, w, h = frame
    return [round(x + w / 2 - PIVOT[0], 1), round(PIVOT[1] - (y + h / 2), 1)], [w, h]


# --- the figure -----------------------------------------------------------

LEG = ("M200 495 C198 560 204 640 214 700 C222 750 226 790 224 830 C222 900 236 960 246 1008 "
       "L264 1010 C266 960 268 900 266 840 C266 790 270 750 272 700 C276 640 279 600 280 570 Z")
FOOT = "M244 1002 C236 1030 240 1060 250 1074 C256 1080 264 1078 266 1068 C270 1046 268 1024 265 1004 Z"
TORSO = ("M262 212 L262 250 C244 262 214 266 196 276 C184 284 186 300 192 318 C200 346 206 380 "
         "228 420 C226 450 214 476 200 500 C230 540 260 568 280 572 "
         "C300 568 330 540 360 500 C346 476 334 450 332 420 C354 380 360 346 368 318 "
         "C374 300 376 284 364 276 C346 266 316 262 298 250 L298 212 Z")
UPPER_ARM = "M196 276 C180 282 176 300 176 322 C174 360 170 396 168 432 L192 436 C194 400 200 360 206 322 Z"
FOREARM = ("M168 420 C166 460 160 510 158 552 C156 568 153 580 150 592 C145 606 143 624 147 640 "
           "C150 650 158 652 162 644 C164 648 170 646 172 638 C176 630 178 622 178 612 "
           "C182 606 188 600 188 592 C186 586 182 586 180 588 C182 570 184 556 184 548 "
           "C186 510 190 470 194 424 Z")
HAND_FINGERS = "M150 606 C150 622 152 636 156 646 M158 604 C158 620 160 632 163 642 M168 600 C168 612 170 622 172 630"
HEAD = "M280 84 C316 84 340 110 340 148 C340 184 314 216 280 222 C246 216 220 184 220 148 C220 110 244 84 280 84 Z"
EAR = "M222 140 C210 136 208 152 212 166 C214 176 220 180 226 178 Z"
NECK = "M262 196 L262 256 C270 262 290 262 298 256 L298 196 Z"


def body_stops(skin, shadow):
    """One shading across the whole figure, shared by the body and the hands."""
    return [(0, shadow), (0.1, skin), (0.5, shade(skin, 0.25)), (0.9, skin), (1, shadow)]


def draw_body(skin_key):
    skin, shadow, hair, lips, iris = SKINS[skin_key]
    s = Svg(FRAME["Body"])
    lit = shade(skin, 0.25)
    skin_h = s.lin(150, 0, 410, 0, body_stops(skin, shadow))
    # legs and feet
    s.begin_mirror()
    s.path(LEG, fill=skin_h)
    s.path("M226 800 C230 860 236 930 246 1000", stroke=shadow, width=3, opacity=0.35)
    s.path(FOOT, fill=skin)
    s.end_mirror()
    # upper arms behind the torso's edge
    s.begin_mirror()
    s.path(UPPER_ARM, fill=skin_h)
    s.end_mirror()
    s.path(NECK, fill=shadow)
    s.path(TORSO, fill=skin_h)
    s.path("M262 236 C270 250 290 250 298 236 L298 250 C290 262 270 262 262 250 Z", fill=shadow, opacity=0.5)
    s.path("M242 274 C256 282 270 280 278 272 M282 272 C290 280 304 282 318 274", stroke=shadow, width=2.5,
           opacity=0.6)
    # the base slip: strapless, fitted, above the knee, so any dress covers it
    slip = s.lin(190, 0, 370, 0, [(0, "#c98aa0"), (0.5, "#f2c9d6"), (1, "#c98aa0")])
    s.path("M204 324 C240 320 320 320 356 324 C354 360 340 392 332 420 C340 470 352 500 364 540 "
           "C340 566 300 576 280 576 C260 576 220 566 196 540 C208 500 220 470 228 420 C220 392 206 360 204 324 Z",
           fill=slip)
    s.path("M204 324 C240 320 320 320 356 324", stroke="#fbe4ec", width=4)
    s.path("M228 420 C260 428 300 428 332 420", stroke="#b97891", width=2, opacity=0.6)
    s.path("M240 440 C250 490 252 530 250 570 M318 440 C308 490 306 530 310 570", stroke="#ffffff", width=3,
           opacity=0.25)
    # head
    s.begin_mirror()
    s.path(EAR, fill=shadow)
    s.path("M219 150 C214 154 215 164 220 170", stroke=shade(shadow, -0.25), width=2, opacity=0.6)
    s.end_mirror()
    face = s.rad(280, 140, 110, [(0, lit), (0.6, skin), (1, shadow)], fx=280, fy=130)
    s.path(HEAD, fill=face)
    # base hair: pulled back close to the head, so every hair item covers it
    hair_g = s.lin(220, 60, 340, 140, [(0, shade(hair, 0.25)), (0.5, hair), (1, shade(hair, -0.3))])
    s.path("M223 140 C214 96 246 70 280 70 C314 70 346 96 337 140 C333 120 318 104 296 100 "
           "C284 98 270 99 262 102 C244 106 228 120 223 140 Z", fill=hair_g)
    s.path("M280 72 C300 76 318 90 326 112", stroke=shade(hair, 0.4), width=3, opacity=0.5)
    # face
    s.begin_mirror()
    eye_x = 255
    s.path(f"M{eye_x - 14} 151 C{eye_x - 8} 142 {eye_x + 8} 142 {eye_x + 14} 150 "
           f"C{eye_x + 8} 158 {eye_x - 8} 158 {eye_x - 14} 151 Z", fill="#fdfbf8")
    s.circle(eye_x + 1, 150.5, 6.2, fill=iris)
    s.circle(eye_x + 1, 150.5, 3, fill="#1b1010")
    s.circle(eye_x - 1.5, 148, 1.8, fill="#ffffff")
    s.path(f"M{eye_x - 15} 151 C{eye_x - 8} 141 {eye_x + 8} 141 {eye_x + 15} 149", stroke="#2a1a18", width=2.4)
    s.path(f"M{eye_x - 14} 150 Q{eye_x - 19} 148 {eye_x - 21} 144 M{eye_x - 10} 146 Q{eye_x - 13} 143 {eye_x - 14} 139",
           stroke="#2a1a18", width=1.3)
    s.path(f"M{eye_x - 11} 156 C{eye_x - 4} 159 {eye_x + 6} 159 {eye_x + 12} 154", stroke=shadow, width=1.2,
           opacity=0.7)
    # faint base brows: under a brow item they pass for its shadow
    s.path("M244 130 C251 126 260 126 267 129", stroke=shade(hair, 0.2), width=1.8, opacity=0.4)
    s.end_mirror()
    s.path("M276 160 C274 172 272 180 276 184 C280 186 284 186 286 183", stroke=shadow, width=2.2, opacity=0.8)
    s.path("M283 166 C285 174 287 178 288 181", stroke="#ffffff", width=1.5, opacity=0.5)
    s.path("M267 200 C272 196 277 195 280 197 C283 195 288 196 293 200 C288 202 272 202 267 200 Z", fill=lips)
    s.path("M267 200 C272 205 277 207 280 207 C283 207 288 205 293 200 C288 202 272 202 267 200 Z",
           fill=shade(lips, 0.12))
    s.path("M267 200 C274 202 286 202 293 200", stroke=shade(lips, -0.35), width=1)
    s.circle(240, 180, 14, fill=s.rad(240, 180, 14, [(0, "#f29a9a", 0.35), (1, "#f29a9a", 0)]))
    s.circle(320, 180, 14, fill=s.rad(320, 180, 14, [(0, "#f29a9a", 0.35), (1, "#f29a9a", 0)]))
    return s.text()


def draw_hands(skin_key):
    skin, shadow = SKINS[skin_key][:2]
    s = Svg(FRAME["Hands"])
    g = s.lin(150, 0, 410, 0, body_stops(skin, shadow))
    s.begin_mirror()
    s.path(FOREARM, fill=g)
    s.path(HAND_FINGERS, stroke=shadow, width=1.6, opacity=0.8)
    s.path("M176 600 C172 612 168 620 166 628", stroke=shadow, width=1.6, opacity=0.6)
    s.end_mirror()
    return s.text()


def draw_glow():
    """The judging sparkle, stretched over a layer's frame."""
    s = Svg((0, 0, 200, 200))
    s.ellipse(100, 100, 98, 98, fill=s.rad(100, 100, 98, [(0, "#fff4c2", 0), (0.62, "#fff4c2", 0.05),
                                                            (0.86, "#ffd86b", 0.45), (1, "#ffd86b", 0)]))
    for x, y, r in [(30, 34, 16), (172, 52, 12), (158, 168, 18), (40, 160, 10), (100, 8, 9)]:
        s.sparkle(x, y, r, fill="#fffbe8", opacity=0.95)
    return s.text()


def prefab(provisional):
    """The Model prefab. `provisional` maps a layer to a sprite to show (or None)."""
    children = []
    for name, frame in FRAMES:
        pos, size = local(frame)
        obj = {"name": name, "pos": pos, "size": size}
        image = {"type": "Image", "raycastTarget": False, "preserveAspect": True}
        if name == "Body":
            image["sprite"] = "model/body_a"
        elif name == "Hands":
            image["sprite"] = "model/hands_a"
            obj["comment"] = "Decoration: forearms and hands over the dress, under mehndi and bangles."
        else:
            obj["active"] = False
            if provisional.get(name):
                image["sprite"] = provisional[name]
            obj["children"] = [{
                "name": "Glow", "active": False, "stretch": True,
                "components": [{"type": "Image", "sprite": "model/glow", "raycastTarget": False}],
            }]
        obj["components"] = [image]
        children.append(obj)
    return {
        "name": "Model",
        "comment": ("Layer frames in draw order; every item picture of a category is drawn for its "
                    "layer's frame (content/art/README.md). Generated by tools/make_wardrobe.py."),
        "size": [0, 0],
        "children": children,
    }


def write_prefab(path, provisional):
    text = json.dumps(prefab(provisional), indent=2)
    # short number lists on one line, as the hand-written scenes have them
    text = re.sub(r"\[\s+([-\d.]+),\s+([-\d.]+)\s+\]", r"[\1, \2]", text)
    with open(path, "w") as f:
        f.write(text + "\n")
