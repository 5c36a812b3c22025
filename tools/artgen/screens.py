"""Title and victory pictures: the city at night with text on top.

The game shows a 1700 x 1500 picture stretched over its 1024 x 768 window,
so the text is laid out in window pixels (drawn at twice that size) and
squeezed into the picture at the end; on screen it comes out upright."""

import math

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

import city
import system_files

PICTURE = (1700, 1500)
WINDOW = (1024, 768)
DETAIL = 2

SANS_BOLD = system_files.LIBERATION_SANS_BOLD
SANS = system_files.LIBERATION_SANS
TITLE_FONT = system_files.DEJAVU_SANS_BOLD

POLICE_BLUE = (70, 140, 255)
ROBBER_ORANGE = (255, 156, 40)
GOLD = (255, 214, 90)
INK = (12, 16, 30)


def font(path, size):
    return ImageFont.truetype(path, round(size * DETAIL))


# ---- the backdrop, in world pixels ----

def place_car(img, car, centre, heading, shadow=True):
    """Paste a car facing `heading` degrees clockwise from up."""
    turned = car.rotate(-heading, resample=Image.BICUBIC, expand=True)
    x = round(centre[0] - turned.width / 2)
    y = round(centre[1] - turned.height / 2)
    if shadow:
        alpha = turned.getchannel("A").filter(ImageFilter.GaussianBlur(3))
        dark = Image.new("RGBA", turned.size, (0, 0, 0, 0))
        dark.putalpha(alpha.point(lambda a: a * 0.6))
        img.alpha_composite(dark, (x + 4, y + 5))
    img.alpha_composite(turned, (x, y))


def glow(light, centre, radius, color, strength=1.0):
    """Add a soft round light to a light map."""
    x, y = centre
    spot = Image.new("RGB", light.size, (0, 0, 0))
    ImageDraw.Draw(spot).ellipse([x - radius, y - radius, x + radius, y + radius],
                                 fill=tuple(int(c * strength) for c in color))
    spot = spot.filter(ImageFilter.GaussianBlur(radius / 2))
    return ImageChops.add(light, spot)


def beam(light, centre, heading, length, color):
    """Headlight cone in front of a car."""
    a = math.radians(heading)
    fx, fy = math.sin(a), -math.cos(a)
    sx, sy = math.cos(a), math.sin(a)
    x, y = centre[0] + fx * 30, centre[1] + fy * 30
    spread = length * 0.3
    points = [(x + sx * 15, y + sy * 15), (x - sx * 15, y - sy * 15),
              (x + fx * length - sx * spread, y + fy * length - sy * spread),
              (x + fx * length + sx * spread, y + fy * length + sy * spread)]
    cone = Image.new("RGB", light.size, (0, 0, 0))
    ImageDraw.Draw(cone).polygon(points, fill=color)
    cone = cone.filter(ImageFilter.GaussianBlur(12))
    return ImageChops.add(light, cone)


def night(day, lights, ambient=(58, 68, 112)):
    """Darken the map to night and light it where the lights are."""
    light = Image.new("RGB", day.size, ambient)
    for add in lights:
        light = add(light)
    lit = ImageChops.multiply(day.convert("RGB"), light)
    bloom = light.point(lambda v: max(0, v - 150) * 0.5)
    return ImageChops.add(lit, bloom).convert("RGBA")


def lamp_lights():
    out = []
    for c, r, name in city.STREET_THINGS:
        if name == "lamp":
            centre = (c * 50 + 25, r * 50 + 25)
            out.append(lambda l, p=centre: glow(l, p, 70, (255, 196, 120)))
    return out


def car_lights(car_list, police_flash=()):
    out = []
    for _, centre, heading in car_list:
        out.append(lambda l, p=centre, h=heading: beam(l, p, h, 170, (140, 136, 110)))
        out.append(lambda l, p=centre: glow(l, p, 40, (120, 120, 120)))
    for centre, heading in police_flash:
        a = math.radians(heading)
        sx, sy = math.cos(a), math.sin(a)
        left = (centre[0] - sx * 45, centre[1] - sy * 45)
        right = (centre[0] + sx * 45, centre[1] + sy * 45)
        out.append(lambda l, p=left: glow(l, p, 80, (255, 40, 50)))
        out.append(lambda l, p=right: glow(l, p, 80, (40, 90, 255)))
    return out


