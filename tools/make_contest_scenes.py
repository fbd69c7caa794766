#!/usr/bin/env python3
"""Writes the contest scenes from one layout: content/scenes/ContestBase.json,
what the four modes share, and content/scenes/<Mode>.json, each mode's patch
of it.

The four modes share every panel, button and position; they differ only in
their categories (Mehndi, Blush or neither) and in their
wardrobes, which are content/wardrobe/<Mode>.json (edited by hand, read when
the scene loads; here only their pictures frame the item icons and give the
backdrop). Each mode's whole tree is built, then split (scene_split.py).
Edit this file and rerun it rather than the scene files:

    python3 tools/make_contest_scenes.py
"""

import ctypes
import functools
import json
import os
import sys

import scene_split
from artkit import command_line

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONTENT = os.path.join(ROOT, "content")

# Category name -> (strip field, layer field, opponent layer field, pictures setting, close-up)
CATEGORIES = {
    "Dress": ("dressScroller", "dressImage", "oppodressImage", "dressSprites"),
    "Hair": ("hairScrolleer", "hairImage", "oppohairImage", "hairSprites"),
    "EyeBrow": ("EyeBrowScroller", "EyeBrowImage", "oppoEyeBrowImage", "EyeBrowSprites"),
    "EyeShades": ("EyeShadesScroller", "EyeShadesImage", "oppoeyeShadesImage", "EyeShadesSprites"),
    "Blush": ("BlushScroller", "BlushImage", "oppoBlushImage", "BlushSprites"),
    "Lipstick": ("lipstickScroller", "lipstickImage", "oppolipstickImage", "lipsTickSprites"),
    "EarRings": ("earRingScroller", "earRingsImage", "oppoearRingImage", "earRingsSprites"),
    "NeckLace": ("necklaceScroller", "neckLaceImage", "opponeckLaceImage", "necklaceSprites"),
    "Bangels": ("BangelsScroller", "BangelsImage", "oppobangelImage", "BangelsSprites"),
    "Mehndi": ("MehndiScroller", "MehndiImage", "oppoMehndiImage", "MehndiSprites"),
    "Bag": ("BagScroller", "BagImage", "oppoBagImage", "BagSprites"),
    "Shoes": ("shoeScroller", "shoesImage", "opposhoesImage", "ShoesSprites"),
    "BackGround": ("BgScroller", "BgImage", None, "backgroundSprites"),
}

TWELVE = ["Dress", "Hair", "EyeBrow", "EyeShades", "Lipstick", "EarRings", "NeckLace", "Bangels", "Mehndi",
          "Bag", "Shoes", "BackGround"]
MODES = {
    "BridalFashiomMode": TWELVE,
    "DressUpDashMode": TWELVE,
    "FashionDivaMode": [c for c in TWELVE if c != "Mehndi"],
    "FashionSagaMode": ["Dress", "Hair", "EyeBrow", "EyeShades", "Blush", "Lipstick", "EarRings", "NeckLace",
                        "Bangels", "Bag", "Shoes", "BackGround"],
}
ITEMS = 15

# The wardrobe's measures, in canvas units. The bottom ad banner (320 x 50 dp,
# 960 x 150 units) keeps the lowest BANNER_H; the category strip and the item
# strip sit above it, their top below the model's feet at the full-figure
# position (about 545 units up at (100, -150, 200)).
BANNER_H = 150
CAT_H, CAT_BUTTON, CAT_TAB = 132, 116, 96
STRIP_H, ITEM = 240, 200
STRIP_BG = "#fff4f8"
CAT_BAND = "#5c1c51"
GAP = 6
# An item strip's arrows stand in bands of their own at both ends (a finger's
# width: 96 units is 48 px at 540 x 960), and a page is the PAGE tiles shown
# whole between them; a tap on an arrow turns one.
ARROW_W, ITEM_GAP, PAGE = 100, 16, 4
PAGE_MARGIN = ARROW_W + (1080 - 2 * ARROW_W - PAGE * ITEM - (PAGE - 1) * ITEM_GAP) // 2
AVATARS = [f"avatars/avatar_{i:02d}" for i in range(10)]

# Each mode's wardrobe (every item's picture, score, lock, unlock kind and
# price) is content/wardrobe/<Mode>.json, edited by hand and read by the game
# when it loads the scene; the scenes only name it. Here it gives the pictures
# the item icons are framed for and the backdrop the scene opens on.
@functools.lru_cache(maxsize=None)
def wardrobe(mode):
    with open(os.path.join(CONTENT, "wardrobe", f"{mode}.json")) as f:
        return json.load(f)["categories"]


def picture(mode, category, i):
    return wardrobe(mode)[category][i]["picture"]


def text(value, size, font="Quicksand-Bold", color="#ffffff", outline=None, **kw):
    c = {"type": "Text", "text": value, "font": font, "fontSize": size, "color": color, "wrap": False,
         "bestFit": True}
    if outline:
        c["outlineWidth"], c["outlineColor"] = outline
    c.update(kw)
    return c


def image(sprite, **kw):
    c = {"type": "Image", "sprite": sprite}
    c.update(kw)
    return c


def label(name, value, pos, size, fsize, **kw):
    return {"name": name, "pos": pos, "size": size, "components": [text(value, fsize, **kw)]}


# The buttons name the role every mode's controller plays, and the object
# that holds it, so the base scene serves all four modes.
ROLE = "ModeController"
CONTROLLER = "Controller"
BASE = "ContestBase"


def bind(target, component, operation, arg=None):
    b = {"target": target, "component": ROLE if component in MODES else component, "operation": operation}
    if arg is not None:
        b["arg"] = arg
    return b


def button(name, sprite, pos, size, caption, bindings, fsize=64, scale=None):
    o = {"name": name, "pos": pos, "size": size,
         "components": [image(sprite), {"type": "Button", "onClick": bindings}],
         "children": [{"name": "Label", "stretch": True, "pos": [0, 6],
                       "components": [text(caption, fsize, font="Lato-Black", outline=(3, "#7a1e52"))]}]}
    if scale:
        o["scale"] = scale
    return o


def close_button(panel):
    return {"name": "Close", "pos": [400, 480], "size": [120, 120],
            "components": [image("ui/btn_close"),
                           {"type": "Button", "onClick": [bind(panel, "PanelSwitch", "Hide")]}]}


