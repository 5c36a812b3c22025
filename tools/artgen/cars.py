"""The two players' cars seen from above. Each car is drawn facing up and
the robber's is turned round, because the robber starts heading down."""

from PIL import Image, ImageFont

from paint import SCALE, Canvas, shade
import system_files

SIZE = (40, 64)

GLASS = (34, 44, 60)
TYRE = (22, 22, 24)


def car(body, hood, roof, stripes=None, rim=None):
    """A car facing up: front bumper at the top. Colours: body, bonnet and
    boot, roof; stripes run the whole length."""
    w, h = SIZE
    c = Canvas(size=SIZE)
    for x0 in (1, w - 6):
        for y0 in (9, 43):
            c.rounded(x0, y0, x0 + 5, y0 + 12, 2, TYRE)
    # mirrors
    c.rounded(0.5, 20, 5, 24, 1.5, shade(body, 0.7))
    c.rounded(w - 5, 20, w - 0.5, 24, 1.5, shade(body, 0.7))
    c.rounded(3, 1, w - 3, h - 1, 9, rim or shade(body, 0.55))
    c.rounded(4, 2, w - 4, h - 2, 8, body)
    # bonnet and boot
    c.rounded(6, 3, w - 6, 21, 6, hood)
    c.rounded(6, 50, w - 6, h - 3, 5, hood)
    if stripes:
        for x in (14, 23):
            c.rect(x, 2, x + 3, h - 2, stripes)
    # windscreen, roof, rear window
    c.polygon([(8, 24), (w - 8, 24), (w - 7, 29), (7, 29)], GLASS)
    c.polygon([(6.5, 22), (w - 6.5, 22), (w - 7.5, 29), (7.5, 29)], GLASS)
    c.rounded(8, 28, w - 8, 47, 3, roof)
    c.polygon([(7.5, 47), (w - 7.5, 47), (w - 8.5, 52), (8.5, 52)], GLASS)
    shine = c.layer()
    shine.polygon([(10, 27.5), (15, 23), (19, 23), (13, 28.5)], (255, 255, 255, 70))
    shine.put()
    # side windows
    c.rect(5.5, 29, 7.5, 46, GLASS)
    c.rect(w - 7.5, 29, w - 5.5, 46, GLASS)
    # lights
    for x in (6, w - 12):
        c.rounded(x, 1.8, x + 6, 5, 1.5, (255, 244, 190))
    for x in (6, w - 11):
        c.rounded(x, h - 4.5, x + 5, h - 2, 1.2, (220, 30, 36))
    return c


def police():
    c = car(body=(240, 242, 246), hood=(26, 62, 160), roof=(248, 248, 250))
    w, _ = SIZE
    # light bar across the roof: red on the left, blue on the right
    c.rounded(8, 33, w - 8, 40, 2, (40, 40, 46))
    c.rounded(9, 34, w / 2 - 1, 39, 1.5, (236, 36, 44))
    c.rounded(w / 2 + 1, 34, w - 9, 39, 1.5, (40, 110, 255))
    glow = c.layer()
    glow.circle(13, 36.5, 5, (255, 120, 120, 110))
    glow.circle(w - 13, 36.5, 5, (140, 190, 255, 110))
    glow.put()
    # blue stripe along the doors
    c.rect(4, 24, 5.5, 48, (26, 62, 160))
    c.rect(w - 5.5, 24, w - 4, 48, (26, 62, 160))
    c.rect(13, 42.5, w - 13, 44.5, (26, 62, 160))
    return c.shrink()


def robber():
    c = car(body=(36, 36, 42), hood=(28, 28, 32), roof=(44, 44, 52), stripes=(255, 150, 20),
            rim=(150, 150, 160))
    w, _ = SIZE
    # a sack of loot strapped to the roof
    c.ellipse(11, 30, w - 11, 46, (150, 118, 70))
    c.ellipse(12, 31, w - 12, 45, (196, 160, 98))
    c.rect(18, 29, 22, 32, (120, 90, 50))
    c.text((w / 2, 38.5), "$", _font(13), (60, 120, 40))
    return c.shrink().transpose(Image.ROTATE_180)


def _font(size):
    return ImageFont.truetype(system_files.DEJAVU_SANS_BOLD, size * SCALE)
