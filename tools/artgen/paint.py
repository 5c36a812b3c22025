"""Drawing helpers: supersampled canvases and seamless noise."""

import random

from PIL import Image, ImageDraw

TILE = 50
# Everything is drawn this many times larger and shrunk at the end for smooth edges.
SCALE = 4


def rgba(color, alpha=255):
    return tuple(color[:3]) + (alpha,)


def shade(color, factor):
    return tuple(max(0, min(255, int(c * factor))) for c in color[:3])


def noise_tile(seed, base, spread, specks, size=TILE, speck_colors=()):
    """A tile-sized texture that repeats without seams: random per-pixel
    variation plus small specks drawn with wrap-around."""
    rng = random.Random(seed)
    img = Image.new("RGBA", (size, size), rgba(base))
    px = img.load()
    for y in range(size):
        for x in range(size):
            v = rng.uniform(-spread, spread)
            px[x, y] = rgba(tuple(int(max(0, min(255, c + v))) for c in base))
    for _ in range(specks):
        x, y = rng.randrange(size), rng.randrange(size)
        color = rng.choice(speck_colors) if speck_colors else shade(base, rng.choice((0.8, 1.2)))
        r = rng.choice((0, 0, 1))
        for dx in range(-r, r + 1):
            for dy in range(-r, r + 1):
                px[(x + dx) % size, (y + dy) % size] = rgba(color)
    return img


class Canvas:
    """A block of cols x rows tiles drawn at SCALE; coordinates are in
    final pixels (floats allowed)."""

    def __init__(self, cols=1, rows=1, base=None, size=None):
        self.cols, self.rows = cols, rows
        self.size = size or (cols * TILE, rows * TILE)
        self.img = Image.new("RGBA", (self.size[0] * SCALE, self.size[1] * SCALE), (0, 0, 0, 0))
        if base is not None:
            self.fill_pattern(base)
        self.draw = ImageDraw.Draw(self.img)

    def fill_pattern(self, pattern, mask=None):
        big = pattern.resize((pattern.width * SCALE, pattern.height * SCALE), Image.NEAREST)
        layer = Image.new("RGBA", self.img.size, (0, 0, 0, 0))
        for y in range(0, self.img.height, big.height):
            for x in range(0, self.img.width, big.width):
                layer.paste(big, (x, y))
        if mask is not None:
            self.img.paste(layer, (0, 0), mask)
        else:
            self.img.alpha_composite(layer)

    @staticmethod
    def _box(x0, y0, x1, y1):
        return [round(x0 * SCALE), round(y0 * SCALE), round(x1 * SCALE) - 1, round(y1 * SCALE) - 1]

    def layer(self):
        """A transparent layer of the same size, to blend with put()."""
        return Layer(self)

    def rect(self, x0, y0, x1, y1, fill):
        self.draw.rectangle(self._box(x0, y0, x1, y1), fill=rgba(fill) if len(fill) == 3 else fill)

    def rounded(self, x0, y0, x1, y1, radius, fill, outline=None, width=0):
        self.draw.rounded_rectangle(self._box(x0, y0, x1, y1), radius=radius * SCALE,
                                    fill=_c(fill), outline=_c(outline), width=round(width * SCALE))

    def ellipse(self, x0, y0, x1, y1, fill, outline=None, width=0):
        self.draw.ellipse(self._box(x0, y0, x1, y1), fill=_c(fill), outline=_c(outline),
                          width=round(width * SCALE))

    def circle(self, cx, cy, r, fill, outline=None, width=0):
        self.ellipse(cx - r, cy - r, cx + r, cy + r, fill, outline, width)

    def polygon(self, points, fill):
        self.draw.polygon([(x * SCALE, y * SCALE) for x, y in points], fill=_c(fill))

    def text(self, xy, text, font, fill, anchor="mm"):
        self.draw.text((xy[0] * SCALE, xy[1] * SCALE), text, font=font, fill=_c(fill), anchor=anchor)

    def line(self, points, fill, width):
        self.draw.line([(x * SCALE, y * SCALE) for x, y in points], fill=_c(fill),
                       width=round(width * SCALE), joint="curve")

    def mask(self):
        return Mask(self)

    def shrink(self):
        small = self.img.convert("RGBa").resize(self.size, Image.LANCZOS)
        return small.convert("RGBA")

    def tiles(self):
        """The shrunk picture cut into tiles, row by row."""
        small = self.shrink()
        return [[small.crop((c * TILE, r * TILE, (c + 1) * TILE, (r + 1) * TILE))
                 for c in range(self.cols)] for r in range(self.rows)]

    def tile(self):
        return self.tiles()[0][0]


class Layer(Canvas):
    def __init__(self, parent):
        self.parent = parent
        self.cols, self.rows, self.size = parent.cols, parent.rows, parent.size
        self.img = Image.new("RGBA", parent.img.size, (0, 0, 0, 0))
        self.draw = ImageDraw.Draw(self.img)

    def put(self):
        self.parent.img.alpha_composite(self.img)


class Mask:
    """An 8-bit mask drawn with the same coordinates as its canvas."""

    def __init__(self, canvas):
        self.img = Image.new("L", canvas.img.size, 0)
        self.draw = ImageDraw.Draw(self.img)

    def rounded(self, x0, y0, x1, y1, radius):
        self.draw.rounded_rectangle(Canvas._box(x0, y0, x1, y1), radius=radius * SCALE, fill=255)


def _c(color):
    if color is None:
        return None
    return rgba(color) if len(color) == 3 else color