def keys(back=None, default=None, modal=True):
    """What Escape (the phone's back key) and Enter press while this panel is the
    top-most one; a modal panel with no back button may not be closed."""
    k = {"type": "KeyPanel", "backButton": back, "defaultButton": default}
    if not modal:
        k["modal"] = False
    return k


def cue(clip):
    """A sound that plays each time its object is shown."""
    return {"type": "SoundSource", "clip": clip, "playOnAwake": True}


def dim(name, children, comment, sound=None, key_panel=None, covers=None):
    """A full-screen dimmed panel: it covers (and blocks taps to) what is under it;
    `covers` names a panel it opens over, hidden while it shows."""
    switch = {"type": "PanelSwitch", **({"covers": covers} if covers else {})}
    components = [image("", color="#1a0719b0"), switch] + ([cue(sound)] if sound else []) + \
        ([key_panel] if key_panel else [])
    return {"name": name, "active": False, "stretch": True, "comment": comment,
            "components": components, "children": children}


def category_button(category, index):
    return {"name": category, "size": [CAT_BUTTON, CAT_BUTTON],
            "components": [image("contest/category_frame"), {"type": "Button"},
                           {"type": "ItemInfo", "itemBtn": ".", "TickIcon": "./Tick"}],
            "children": [
                {"name": "Icon", "size": [90, 90],
                 "components": [image(f"contest/cat_{category}", raycastTarget=False, preserveAspect=True)]},
                {"name": "Tick", "active": False, "pos": [40, 36], "size": [46, 46],
                 "components": [image("ui/tick", raycastTarget=False)]},
            ]}


# An item picture is drawn in its layer's frame, so a pair of studs or a thin
# bangle fills only a sliver of it: on its button the picture is enlarged
# until what it shows (the left one of a pair) fills the icon window (at most ICON_ZOOM times), and the
# window's mask crops the rest of the frame.
ICON_W, ICON_H = 176, 150  # the picture's window on a tile, above its price badge
ICON_Y = 16
ICON_ZOOM = 6
_boxes = {}


def content_box(sprite):
    """The drawn part of a picture, (x0, y0, x1, y1) in its own units from the
    top left, as the game's SVG rasteriser draws it; None when it draws nothing."""
    if sprite not in _boxes:
        sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
        import svg_raster  # noqa: E402  (loads SDL only when the scenes are written)
        with open(os.path.join(CONTENT, "art", sprite + ".svg")) as f:
            text = f.read()
        nw, nh = svg_raster.natural_size(text)
        scale = 2.0
        raw = svg_raster.rasterise(text, nw * scale)
        sdl = svg_raster.sdl
        sdl.SDL_ConvertSurfaceFormat.restype = ctypes.c_void_p
        sdl.SDL_ConvertSurfaceFormat.argtypes = [ctypes.c_void_p, ctypes.c_uint32, ctypes.c_uint32]
        surface = sdl.SDL_ConvertSurfaceFormat(raw, 0x16762004, 0)  # RGBA32: alpha is every fourth byte
        sdl.SDL_FreeSurface(raw)

        class Surface(ctypes.Structure):
            _fields_ = [("flags", ctypes.c_uint32), ("format", ctypes.c_void_p), ("w", ctypes.c_int),
                        ("h", ctypes.c_int), ("pitch", ctypes.c_int), ("pixels", ctypes.c_void_p)]
        s = Surface.from_address(surface)
        data = ctypes.string_at(s.pixels, s.pitch * s.h)
        rows = [y for y in range(s.h) if any(a > 24 for a in data[y * s.pitch + 3:y * s.pitch + s.w * 4:4])]
        def drawn(x, y):
            return data[y * s.pitch + x * 4 + 3] > 24

        box = None
        if rows:
            cols = [x for x in range(s.w) if any(drawn(x, y) for y in range(rows[0], rows[-1] + 1))]
            # A pair worn on both sides (studs, brows, bangles) with nothing
            # between: the icon shows the left one, larger.
            left = [x for x in cols if x < s.w / 2]
            if left and cols[-1] >= s.w / 2 and s.w / 2 - left[-1] > s.w * 0.04:
                cols = left
                rows = [y for y in rows if any(drawn(x, y) for x in range(cols[0], cols[-1] + 1))]
            k = nw / s.w
            box = (cols[0] * k, rows[0] * k, (cols[-1] + 1) * k, (rows[-1] + 1) * k, nw, nh)
        sdl.SDL_FreeSurface(surface)
        _boxes[sprite] = box
    return _boxes[sprite]


def icon_override(sprite):
    """The icon's window framed on the picture's drawn part, enlarged where that
    helps; None when the whole picture fits as it is. The picture itself comes
    from the wardrobe file when the mode starts."""
    plain = None
    box = content_box(sprite)
    if not box:
        return plain
    x0, y0, x1, y1, nw, nh = box
    pad = 0.08 * max(x1 - x0, y1 - y0)
    bw, bh = x1 - x0 + 2 * pad, y1 - y0 + 2 * pad
    whole = min(ICON_W / nw, ICON_H / nh)
    s = min(ICON_W / bw, ICON_H / bh, whole * ICON_ZOOM)
    if s < whole * 1.15:
        return plain
    # The box's centre on the window's centre (canvas y grows upwards).
    dx, dy = (x0 + x1) / 2 - nw / 2, (y0 + y1) / 2 - nh / 2
    return {"pos": [round(-dx * s, 1), round(dy * s, 1)], "size": [round(nw * s, 1), round(nh * s, 1)],
            "components": [{"type": "Image", "preserveAspect": False}]}


def item_button(mode, category, i):
    o = {"prefab": "ItemButton", "name": f"Item{i:02d}"}
    framed = icon_override(picture(mode, category, i))
    if framed:
        o["overrides"] = {"Window/Icon": framed}
    return o


