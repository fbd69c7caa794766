#!/usr/bin/env python3
"""Rasterise SVGs with the same SDL_image (nanosvg) the game draws with.

  tools/svg_raster.py png OUTDIR [--width W | --scale S] FILE.svg...
      writes OUTDIR/<name>.png for each file, for contact sheets
      (e.g. `montage OUTDIR/Dress_*.png -tile 5x -geometry +8+8 sheet.png`).
  tools/svg_raster.py time [--scale S | --fit N] [--repeat N] DIR...
      rasterises every SVG under each DIR at S times its own size (the size
      the model draws it at; 0.882 full figure, 2.5 close-up), or fitted into
      N x N (a button icon), and prints the total milliseconds per DIR (each
      file's best of N runs).

ImageMagick's own SVG reader draws differently from nanosvg, so previews
made with it can hide what the game gets wrong (named colours, clip paths).
"""
import argparse
import ctypes
import ctypes.util
import os
import re
import sys
import time

sdl = ctypes.CDLL(ctypes.util.find_library("SDL2") or "libSDL2-2.0.so.0")
img = ctypes.CDLL(ctypes.util.find_library("SDL2_image") or "libSDL2_image-2.0.so.0")
sdl.SDL_RWFromFile.restype = ctypes.c_void_p
sdl.SDL_RWFromFile.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
sdl.SDL_RWFromConstMem.restype = ctypes.c_void_p
sdl.SDL_RWFromConstMem.argtypes = [ctypes.c_void_p, ctypes.c_int]
sdl.SDL_RWclose.argtypes = [ctypes.c_void_p]
sdl.SDL_FreeSurface.argtypes = [ctypes.c_void_p]
sdl.SDL_GetError.restype = ctypes.c_char_p
img.IMG_LoadSizedSVG_RW.restype = ctypes.c_void_p
img.IMG_LoadSizedSVG_RW.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
img.IMG_SavePNG.argtypes = [ctypes.c_void_p, ctypes.c_char_p]


def natural_size(text):
    tag = text[text.find("<svg"):]
    tag = tag[:tag.find(">")]
    w = re.search(r'\swidth="([\d.]+)"', tag)
    h = re.search(r'\sheight="([\d.]+)"', tag)
    return float(w.group(1)), float(h.group(1))


def rasterise(text, width):
    data = text.encode()
    buf = ctypes.create_string_buffer(data, len(data))
    rw = sdl.SDL_RWFromConstMem(buf, len(data))
    surface = img.IMG_LoadSizedSVG_RW(rw, int(width), 0)
    sdl.SDL_RWclose(rw)
    if not surface:
        raise RuntimeError(sdl.SDL_GetError().decode())
    return surface


def svgs_under(path):
    if path.endswith(".svg"):
        return [path]
    out = []
    for root, _, files in os.walk(path):
        out += [os.path.join(root, f) for f in files if f.endswith(".svg")]
    return sorted(out)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    commands = parser.add_subparsers(dest="mode", required=True, metavar="png|time")
    png = commands.add_parser("png", help="write OUTDIR/<name>.png for each file")
    png.add_argument("outdir", metavar="OUTDIR")
    size = png.add_mutually_exclusive_group()
    size.add_argument("--width", type=float)
    size.add_argument("--scale", type=float)
    png.add_argument("files", metavar="FILE.svg", nargs="+")
    timing = commands.add_parser("time", help="print the milliseconds to rasterise every SVG under each DIR")
    size = timing.add_mutually_exclusive_group()
    size.add_argument("--scale", type=float)
    size.add_argument("--fit", type=float)
    timing.add_argument("--repeat", type=int, default=1)
    timing.add_argument("dirs", metavar="DIR", nargs="+")
    args = parser.parse_args(argv)
    mode = args.mode
    width, scale, fit = getattr(args, "width", None), args.scale, getattr(args, "fit", None)
    repeat = getattr(args, "repeat", 1)
    if repeat < 1:
        parser.error("--repeat takes a whole number above 0")
    rest = [args.outdir] + args.files if mode == "png" else args.dirs
    if mode == "png":
        outdir, files = rest[0], rest[1:]
        os.makedirs(outdir, exist_ok=True)
        for f in files:
            text = open(f).read()
            w, _ = natural_size(text)
            s = rasterise(text, width or w * (scale or 1))
            name = os.path.splitext(os.path.basename(f))[0]
            img.IMG_SavePNG(s, os.path.join(outdir, name + ".png").encode())
            sdl.SDL_FreeSurface(s)
        return 0
    for d in rest:
        files = svgs_under(d)
        texts = [open(f).read() for f in files]
        # each file's best of the repeats, summed: a busy machine slows single
        # runs, and the fastest run is the one closest to the picture's own cost
        best = 0.0
        for text in texts:
            w, h = natural_size(text)
            k = fit / max(w, h) if fit else (scale or 1)
            runs = []
            for _ in range(repeat):
                t0 = time.perf_counter()
                sdl.SDL_FreeSurface(rasterise(text, max(1, round(w * k))))
                runs.append((time.perf_counter() - t0) * 1000)
            best += min(runs)
        size = sum(len(t) for t in texts)
        at = f"fitted into {fit:g}" if fit else f"at scale {scale or 1:g}"
        print(f"{d}: {len(files)} files, {size / 1024:.0f} KiB, {best:.1f} ms {at}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
