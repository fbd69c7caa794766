"""The four wardrobes: which item each number is, per mode and category.

Items rise in splendour with their number and item 14 is the showpiece; the
tables below say what each one is, the constructions in the category modules
draw it.
"""
from . import accessories, dress, hair, makeup
from .model import FRAME
from .themes import THEMES

MODES = list(THEMES)

CATEGORIES = {
    "BridalFashiomMode": ["Dress", "Hair", "EyeBrow", "EyeShades", "Lipstick", "EarRings", "NeckLace", "Bangels",
                          "Mehndi", "Bag", "Shoes"],
    "DressUpDashMode": ["Dress", "Hair", "EyeBrow", "EyeShades", "Lipstick", "EarRings", "NeckLace", "Bangels",
                        "Mehndi", "Bag", "Shoes"],
    "FashionDivaMode": ["Dress", "Hair", "EyeBrow", "EyeShades", "Lipstick", "EarRings", "NeckLace", "Bangels",
                        "Bag", "Shoes"],
    "FashionSagaMode": ["Dress", "Hair", "EyeBrow", "EyeShades", "Blush", "Lipstick", "EarRings", "NeckLace",
                        "Bangels", "Bag", "Shoes"],
}

DRAW = {
    "Dress": dress.draw,
    "Hair": hair.draw,
    "EyeBrow": makeup.eyebrow,
    "EyeShades": makeup.eyeshades,
    "Lipstick": makeup.lipstick,
    "Blush": makeup.blush,
    "EarRings": accessories.earrings,
    "NeckLace": accessories.necklace,
    "Bangels": accessories.bangels,
    "Mehndi": accessories.mehndi,
    "Bag": accessories.bag,
    "Shoes": accessories.shoes,
}

# What the Model prefab shows on each layer until the contest scene sets it.
PROVISIONAL = {cat: f"wardrobe/BridalFashiomMode/{cat}_00" for cat in CATEGORIES["BridalFashiomMode"]}
PROVISIONAL["Blush"] = "wardrobe/FashionSagaMode/Blush_00"


def spec_of(mode, cat, i):
    look = dict(THEMES[mode][cat][i])
    look["level"] = i
    look["mode"] = mode
    return look


def generate(mode_filter=None):
    for mode in MODES:
        if mode_filter and mode != mode_filter:
            continue
        for cat in CATEGORIES[mode]:
            table = THEMES[mode].get(cat)
            if not table:
                continue
            for i in range(len(table)):
                yield mode, cat, i, DRAW[cat](spec_of(mode, cat, i), FRAME[cat])