def strip(mode, category, y):
    """One scrolling strip of 15 item buttons on its own backing, its arrows in
    opaque bands at both ends that tiles slide under, never over a tile at
    rest. The backing is opaque: the strips are stacked until a category is
    chosen, and the renderer skips what an opaque plain rectangle hides, so
    only the top strip costs drawing."""
    def arrow(name, sprite, side):
        return {"name": name, "anchor": [side, 0.5], "pivot": [side, 0.5], "size": [ARROW_W, STRIP_H],
                "components": [image("", color=STRIP_BG), {"type": "ButtonScroll"}],
                "children": [{"name": "Arrow", "size": [ARROW_W - 8, 160],
                              "components": [image(sprite, raycastTarget=False, preserveAspect=True)]}]}
    return {"name": category, "pos": [0, y], "size": [1080, STRIP_H],
            "components": [image("", color=STRIP_BG), {"type": "RectMask"},
                           {"type": "ScrollRect", "content": "./Content", "movementType": "elastic"},
                           {"type": "ScrollViewSystem", "_leftButton": "./ScrollLeft",
                            "_rightButton": "./ScrollRight", "ScrollSpeed": 0.01, "PageMargin": PAGE_MARGIN}],
            "children": [{"name": "Content", "anchor": [0, 0.5], "pivot": [0, 0.5], "size": [3600, ITEM],
                          "components": [{"type": "HorizontalLayout", "spacing": ITEM_GAP, "paddingLeft": PAGE_MARGIN,
                                          "paddingRight": PAGE_MARGIN}],
                          "children": [item_button(mode, category, i) for i in range(len(wardrobe(mode)[category]))]},
                         arrow("ScrollLeft", "ui/arrow_left", 0), arrow("ScrollRight", "ui/arrow_right", 1)]}


def model(name, mover, active, pos, skin):
    o = {"prefab": "Model", "name": name, "active": active, "pos": pos,
         "components": [{"type": "MRS_Manager", "moveEase": "OutCubic", "moveSound": "Sounds/Whoosh"}]
         if mover else []}
    if skin:
        o["overrides"] = {"Body": {"components": [{"type": "Image", "sprite": skin}]}}
    return o