def backdrop(pictures, police, robber, cars, view, under=None, over=None):
    """The city at night with cars; view = (x, y, width, height) of the map
    to show, stretched over the picture. under and over draw extras in map
    pixels before and after the night falls."""
    floor, background = city.grids()
    day = city.render(floor, background, pictures)
    if under:
        under(day)
    for kind, centre, heading in cars:
        place_car(day, police if kind == "police" else robber, centre, heading)
    flashes = [(p, h) for k, p, h in cars if k == "police"]
    img = night(day, lamp_lights() + car_lights(cars, flashes))
    if over:
        over(img)
    if view:
        x, y, w, h = view
        img = img.crop((x, y, x + w, y + h)).resize(PICTURE, Image.LANCZOS)
    return img


# ---- the text layer, in window pixels ----

class Layout:
    def __init__(self):
        self.img = Image.new("RGBA", (WINDOW[0] * DETAIL, WINDOW[1] * DETAIL), (0, 0, 0, 0))

    def _xy(self, x, y):
        return (round(x * DETAIL), round(y * DETAIL))

    def _box(self, x0, y0, x1, y1):
        return [*self._xy(x0, y0), *self._xy(x1, y1)]

    def blend(self, draw_fn, blur=0):
        layer = Image.new("RGBA", self.img.size, (0, 0, 0, 0))
        draw_fn(ImageDraw.Draw(layer))
        if blur:
            layer = layer.filter(ImageFilter.GaussianBlur(blur * DETAIL))
        self.img.alpha_composite(layer)

    def shade_band(self, y0, y1, alpha_top, alpha_bottom, color=INK):
        def paint(d):
            for y in range(round(y0 * DETAIL), round(y1 * DETAIL)):
                t = (y - y0 * DETAIL) / ((y1 - y0) * DETAIL)
                d.line([(0, y), (self.img.width, y)],
                       fill=color + (int(alpha_top + (alpha_bottom - alpha_top) * t),))
        self.blend(paint)

    def panel(self, x0, y0, x1, y1, edge, fill=(14, 18, 34, 215), radius=18, width=3):
        self.blend(lambda d: d.rounded_rectangle(self._box(x0 + 4, y0 + 8, x1 + 4, y1 + 8),
                                                 radius * DETAIL, fill=(0, 0, 0, 120)), blur=8)
        self.blend(lambda d: d.rounded_rectangle(self._box(x0, y0, x1, y1), radius * DETAIL,
                                                 fill=fill, outline=edge + (255,),
                                                 width=width * DETAIL))

    def text(self, x, y, s, face, fill, anchor="mm", stroke=0, stroke_fill=INK, glow_color=None):
        xy = self._xy(x, y)
        if glow_color:
            self.blend(lambda d: d.text(xy, s, font=face, fill=glow_color + (200,), anchor=anchor,
                                        stroke_width=round(6 * DETAIL),
                                        stroke_fill=glow_color + (200,)), blur=9)
        self.blend(lambda d: d.text((xy[0] + 3 * DETAIL, xy[1] + 4 * DETAIL), s, font=face,
                                    fill=(0, 0, 0, 150), anchor=anchor,
                                    stroke_width=round(stroke * DETAIL),
                                    stroke_fill=(0, 0, 0, 150)), blur=2)
        self.blend(lambda d: d.text(xy, s, font=face, fill=fill + (255,) if len(fill) == 3 else fill,
                                    anchor=anchor, stroke_width=round(stroke * DETAIL),
                                    stroke_fill=stroke_fill + (255,)))

    def gradient_text(self, x, y, s, face, top, bottom, stroke, stroke_fill=INK, glow_color=None):
        """Text filled with a vertical gradient."""
        xy = self._xy(x, y)
        self.text(x, y, s, face, stroke_fill, stroke=stroke, stroke_fill=stroke_fill,
                  glow_color=glow_color)
        mask = Image.new("L", self.img.size, 0)
        ImageDraw.Draw(mask).text(xy, s, font=face, fill=255, anchor="mm")
        box = mask.getbbox()
        fill = Image.new("RGBA", self.img.size, (0, 0, 0, 0))
        d = ImageDraw.Draw(fill)
        for row in range(box[1], box[3]):
            t = (row - box[1]) / max(1, box[3] - box[1] - 1)
            d.line([(box[0], row), (box[2], row)],
                   fill=tuple(int(top[i] + (bottom[i] - top[i]) * t) for i in range(3)) + (255,))
        self.img.paste(fill, (0, 0), mask)

    def key(self, x, y, label, width=64, height=58, accent=(200, 206, 220), face=None):
        """A keyboard key centred on (x, y); label may be "left" or "right" for an arrow."""
        x0, y0, x1, y1 = x - width / 2, y - height / 2, x + width / 2, y + height / 2
        self.blend(lambda d: d.rounded_rectangle(self._box(x0, y0 + 5, x1, y1 + 5), 10 * DETAIL,
                                                 fill=(0, 0, 0, 140)), blur=3)
        self.blend(lambda d: d.rounded_rectangle(self._box(x0, y0, x1, y1), 10 * DETAIL,
                                                 fill=(120, 126, 140, 255)))
        self.blend(lambda d: d.rounded_rectangle(self._box(x0 + 5, y0 + 3, x1 - 5, y1 - 10),
                                                 8 * DETAIL, fill=(236, 238, 244, 255)))
        self.blend(lambda d: d.rounded_rectangle(self._box(x0 + 5, y0 + 3, x1 - 5, y1 - 10),
                                                 8 * DETAIL, outline=accent + (255,),
                                                 width=2 * DETAIL))
        cy = y - 3.5
        if label in ("left", "right"):
            sign = -1 if label == "left" else 1
            shaft = [(x - 12 * sign, cy - 4), (x + 2 * sign, cy - 4), (x + 2 * sign, cy + 4),
                     (x - 12 * sign, cy + 4)]
            head = [(x + 2 * sign, cy - 12), (x + 15 * sign, cy), (x + 2 * sign, cy + 12)]
            for shape in (shaft, head):
                pts = [self._xy(px, py) for px, py in shape]
                self.blend(lambda d, p=pts: d.polygon(p, fill=INK + (255,)))
        else:
            self.blend(lambda d: d.text(self._xy(x, cy), label,
                                        font=face or font(SANS_BOLD, 30),
                                        fill=INK + (255,), anchor="mm"))

    def picture(self, pic, x, y, scale):
        """Paste a small picture (a car) centred on (x, y), enlarged."""
        big = pic.resize((round(pic.width * scale * DETAIL), round(pic.height * scale * DETAIL)),
                         Image.LANCZOS)
        shadow = Image.new("RGBA", big.size, (0, 0, 0, 0))
        shadow.putalpha(big.getchannel("A").point(lambda a: a * 0.6))
        shadow = shadow.filter(ImageFilter.GaussianBlur(4 * DETAIL))
        px, py = self._xy(x, y)
        self.img.alpha_composite(shadow, (px - big.width // 2 + 6 * DETAIL,
                                          py - big.height // 2 + 8 * DETAIL))
        self.img.alpha_composite(big, (px - big.width // 2, py - big.height // 2))

    def into(self, back):
        """Squeeze the layer into the picture and lay it over the backdrop."""
        small = self.img.convert("RGBa").resize(PICTURE, Image.LANCZOS).convert("RGBA")
        out = back.copy()
        out.alpha_composite(small)
        return out.convert("RGB")


def key_row(lay, y, items, face, color, key_face, key_height=60, gap=16):
    """A centred line of words and keys: items are ("text", words) or
    ("key", label, width)."""
    measure = ImageDraw.Draw(lay.img)
    widths = [measure.textlength(item[1], font=face) / DETAIL if item[0] == "text" else item[2]
              for item in items]
    x = WINDOW[0] / 2 - (sum(widths) + gap * (len(items) - 1)) / 2
    for item, width in zip(items, widths):
        if item[0] == "text":
            lay.text(x + width / 2, y, item[1], face, color, stroke=2)
        else:
            lay.key(x + width / 2, y + 3, item[1], width=width, height=key_height,
                    accent=color, face=key_face)
        x += width + gap


def press_space(lay, y, words_after):
    key_row(lay, y, [("text", "Press"), ("key", "Space", 150), ("text", words_after)],
            font(SANS_BOLD, 40), GOLD, font(SANS_BOLD, 26))


def menu(pictures, police, robber):
    cars = [("robber", (175, 560), 0), ("police", (175, 860), 0),
            ("police", (1525, 1180), 0), ("police", (1300, 1325), 270)]
    back = backdrop(pictures, police, robber, cars, view=(100, 100, 1500, 1300))
    lay = Layout()
    lay.shade_band(0, 250, 235, 0)
    lay.shade_band(505, 768, 0, 235)

    lay.gradient_text(512, 92, "Kestrelmoor", font(TITLE_FONT, 112), (255, 244, 200), GOLD,
                      stroke=5, glow_color=(255, 150, 40))
    lay.text(512, 178, "A two-player chase through the city streets", font(SANS_BOLD, 30),
             (226, 232, 246), stroke=2)

    for x0, who, edge, pic, keys, names, goal in (
            (110, "POLICE", POLICE_BLUE, police, ("left", "right"), "Left / Right arrow keys",
             "Catch the robber!"),
            (532, "ROBBER", ROBBER_ORANGE, robber, ("A", "D"), "A / D keys",
             "Stay free for 40 seconds!")):
        x1 = x0 + 382
        lay.panel(x0, 218, x1, 500, edge)
        lay.picture(pic, x0 + 62, 340, 1.65)
        tx = x0 + 236
        lay.text(tx, 254, who, font(SANS_BOLD, 44), edge, stroke=2)
        lay.key(tx - 48, 328, keys[0], width=70, height=64, accent=edge, face=font(SANS_BOLD, 34))
        lay.key(tx + 48, 328, keys[1], width=70, height=64, accent=edge, face=font(SANS_BOLD, 34))
        lay.text(tx - 48, 377, "turn left", font(SANS_BOLD, 19), (200, 208, 226))
        lay.text(tx + 48, 377, "turn right", font(SANS_BOLD, 19), (200, 208, 226))
        lay.text(tx, 416, names, font(SANS, 23), (226, 232, 246))
        lay.text((x0 + x1) / 2, 468, goal, font(SANS_BOLD, 28), (255, 255, 255), stroke=2)

    lay.text(512, 540, "Cars never stop. Let go of a key to turn 90\u00b0.", font(SANS_BOLD, 28),
             (236, 240, 250), stroke=3)
    press_space(lay, 604, "to start")
    # The countdown would otherwise look like a frozen game.
    lay.text(512, 662, "The cars start 5 seconds after Space.", font(SANS_BOLD, 26),
             (255, 236, 170), stroke=2)
    key_row(lay, 718, [("key", "Esc", 64), ("text", "back to the title")],
            font(SANS_BOLD, 24), (196, 204, 224), font(SANS_BOLD, 19), key_height=42, gap=12)
    return lay.into(back)


def skid_marks(img):
    """Black tyre marks where the robber spun round in the junction."""
    d = ImageDraw.Draw(img, "RGBA")
    for dx in (-13, 13):
        points = [(950 + dx + 30 * math.sin(t / 10) * (t / 40), 700 - t * 3.6) for t in range(0, 41)]
        d.line(points, fill=(16, 16, 18, 150), width=6, joint="curve")


def mud_splashes(img):
    """Mud thrown up round the police car stuck in the roadworks."""
    d = ImageDraw.Draw(img, "RGBA")
    for i in range(26):
        a = i * 2.4
        r = 34 + (i * 7) % 22
        x, y = 345 + math.cos(a) * r * 1.3, 575 + math.sin(a) * r * 0.8
        s = 3 + i % 4
        d.ellipse([x - s, y - s, x + s, y + s], fill=(82, 58, 34, 220))


def speed_lines(img):
    """Streaks behind the fleeing robber."""
    layer = Image.new("RGBA", img.size, (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    for i, dy in enumerate((-16, -6, 4, 14)):
        x1 = 780 - (i % 2) * 12
        d.line([(x1 - 130 - i * 18, 575 + dy), (x1, 575 + dy)], fill=(255, 220, 160, 150), width=3)
    img.alpha_composite(layer.filter(ImageFilter.GaussianBlur(1.2)))


def victory(pictures, police, robber, winner):
    if winner == "police":
        cars = [("robber", (950, 552), 25), ("police", (948, 690), 0),
                ("police", (812, 530), 90), ("police", (1090, 575), 270)]
        back = backdrop(pictures, police, robber, cars, view=(565, 235, 770, 680),
                        under=skid_marks)
        title, line, color, top = ("POLICE WINS!", "The police caught the robber.",
                                   POLICE_BLUE, (220, 236, 255))
    else:
        cars = [("robber", (820, 575), 90), ("police", (345, 575), 90)]
        back = backdrop(pictures, police, robber, cars, view=(200, 235, 770, 680),
                        under=mud_splashes, over=speed_lines)
        title, line, color, top = ("ROBBER WINS!", "The robber got away!",
                                   ROBBER_ORANGE, (255, 240, 200))
    lay = Layout()
    lay.shade_band(0, 260, 235, 0)
    lay.shade_band(520, 768, 0, 235)
    lay.gradient_text(512, 110, title, font(TITLE_FONT, 104), top, color, stroke=5,
                      glow_color=color)
    lay.text(512, 200, line, font(SANS_BOLD, 40), (255, 255, 255), stroke=3)
    press_space(lay, 670, "to play again")
    return lay.into(back)