def scene(mode):
    cats = MODES[mode]
    ui = {"aLLScrollers": "Canvas/Wardrobe", "categoryScroller": "Canvas/Wardrobe/Categories/Content",
          "videoSlotItem": "Canvas/VideoPanel/Card/Item", "coinslotItem": "Canvas/CoinPanel/Card/Item"}
    opp = {"playerTotal": "Canvas/Judgement/Board/PlayerPlate/Total",
           "oppoTotal": "Canvas/Judgement/Board/OpponentPlate/Total",
           "videoScore": "Canvas/VideoPanel/Card/Score", "CoinScore": "Canvas/CoinPanel/Card/Score",
           "requirdCoins": "Canvas/CoinPanel/Card/Price"}
    for c in cats:
        strip_f, layer_f, opp_f, pics_f = CATEGORIES[c]
        ui[strip_f] = f"Canvas/Wardrobe/Strips/{c}"
        ui[layer_f] = "Canvas/BgImage" if c == "BackGround" else f"Canvas/Stage/Player/{c}"
        if opp_f:
            opp[opp_f] = f"Canvas/Stage/Opponent/Figure/{c}"

    controller = {
        "type": mode, "uIElements": ui, "oppElements": opp,
        "AdPenl": "Canvas/AdNotice", "topBar": "Canvas/TopBar", "JudgementPanel": "Canvas/Judgement",
        "sheIsReady": "Canvas/Ready", "needMoreCoins": "Canvas/NeedMoreCoins",
        "needCoinsTitle": "Canvas/NeedMoreCoins/Card/Title", "needCoinsMessage": "Canvas/NeedMoreCoins/Card/Message",
        "videoNotAvalible": "Canvas/NoVideo",
        "videoPanel": "Canvas/VideoPanel", "coinPanel": "Canvas/CoinPanel", "LevelComplete": "Canvas/LevelComplete",
        "decisionPanel": "Canvas/Decision", "WinerPanel": "Canvas/Winner", "LoserPanel": "Canvas/Loser",
        "LoadingPanel": "Canvas/LoadingPanel", "fillBar": "Canvas/LoadingPanel/Bar/Fill",
        "scorePartical": "Canvas/ScoreBurst", "Confetti": "Canvas/Confetti",
        "playerIcon": "Canvas/TopBar/PlayerIcon", "BotIcon": "Canvas/TopBar/BotIcon", "botSprites": AVATARS,
        "TotalCoins": "Canvas/TopBar/Coins/Count", "totalScore": "Canvas/TopBar/ScorePill/Total",
        "PlayerName": "Canvas/TopBar/PlayerName", "OpponentName": "Canvas/TopBar/OpponentName",
        "itemSelectSFX": "Sounds/ItemSelect", "purchaseSFX": "Sounds/Purchase", "CategorySFX": "Sounds/Category",
        "winSFX": "Sounds/Win", "LoseSFX": "Sounds/Lose",
        "itemUnlockSFX": "Sounds/ItemUnlock", "scoreTickSFX": "Sounds/ScoreTick",
        "CharactorMover": "Canvas/Stage/Player", "OpponentMover": "Canvas/Stage/Opponent",
        "coinsAdder": "Canvas/Decision/CoinCounter", "scorecard": "Canvas/LevelComplete/Scorecard",
        "liveScores": "Canvas/Judgement/Desk/Scores",
        "playerCount": "Canvas/Judgement/Board/PlayerPlate/Count",
        "opponentCount": "Canvas/Judgement/Board/OpponentPlate/Count",
        "playerCrown": "Canvas/Judgement/Board/PlayerPlate/Crown",
        "opponentCrown": "Canvas/Judgement/Board/OpponentPlate/Crown",
        "winnerRays": "Canvas/Stage/WinnerRays", "coinsGain": "Canvas/TopBar/Coins/Gain",
        "deskPlayerIcon": "Canvas/Judgement/Desk/You/Avatar", "deskBotIcon": "Canvas/Judgement/Desk/Rival/Avatar",
        "deskPlayerName": "Canvas/Judgement/Desk/You/Name", "deskOpponentName": "Canvas/Judgement/Desk/Rival/Name",
        "selectionSelectedSprite": f"contest/item_frame_chosen_{mode}", "selectionDefaultSprite": f"contest/item_frame_{mode}",
        "CatagoryDefaultSprites": "contest/category_frame", "CatagorySelectedSprites": "contest/category_frame_current",
    }

    me = f"Canvas/{CONTROLLER}"
    strips = [strip(mode, c, 0) for c in cats if c != "Dress"] + [strip(mode, "Dress", 0)]
    canvas_children = [
        {"name": "BgImage", "stretch": True, "comment": "The background category's layer: behind everything.",
         "components": [image(picture(mode, "BackGround", 0), raycastTarget=False)]},
        {"name": "Stage", "stretch": True, "comment": "The two models; the movers slide them (z zooms).",
         "children": [
             {"name": "WinnerRays", "active": False, "pos": [50, 250], "size": [1080, 1080],
              "comment": "Behind the player's model where the result leaves it, on a win only.",
              "components": [image("contest/decision_rays", raycastTarget=False, color="#ffffffb0"),
                             {"type": "MRS_Manager", "rotateOnStart": True, "rotateTarget": 360,
                              "rotateTime": 12, "rotateLoop": "Loop"}]},
             {"name": "Opponent", "active": False, "pos": [800, -150, 0], "scale": 0.5,
              "comment": "Drawn at half scale with its figure at twice: the result's shrink to half "
                         "leaves the opponent at full size beside the player.",
              "components": [{"type": "MRS_Manager", "moveEase": "OutCubic", "moveSound": "Sounds/Whoosh"}],
              "children": [{**model("Figure", False, True, [0, 0], "model/body_b"), "scale": 2}]},
             model("Player", True, True, [-700, -150, 200], None)]},
        {"name": "SurpriseSparkle", "pos": [0, 160], "size": [10, 10],
         "comment": "Surprise me's sparkle: a burst around the model as the new look goes on.",
         "components": [{"type": "ParticleEffect", "sprite": "ui/sparkle", "count": 36, "playOnAwake": False,
                         "lifetime": 0.9, "minSpeed": 220, "maxSpeed": 620, "spread": 360, "gravity": 0,
                         "startSize": 56, "endSize": 8, "spin": 180,
                         "colors": ["#fff1d6", "#ffd36e", "#ff8fc8", "#ffffff"]}]},
        {"name": "TopBar", "anchor": [0.5, 1], "pivot": [0.5, 1], "size": [1080, 180],
         "components": [image("ui/top_bar")],
         "children": [
             {"name": "PlayerIcon", "pos": [-455, 0], "size": [130, 130],
              "components": [image(AVATARS[0], raycastTarget=False)]},
             label("PlayerName", "Player", [-290, 0], [190, 60], 40, outline=(2, "#7a1e52")),
             {"name": "Coins", "pos": [0, 0], "size": [300, 95], "components": [image("ui/coin_plate")],
              "children": [label("Count", "0", [32, 8], [190, 48], 44, color="#fff1d6"),
                           label("Gain", "", [30, -95], [260, 64], 52, color="#fff1d6", outline=(3, "#7a1e52"))
                           | {"active": False, "comment": "What a coin video paid, for a moment."}]},
             label("OpponentName", "", [290, 0], [190, 60], 40, outline=(2, "#4a2a7a")),
             {"name": "BotIcon", "pos": [455, 0], "size": [130, 130],
              "components": [image(AVATARS[1], raycastTarget=False)]},
             {"name": "Home", "pos": [-475, -285], "size": [100, 100],
              "comment": "The way out while dressing: asks first, then leaves through the mode's own exit. "
                         "It goes with the top bar, so the judging has none.",
              "components": [image("ui/btn_home"),
                             {"type": "Button", "onClick": [bind("Canvas/LeaveDialog", "PanelSwitch", "Show")]}]},
             {**button("SurpriseMe", "ui/button_pink_small", [330, -160], [300, 110], "SURPRISE ME",
                       [bind(me, mode, "SurpriseMe"), bind("Canvas/SurpriseSparkle", "ParticleEffect", "Play")],
                       fsize=40),
              "comment": "A random unlocked item in every category, each chosen as a tap would choose it."},
    {"name": "ScorePill", "pos": [-330, -160], "size": [300, 97],
         "components": [image("ui/score_pill", raycastTarget=False)],
         "children": [{"name": "Total", "pos": [35, 2], "size": [195, 53],
                       "components": [text("0", 44, color="#5c1c51")],
                       "children": [{"name": "Burst", "comment": "Child 0 of the total: its effect and sound "
                                                               "play when a score lands.",
                                     "components": [
                                         {"type": "ParticleEffect", "sprite": "ui/score_star", "count": 18,
                                          "playOnAwake": False, "lifetime": 0.7, "minSpeed": 150,
                                          "maxSpeed": 380, "gravity": 0, "startSize": 40, "endSize": 10,
                                          "colors": ["#ffd36e", "#ff8fc8", "#ffffff"]},
                                         {"type": "SoundSource", "clip": "score_burst"}]}]}]},
         ]},
        {"name": "BannerSpace", "anchor": [0.5, 0], "pivot": [0.5, 0], "size": [1080, BANNER_H],
         "comment": "The bottom ad banner's place: the wardrobe and the result cards sit above it.",
         "components": [image("", color="#3a1036", raycastTarget=False)]},
        {"name": "Keys", "comment": "The arrow keys walk the wardrobe; the focus ring also shows the default "
                                    "button of a panel on top (an offer, the ready prompt, the result). It "
                                    "sits outside the wardrobe so the result's buttons get the ring too.",
         "components": [{"type": "StripNavigator", "strips": "Canvas/Wardrobe/Strips",
                         "categories": "Canvas/Wardrobe/Categories/Content", "focusRing": "Canvas/FocusRing",
                         "ringSprite": "ui/focus_ring", "wideRingSprite": "ui/focus_ring_wide"}]},
        {"name": "Wardrobe", "anchor": [0.5, 0], "pivot": [0.5, 0], "pos": [0, BANNER_H],
         "size": [1080, CAT_H + GAP + STRIP_H],
         "comment": "Every strip is active at the start so the mode collects its items; the dress strip "
                    "is last, drawn on top, until a category is chosen.",
         "children": [
             {"name": "Categories", "anchor": [0.5, 1], "pivot": [0.5, 1], "size": [1080, CAT_H],
              "components": [image("", color="#5c1c51e0"), {"type": "RectMask"},
                             {"type": "ScrollRect", "content": "./Content"},
                             {"type": "ScrollViewSystem", "_leftButton": "../ScrollLeft",
                              "_rightButton": "../ScrollRight", "ScrollSpeed": 0.02, "PageMargin": CAT_TAB + 8}],
              "children": [{"name": "Content", "anchor": [0, 0.5], "pivot": [0, 0.5], "size": [2000, CAT_BUTTON],
                            "components": [{"type": "HorizontalLayout", "spacing": 10, "paddingLeft": CAT_TAB + 8,
                                            "paddingRight": CAT_TAB + 8}],
                            "children": [category_button(c, i) for i, c in enumerate(cats)]}]},
             {"name": "Strips", "anchor": [0.5, 0], "pivot": [0.5, 0], "size": [1080, STRIP_H],
              "children": strips},
             # The category strip's arrows, in opaque bands at its ends that the
             # buttons slide under; a page is the seven buttons between them.
             {"name": "ScrollLeft", "anchor": [0, 1], "pivot": [0, 1], "pos": [0, 0], "size": [CAT_TAB, CAT_H],
              "components": [image("", color=CAT_BAND), {"type": "ButtonScroll"}],
              "children": [{"name": "Arrow", "stretch": True,
                            "components": [image("ui/arrow_left", raycastTarget=False)]}]},
             {"name": "ScrollRight", "anchor": [1, 1], "pivot": [1, 1], "pos": [0, 0], "size": [CAT_TAB, CAT_H],
              "components": [image("", color=CAT_BAND), {"type": "ButtonScroll"}],
              "children": [{"name": "Arrow", "stretch": True,
                            "components": [image("ui/arrow_right", raycastTarget=False)]}]},
         ]},
        ready_prompt(me, mode),
        judgement(cats),
        {"name": "Confetti", "active": False, "anchor": [0.5, 1], "pos": [0, 40],
         "comment": "Under the coin counter and the result cards, so it never covers the count or the "
                    "scorecard's numbers. It rains for 2.5 s and is gone once the last piece has fallen.",
         "components": [cue("confetti_pop"), {"type": "ParticleEffect", "sprite": "ui/confetti", "count": 70, "burst": False,
                         "loop": False, "duration": 2.5, "direction": 270, "spread": 50, "minSpeed": 200,
                         "maxSpeed": 600, "gravity": 300, "lifetime": 3.2, "startSize": 30, "endSize": 26,
                         "spin": 360, "colors": ["#ff5fa2", "#ffd36e", "#8fd3ff", "#b78cff", "#ffffff"]}]},
        {"name": "Decision", "active": False, "stretch": True, "components": [keys()],
         "comment": "Child 0 (what the award adds) is hidden when the result settles; child 1 counts the award "
                    "in. The keys may not skip the judging or the count.",
         "children": [
             label("Gain", "", [0, -215], [380, 70], 56, color="#fff1d6", outline=(3, "#7a1e52"))
             | {"anchor": [0.5, 1]},
             {"name": "CoinCounter", "anchor": [0.5, 1], "pos": [0, -110], "size": [380, 120],
              "components": [image("ui/coin_plate"),
                             {"type": "CoinsAdder", "coins": "./Count", "coinSound": "./Sound",
                              "coinsAnim": "./Sparkle", "gain": "../Gain"}],
              "children": [label("Count", "0", [40, 10], [240, 60], 54, color="#fff1d6"),
                           {"name": "Sound", "components": [{"type": "SoundSource", "clip": "coins_count",
                                                             "loop": True}]},
                           {"name": "Sparkle", "active": False, "pos": [-140, 0],
                            "components": [{"type": "ParticleEffect", "sprite": "ui/sparkle", "count": 10,
                                            "burst": False, "loop": True, "gravity": 0, "minSpeed": 60,
                                            "maxSpeed": 160, "startSize": 30, "endSize": 6,
                                            "colors": ["#ffd36e", "#fff1d6"]}]}]},
         ]},
        result_panel("Winner", "contest/panel_win", "You win!", "The judges loved your look."),
        result_panel("Loser", "contest/panel_lose", "So close!", "Your look was lovely. Try another style!"),
        level_complete(mode, me, cats),
        {"prefab": "LookCard", "name": "ShareCard", "active": False,
         "comment": "The look as the result panel's Share draws it; shown only for the drawing."},
        offer_panel("CoinPanel", "contest/panel_coin_offer", "UNLOCK", "coin", mode, me),
        offer_panel("VideoPanel", "contest/panel_video_offer", "FREE LOOK", "video", mode, me),
        dim("NeedMoreCoins", [
            {"name": "Card", "size": [860, 900], "components": [image("contest/panel_need_coins")],
             "children": [label("Title", "GET COINS", [0, 390], [600, 80], 56, font="Lato-Black"),
                          label("Message", "Watch a video and get 2000 coins!", [0, -150], [760, 200], 46,
                                color="#7a1e52", wrap=True),
                          button("Watch", "ui/button_pink", [0, -355], [600, 200], "WATCH",
                                 [bind(me, mode, "GetRewardedCoins")]),
                          {**close_button("Canvas/NeedMoreCoins"), "pos": [390, 380]}]}],
            "Shown by a purchase short of coins (NOT ENOUGH COINS, with how many are missing) and by the "
            "coin offer's COINS button (GET COINS); the mode sets which. The offer's card under it is "
            "hidden meanwhile.", sound="denied",
            key_panel=keys("./Card/Close", "./Card/Watch"), covers="Canvas/CoinPanel/Card"),
        {"name": "NoVideo", "active": False, "pos": [0, 200], "size": [840, 240],
         "components": [image("contest/notice_no_video"), cue("denied")],
         "children": [label("Text", "No video right now. Try again soon!", [95, 8], [560, 160], 44,
                            color="#fff1d6", wrap=True)]},
        leave_dialog(me, mode),
        {"name": "AdNotice", "active": False, "stretch": True,
         "components": [image("", color="#1a0719a0"), keys()],
         "children": [{"name": "Card", "size": [840, 240], "components": [image("ui/ad_notice")],
                       "children": [label("Text", "An ad is coming up...", [95, 8], [560, 160], 48,
                                          color="#2e0828")]}]},
        {"name": "ScoreBurst", "active": False, "size": [90, 90],
         "comment": "The template of the score burst: a star that flies from the chosen item to the total.",
         "components": [image("ui/score_star", color="#ffd36e", raycastTarget=False),
                        {"type": "MRS_Manager", "moveOnStart": True, "moveTarget": [0, 0, 0], "moveTime": 0.9,
                         "moveEase": "InOutCubic"},
                        {"type": "ParticleEffect", "sprite": "ui/sparkle", "count": 8, "lifetime": 0.6,
                         "minSpeed": 40, "maxSpeed": 120, "gravity": 0, "startSize": 26, "endSize": 4,
                         "colors": ["#fff1d6", "#ffd36e"]}]},
        {"name": CONTROLLER, "components": [controller]},
        loading_panel(),
        {"name": "FocusRing", "active": False, "size": [248, 248],
         "comment": "The keyboard focus, laid over the focused item or default button by the wardrobe's "
                    "StripNavigator; hidden until a key is used.",
         "components": [image("ui/focus_ring", raycastTarget=False)]},
    ]
    return {"data": {"wardrobe": mode}, "objects": [
        {"name": "Sounds", "children": [
            {"name": n, "components": [{"type": "SoundSource", "clip": clip}]}
            for n, clip in (("ItemSelect", "item_select"), ("Purchase", "purchase"), ("Category", "category_switch"),
                            ("Win", "win"), ("Lose", "lose"), ("Whoosh", "whoosh"),
                            ("ItemUnlock", "item_unlock"), ("ScoreTick", "score_tick"))]},
        {"name": "Canvas", "stretch": True, "children": canvas_children,
         "comment": "With no panel open, the back key does what the home button does.",
         "components": [{"type": "Canvas"}, keys("Canvas/TopBar/Home", modal=False)]},
    ]}


# The ready prompt sits in the score pill's row, between the pill and Surprise
# me, above the model's head at the full-figure position: it never covers the
# dress, the shoes or a long hem chosen after it.
READY_Y, READY_SIZE = -250, [300, 120]


def ready_prompt(me, mode):
    return {"name": "Ready", "active": False, "anchor": [0.5, 1], "pos": [0, READY_Y], "size": READY_SIZE,
            "comment": "A compact Submit, shown once the four required categories are chosen.",
            "components": [keys(default="./Submit", modal=False)],
            "children": [button("Submit", "contest/submit_button", [0, 0], [700, 280], "SUBMIT",
                                [bind(me, mode, "Submit")], fsize=80, scale=0.43)]}


def leave_dialog(me, mode):
    """Asked before a contest is left: Leave goes out the way the result's Home
    does (an interstitial, the loading bar to the main menu); Stay and the back
    key go back to the dressing."""
    leave = button("Yes", "ui/button_pink_small", [190, -150], [330, 140], "LEAVE",
                   [bind("Canvas/LeaveDialog", "PanelSwitch", "Hide"), bind(me, mode, "Play", "MyMainMenu")],
                   fsize=52)
    stay = button("No", "ui/button_plum_small", [-190, -150], [330, 140], "STAY",
                  [bind("Canvas/LeaveDialog", "PanelSwitch", "Hide")], fsize=52)
    return dim("LeaveDialog", [
        {"name": "Card", "pos": [0, 60], "size": [860, 560], "components": [image("ui/panel_card")],
         "children": [label("Title", "Leave this contest?", [0, 150], [720, 90], 64, font="Lato-Black",
                            color="#7a1e52"),
                      label("Body", "This look will not be judged.", [0, 30], [720, 70], 44, color="#5c1c51"),
                      stay, leave]}],
        "Asked by the home button and the back key while dressing.", sound="panel_open",
        key_panel=keys("./Card/No", "./Card/Yes"))


BOARD_SCALE = 0.58  # the board over the models' heads (a pulsing hair top reaches 308 units below the top)
DESK_H = 340


def judgement(cats):
    """The judging stage: the board of totals above the models' heads, the
    judges' desk in front of their feet with each side's avatar and name
    under its model and every category's two scores as the judging adds them."""
    def plate(name, x, sprite):
        return {"name": name, "pos": [x, -22], "size": [420, 160], "components": [image(sprite)],
                "children": [
                    label("Total", "", [0, 6], [320, 70], 64, font="Lato-Black") | {"active": False},
                    label("Count", "", [0, 6], [320, 86], 80, font="Lato-Black"),
                    {"name": "Crown", "active": False, "pos": [0, 160], "size": [220, 176],
                     "comment": "Over the plate of the side the decision goes to.",
                     "components": [image("contest/verdict_crown", raycastTarget=False, preserveAspect=True)]}]}

    def side(name, x, avatar, colour):
        return {"name": name, "pos": [x, DESK_H / 2 - 58], "size": [400, 96],
                "children": [{"name": "Avatar", "pos": [-150 if x < 0 else 150, 0], "size": [96, 96],
                              "components": [image(avatar, raycastTarget=False)]},
                             label("Name", "", [40 if x < 0 else -40, 0], [270, 60], 44, outline=(3, colour))]}

    column = 80  # twelve across the desk's well; the layout centres however many there are

    def cell(c):
        return {"name": c, "size": [column, 170],
                "children": [
                    {"name": "Icon", "pos": [0, 52], "size": [54, 54],
                     "components": [image(f"contest/cat_{c}", raycastTarget=False, preserveAspect=True)]},
                    label("Player", "", [0, -4], [column - 2, 44], 34, font="Lato-Black", color="#ff9cc8"),
                    label("Opponent", "", [0, -52], [column - 2, 44], 34, font="Lato-Black", color="#c8b0f0")]}

    return {"name": "Judgement", "active": False, "stretch": True,
            "components": [cue("drum_roll"), keys()],
            "comment": "Modal while the judges add up the looks; hidden once the decision has settled.",
            "children": [
                {"name": "Board", "anchor": [0.5, 1], "pivot": [0.5, 1], "size": [1080, 520],
                 "scale": BOARD_SCALE, "components": [image("contest/judge_board")],
                 "children": [label("Heading", "JUDGES' SCORES", [0, 182], [520, 70], 56, font="Lato-Black"),
                              plate("PlayerPlate", -270, "contest/score_plate_player"),
                              plate("OpponentPlate", 270, "contest/score_plate_opponent")]},
                {"name": "Desk", "anchor": [0.5, 0], "pivot": [0.5, 0], "pos": [0, BANNER_H],
                 "size": [1080, DESK_H], "components": [image("contest/judges_desk", raycastTarget=False)],
                 "children": [
                     side("You", -330, AVATARS[0], "#7a1e52"),
                     side("Rival", 330, AVATARS[1], "#4a2a7a"),
                     {"name": "Scores", "pos": [0, -70], "size": [1000, 170],
                      "comment": "Each category's two scores, filled in as the judging adds them.",
                      "components": [{"type": "Scorecard", "rows": "./Rows", "playerColor": "#ff9cc8",
                                      "opponentColor": "#c8b0f0", "plainColor": "#c8b0c0"}],
                      "children": [{"name": "Rows", "size": [1000, 170],
                                    "components": [{"type": "HorizontalLayout", "spacing": 3}],
                                    "children": [cell(c) for c in cats]}]}]}]}


def result_panel(name, sprite, title, body):
    return {"name": name, "active": False, "pos": [0, -440], "size": [900, 900], "scale": 0.78,
            "components": [image(sprite)],
            "children": [label("Title", title, [0, -8], [640, 90], 72, font="DancingScript-Bold",
                               outline=(3, "#7a1e52")),
                         label("Body", body, [0, -265], [760, 260], 48, color="#7a1e52", wrap=True)]}


# How the scorecard names a category.
SHOWN_NAMES = {"EyeBrow": "Eyebrows", "EyeShades": "Eye shades", "EarRings": "Earrings", "NeckLace": "Necklace",
               "Bangels": "Bangles", "BackGround": "Backdrop"}
ROWS_PER_COLUMN, ROW_H, COLUMN_W = 6, 52, 410
PLAYER_PINK, RIVAL_PURPLE = "#c8306f", "#5a3496"


def score_row(category, index):
    """One category on the scorecard: its icon and name, the player's score and
    the opponent's, each with the mark that shows who took it."""
    column, line = divmod(index, ROWS_PER_COLUMN)
    x = (column - 0.5) * COLUMN_W
    y = 118 - line * ROW_H
    stripe = "#fde6f0" if line % 2 == 0 else "#fff7fa"
    mark = lambda name, at: {"name": name, "active": False, "pos": [at, 0], "size": [28, 28],
                             "components": [image("ui/tick", raycastTarget=False)]}
    return {"name": category, "pos": [x, y], "size": [COLUMN_W - 16, ROW_H - 6],
            "components": [image("", color=stripe, raycastTarget=False)],
            "children": [
                {"name": "Icon", "pos": [-170, 0], "size": [44, 44],
                 "components": [image(f"contest/cat_{category}", raycastTarget=False, preserveAspect=True)]},
                label("Name", SHOWN_NAMES.get(category, category), [-86, 0], [128, 46], 30, color="#7a1e52"),
                mark("PlayerMark", -14),
                label("Player", "", [44, 0], [86, 46], 36, font="Lato-Black", color=PLAYER_PINK),
                mark("OpponentMark", 96),
                label("Opponent", "", [152, 0], [86, 46], 36, font="Lato-Black", color=RIVAL_PURPLE)]}


def level_complete(mode, me, cats):
    """The last result card: stars and award, the scorecard, the way out.
    Child 0 shows on a win, child 1 on a loss (the judging picks them by index)."""
    def stars(name, picture, award, title, active):
        return {"name": name, "active": active, "pos": [0, 242], "size": [880, 140],
                "children": [{"name": "Stars", "pos": [-210, 0], "size": [290, 136],
                              "components": [image(picture, raycastTarget=False)]},
                             label("Award", award, [240, 2], [220, 60], 48, color="#fff1d6"),
                             label("Title", title, [0, 154], [600, 76], 60, font="Lato-Black")]}
    heads = []
    for column in (0, 1):
        x = (column - 0.5) * COLUMN_W
        heads += [label(f"You{column}", "YOU", [x + 44, 0], [90, 32], 28, font="Lato-Black", color=PLAYER_PINK),
                  label(f"Rival{column}", "RIVAL", [x + 152, 0], [90, 32], 28, font="Lato-Black",
                        color=RIVAL_PURPLE)]
    card = {"name": "Scorecard", "pos": [0, -28], "size": [840, 384],
            "comment": "What the judging added per category, for each side; a tick marks who took it.",
            "components": [{"type": "Scorecard", "rows": "./Rows", "playerTotal": "./Totals/Player",
                            "opponentTotal": "./Totals/Opponent", "tieNote": "./Tie",
                            "playerColor": PLAYER_PINK, "opponentColor": RIVAL_PURPLE,
                            "plainColor": "#a08898"}],
            "children": [
                {"name": "Heads", "pos": [0, 170], "size": [840, 30], "children": heads},
                {"name": "Rows", "size": [840, 384], "children": [score_row(c, i) for i, c in enumerate(cats)]},
                {"name": "Totals", "pos": [0, -240], "size": [760, 76], "children": [
                    label("Label", "TOTAL", [-250, 2], [200, 50], 36, font="Lato-Black", color="#fff1d6"),
                    label("Player", "", [10, 2], [220, 56], 44, font="Lato-Black", color="#ff9cc8"),
                    label("Opponent", "", [240, 2], [220, 56], 44, font="Lato-Black", color="#c8b0f0")]},
                {"name": "Tie", "active": False, "pos": [220, 210], "size": [340, 34],
                 "components": [text("A tie goes to you!", 26, color="#7a1e52")]}]}
    return {"name": "LevelComplete", "active": False, "anchor": [0.5, 0], "pivot": [0.5, 0],
            "pos": [0, BANNER_H + 10], "size": [940, 940],
            "components": [image("contest/panel_level_complete"), keys("./Home", "./Next")],
            "comment": "Child 0 shows on a win, child 1 on a loss; the scorecard says why. Back goes home, "
                       "Enter to the next contest.",
            "children": [
                stars("StarsWin", "contest/level_stars_win", "+2000", "You win!", False),
                stars("StarsLose", "contest/level_stars_lose", "+300", "So close!", True),
                card,
                button("Next", "ui/button_gold_small", [-300, -388], [280, 120], "NEXT",
                       [bind(me, mode, "Play", "Selection")], fsize=46),
                share_button(),
                button("Home", "ui/button_plum_small", [300, -388], [280, 120], "HOME",
                       [bind(me, mode, "Play", "MyMainMenu")], fsize=46),
                label("ShareToast", "", [0, 520], [1040, 60], 34, color="#fff1d6", outline=(3, "#4a1a3a"))
                | {"active": False}]}


def share_button():
    """Keeps a picture of the look just judged (the lookbook's newest) under looks/."""
    b = button("Share", "ui/button_pink_small", [0, -388], [280, 120], "SHARE",
               [bind("Canvas/LevelComplete/Share", "LookShare", "Share")], fsize=46)
    b["components"].append({"type": "LookShare", "card": "Canvas/ShareCard",
                            "toast": "Canvas/LevelComplete/ShareToast"})
    return b


def offer_panel(name, sprite, title, kind, mode, me):
    item_field = "Item"
    card = [label("Title", title, [0, 500], [500, 80], 56, font="Lato-Black"),
            {"name": item_field, "pos": [0, 130], "size": [320, 320],
             "components": [image("", raycastTarget=False, preserveAspect=True)]},
            label("Score", "", [30, -140], [220, 70], 52, color="#5c1c51"),
            close_button(f"Canvas/{name}")]
    if kind == "coin":
        card += [label("Price", "", [40, -262], [260, 80], 56, color="#fff1d6"),
                 button("Buy", "ui/button_pink_small", [-200, -440], [380, 150], "BUY",
                        [bind(me, mode, "CoinUnlock")], fsize=56),
                 button("GetCoins", "ui/button_gold_small", [200, -440], [380, 150], "COINS",
                        [bind(me, mode, "NeedMoreCoins")], fsize=56)]
    else:
        card += [label("Free", "Watch", [40, -262], [260, 80], 52, color="#fff1d6"),
                 button("Watch", "ui/button_pink", [0, -440], [600, 200], "WATCH VIDEO",
                        [bind(me, mode, "CheckVideoStatus")], fsize=56)]
    default = "./Card/Buy" if kind == "coin" else "./Card/Watch"
    return dim(name, [{"name": "Card", "size": [860, 1120], "scale": 0.9, "components": [image(sprite)],
                       "children": card}],
               "An offer to unlock the pressed item; choosing a category closes it.", sound="panel_open",
               key_panel=keys("./Card/Close", default))


def loading_panel():
    # As the menu's and the mode picker's: it leads out of this mode, so it
    # does not name it.
    return {"name": "LoadingPanel", "active": False, "stretch": True,
            "comment": "Covers the mode while the next scene loads, so its buttons take no more taps.",
            "components": [image("", color="#1a0719e0"), keys()],
            "children": [
                {"name": "Card", "pos": [0, -40], "size": [860, 560],
                 "components": [image("ui/panel_card", raycastTarget=False)]},
                {"name": "Emblem", "pos": [0, 250], "size": [260, 260],
                 "components": [image("ui/emblem", raycastTarget=False)]},
                label("Loading", "Loading...", [0, -10], [760, 110], 96, font="DancingScript-Bold",
                      color="#8a2a6b"),
                {"name": "Bar", "pos": [0, -150], "size": [700, 56],
                 "components": [image("ui/bar_track", raycastTarget=False)],
                 "children": [{"name": "Fill", "stretch": True,
                               "components": [image("ui/bar_fill", raycastTarget=False, fillAmount=0)]}]}]}


def item_prefab():
    return {
        "name": "ItemButton", "size": [ITEM, ITEM],
        "comment": "One wardrobe item: its picture fills the tile above the price badge (coins or a video) of a "
                   "locked item. The mode's wardrobe file sets its picture, score, lock, unlock kind and price; "
                   "the score is kept for the offer and the scorecard, never shown on the tile. The chosen "
                   "tile's button is not interactable yet drawn as it is (white): its frame shows the choice.",
        "components": [image("contest/item_frame"), {"type": "Button", "disabledColor": "#ffffffff"},
                       {"type": "ItemInfo", "itemBtn": ".", "itemIcon": "./Window/Icon", "LockIcon": "./Lock",
                        "VideoSlot": "./Video", "coinSlot": "./Coin", "ItemScore": "./Score"}],
        "children": [
            {"name": "Window", "pos": [0, ICON_Y], "size": [ICON_W, ICON_H], "components": [{"type": "RectMask"}],
             "children": [{"name": "Icon", "size": [ICON_W, ICON_H],
                           "components": [image("", raycastTarget=False, preserveAspect=True)]}]},
            {"name": "Score", "active": False, "size": [140, 38],
             "components": [text("", 30, color="#ffffff", outline=(2.5, "#7a1e52"))]},
            {"name": "Lock", "pos": [70, 70], "size": [50, 50], "components": [image("ui/badge_lock",
                                                                                     raycastTarget=False)]},
            {"name": "Video", "active": False, "pos": [0, -76], "size": [52, 52],
             "components": [image("ui/badge_video", raycastTarget=False)]},
            {"name": "Coin", "active": False, "pos": [0, -76], "size": [160, 64], "scale": 0.72,
             "components": [image("ui/badge_coin", raycastTarget=False)],
             "children": [label("Price", "", [24, 3], [90, 44], 36, color="#fff1d6")]},
        ]}


def write(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def write_patch(path, patch):
    """A patch with one line per removed path and per override, so a change
    to one mode reads as a change of a line or two."""
    def one(value):
        return json.dumps(value, ensure_ascii=False)
    lines = []
    for key, value in patch.items():
        if key == "remove":
            lines.append(f' "remove": [\n' + ",\n".join(f"  {one(p)}" for p in value) + "\n ]")
        elif key == "overrides":
            lines.append(f' "overrides": {{\n' + ",\n".join(f"  {one(p)}: {one(v)}" for p, v in value.items())
                         + "\n }")
        else:
            lines.append(f" {one(key)}: {one(value)}")
    with open(path, "w") as f:
        f.write("{\n" + ",\n".join(lines) + "\n}\n")


def main():
    write(os.path.join(CONTENT, "prefabs", "ItemButton.json"), item_prefab())
    # Each mode's whole tree, then what all four share as the base and what
    # each sets apart as its patch.
    base, patches = scene_split.split({mode: scene(mode) for mode in MODES}, BASE, {mode: ROLE for mode in MODES})
    base["comment"] = ("The contest scene every mode is built on; each <Mode>.json names it as its base and says "
                       "what the mode sets apart. Written by tools/make_contest_scenes.py.")
    write(os.path.join(CONTENT, "scenes", f"{BASE}.json"), base)
    for mode, patch in patches.items():
        write_patch(os.path.join(CONTENT, "scenes", f"{mode}.json"), patch)


if __name__ == "__main__":
    command_line(__doc__)
    main()
