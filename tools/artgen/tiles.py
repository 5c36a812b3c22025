"""The city tileset: 50 x 50 tiles drawn from primitives.

Floor tiles that meet others share one phase of every pattern, so any two
of them line up; groups that belong together (a roof, a pavement ring, the
pond, the helipad) are drawn whole and then cut.
"""

from collections import OrderedDict

from PIL import Image

from paint import TILE, Canvas, noise_tile, rgba, shade

COLUMNS = 8

ASPHALT = (60, 62, 68)
MARKING = (236, 234, 222)
KERB = (150, 150, 146)
PAVING = (170, 164, 152)
GRASS = (72, 136, 58)
DIRT = (128, 94, 60)
WATER = (58, 112, 160)

ROOFS = OrderedDict([
    # name: (surface, parapet)
    ("gravel", ((138, 136, 130), (96, 96, 94))),
    ("clay", ((166, 82, 58), (118, 54, 40))),
    ("slate", ((80, 98, 124), (50, 62, 82))),
    ("sand", ((202, 188, 152), (150, 134, 102))),
])


def asphalt():
    return noise_tile(11, ASPHALT, 4, 60, speck_colors=[(52, 54, 60), (74, 76, 82)])


def paving():
    """Slabs of 25 x 25 with joints, each slab a little different."""
    img = noise_tile(12, PAVING, 3, 30)
    c = Canvas(1, 1, img)
    tints = (1.0, 0.96, 0.97, 1.03)
    for i, (x, y) in enumerate(((0, 0), (25, 0), (0, 25), (25, 25))):
        layer = c.layer()
        layer.rect(x, y, x + 25, y + 25, rgba(shade((128, 128, 128), tints[i] * 2), 18))
        layer.put()
        c.rect(x, y, x + 25, y + 1.25, shade(PAVING, 0.82))
        c.rect(x, y, x + 1.25, y + 25, shade(PAVING, 0.82))
    return c.tile()


def roof_surface(kind):
    surface, _ = ROOFS[kind]
    if kind == "gravel":
        return noise_tile(21, surface, 10, 260)
    img = noise_tile(22 + len(kind), surface, 3, 40)
    c = Canvas(1, 1, img)
    if kind == "clay":
        # bitumen sheets laid in strips
        for y in (0, 25):
            c.rect(0, y, 50, y + 1.5, shade(surface, 0.85))
            c.rect(0, y + 1.5, 50, y + 2.5, shade(surface, 1.08))
    elif kind == "slate":
        # standing seams of a metal roof
        for x in range(0, 50, 10):
            c.rect(x, 0, x + 1.5, 50, shade(surface, 1.25))
            c.rect(x + 1.5, 0, x + 2.5, 50, shade(surface, 0.8))
    elif kind == "sand":
        for x, y in ((0, 0), (25, 0), (0, 25), (25, 25)):
            c.rect(x, y, x + 25, y + 1, shade(surface, 0.88))
            c.rect(x, y, x + 1, y + 25, shade(surface, 0.88))
    return c.tile()


def block_of_nine(prefix, canvas):
    names = ("nw", "n", "ne", "w", "c", "e", "sw", "s", "se")
    cells = [t for row in canvas.tiles() for t in row]
    return [(prefix + "_" + n, t) for n, t in zip(names, cells)]


def roof(kind):
    _, parapet = ROOFS[kind]
    c = Canvas(3, 3)
    c.rect(0, 0, 150, 150, shade(parapet, 0.55))
    c.rect(1.5, 1.5, 148.5, 148.5, parapet)
    c.rect(4.5, 4.5, 145.5, 145.5, shade(parapet, 1.35))
    inner = c.mask()
    inner.rounded(6, 6, 144, 144, 0)
    c.fill_pattern(roof_surface(kind), inner.img)
    # the parapet's shadow falls towards the lower right
    shadow = c.layer()
    shadow.rect(6, 6, 144, 11, (0, 0, 0, 70))
    shadow.rect(6, 11, 11, 144, (0, 0, 0, 70))
    shadow.rect(11, 11, 144, 13, (0, 0, 0, 30))
    shadow.rect(11, 13, 13, 144, (0, 0, 0, 30))
    shadow.put()
    return block_of_nine("roof_" + kind, c)


def pavement():
    c = Canvas(3, 3, asphalt())
    curb = c.mask()
    curb.rounded(0, 0, 150, 150, 16)
    c.img.paste(Image.new("RGBA", c.img.size, rgba(shade(KERB, 0.7))), (0, 0), curb.img)
    edge = c.mask()
    edge.rounded(1, 1, 149, 149, 15)
    c.img.paste(Image.new("RGBA", c.img.size, rgba(shade(KERB, 1.2))), (0, 0), edge.img)
    walk = c.mask()
    walk.rounded(5, 5, 145, 145, 11)
    c.fill_pattern(paving(), walk.img)
    return block_of_nine("pave", c)


def road(dash="", kerbs="", zebra=""):
    """One road tile. dash: side on which the centre line runs (half of it is
    on this tile); kerbs: sides that face the edge of the city; zebra: "h"
    for a crossing over a horizontal road, "v" over a vertical one."""
    c = Canvas(1, 1, asphalt())
    half = 1.5
    if "s" in dash:
        c.rect(10, 50 - half, 40, 50, MARKING)
    if "n" in dash:
        c.rect(10, 0, 40, half, MARKING)
    if "e" in dash:
        c.rect(50 - half, 10, 50, 40, MARKING)
    if "w" in dash:
        c.rect(0, 10, half, 40, MARKING)
    if zebra == "h":
        for y in range(3, 50, 10):
            c.rect(8, y, 42, y + 5, MARKING)
    if zebra == "v":
        for x in range(3, 50, 10):
            c.rect(x, 8, x + 5, 42, MARKING)
    # kerb stone at the city's edge, with a solid edge line inside it
    lo = lambda side: 9 if side in kerbs else 0
    hi = lambda side: 41 if side in kerbs else 50
    for side in kerbs:
        if side == "n":
            c.rect(lo("w"), 9, hi("e"), 11, MARKING)
        if side == "s":
            c.rect(lo("w"), 39, hi("e"), 41, MARKING)
        if side == "w":
            c.rect(9, lo("n"), 11, hi("s"), MARKING)
        if side == "e":
            c.rect(39, lo("n"), 41, hi("s"), MARKING)
    for side in kerbs:
        box = {"n": (0, 0, 50, 6), "s": (0, 44, 50, 50), "w": (0, 0, 6, 50), "e": (44, 0, 50, 50)}[side]
        c.rect(*box, shade(KERB, 1.15))
        line = {"n": (0, 5, 50, 6), "s": (0, 44, 50, 45), "w": (5, 0, 6, 50), "e": (44, 0, 45, 50)}[side]
        c.rect(*line, shade(KERB, 0.7))
    return c.tile()


def roads():
    out = [
        ("road_h_top", road(dash="s")),
        ("road_h_bottom", road(dash="n")),
        ("road_v_left", road(dash="e")),
        ("road_v_right", road(dash="w")),
        ("road_x", road()),
        ("zebra_h", road(zebra="h")),
        ("zebra_v", road(zebra="v")),
        ("road_h_top_kerb", road(dash="s", kerbs="n")),
        ("road_h_bottom_kerb", road(dash="n", kerbs="s")),
        ("road_v_left_kerb", road(dash="e", kerbs="w")),
        ("road_v_right_kerb", road(dash="w", kerbs="e")),
    ]
    for kerbs in ("n", "s", "w", "e", "nw", "ne", "sw", "se"):
        out.append(("road_x_kerb_" + kerbs, road(kerbs=kerbs)))
    return out


def grounds():
    grass = noise_tile(31, GRASS, 6, 90, speck_colors=[(58, 116, 46), (92, 158, 70)])
    flowers = Canvas(1, 1, grass)
    for i, (x, y) in enumerate(((12, 14), (34, 10), (24, 30), (40, 38), (10, 38), (30, 20))):
        color = ((236, 214, 80), (236, 120, 150), (240, 240, 240))[i % 3]
        for dx, dy in ((0, -2), (2, 0), (0, 2), (-2, 0)):
            flowers.circle(x + dx, y + dy, 1.6, color)
        flowers.circle(x, y, 1.2, (250, 200, 60))
    dirt = noise_tile(32, DIRT, 7, 120, speck_colors=[(108, 78, 50), (150, 118, 80), (96, 70, 46)])
    tracks = Canvas(1, 1, dirt)
    for x in (14, 36):
        layer = tracks.layer()
        layer.rect(x - 4, 0, x + 4, 50, (70, 50, 30, 70))
        for y in range(0, 50, 5):
            layer.rect(x - 4, y, x + 4, y + 2, (60, 42, 26, 60))
        layer.put()
    puddle = Canvas(1, 1, dirt)
    puddle.ellipse(12, 14, 38, 32, shade(DIRT, 0.7))
    puddle.ellipse(14, 16, 36, 30, (92, 100, 104))
    puddle.ellipse(18, 18, 26, 22, (130, 140, 146))
    wall = noise_tile(33, (70, 44, 38), 5, 40)
    bricks = Canvas(1, 1, wall)
    for row in range(5):
        y = row * 10
        bricks.rect(0, y, 50, y + 1.5, (48, 30, 26))
        for x in range(0 if row % 2 else 12, 50, 25):
            bricks.rect(x, y, x + 1.5, y + 10, (48, 30, 26))
    return [
        ("grass", grass),
        ("grass_flowers", flowers.tile()),
        ("dirt", tracks.tile()),
        ("dirt_puddle", puddle.tile()),
        ("wall", bricks.tile()),
    ]


def pond():
    grass = noise_tile(31, GRASS, 6, 90, speck_colors=[(58, 116, 46), (92, 158, 70)])
    c = Canvas(2, 2, grass)
    c.ellipse(8, 10, 92, 92, shade(GRASS, 0.6))
    c.ellipse(8, 8, 92, 90, (150, 146, 136))
    c.ellipse(12, 12, 88, 86, shade(WATER, 0.8))
    c.ellipse(16, 16, 84, 82, WATER)
    shine = c.layer()
    shine.ellipse(26, 22, 56, 34, (255, 255, 255, 50))
    shine.put()
    for x, y in ((64, 58), (34, 64), (70, 36)):
        c.circle(x, y, 5, (70, 140, 64))
        c.polygon([(x, y), (x + 5, y - 2), (x + 5, y + 2)], WATER)
    c.circle(64, 58, 1.6, (240, 170, 200))
    cells = c.tiles()
    return [("pond_nw", cells[0][0]), ("pond_ne", cells[0][1]),
            ("pond_sw", cells[1][0]), ("pond_se", cells[1][1])]


def tree(seed):
    c = Canvas()
    leaf = ((46, 110, 50), (62, 134, 58)) if seed == 0 else ((36, 92, 64), (52, 116, 80))
    blobs = [(25, 25, 19)] if seed == 0 else [(19, 20, 12), (32, 20, 12), (20, 32, 12), (32, 31, 12), (26, 26, 12)]
    shadow = c.layer()
    for x, y, r in blobs:
        shadow.circle(x + 4, y + 4, r + 1, (0, 0, 0, 90))
    shadow.put()
    for x, y, r in blobs:
        c.circle(x, y, r + 1, shade(leaf[0], 0.7))
    for x, y, r in blobs:
        c.circle(x, y, r, leaf[0])
    for x, y, r in blobs:
        c.circle(x - r * 0.25, y - r * 0.25, r * 0.65, leaf[1])
        c.circle(x - r * 0.4, y - r * 0.4, r * 0.3, shade(leaf[1], 1.2))
    return c.tile()


def bush():
    c = Canvas()
    blobs = [(18, 24, 8), (30, 22, 9), (25, 31, 8)]
    shadow = c.layer()
    for x, y, r in blobs:
        shadow.circle(x + 3, y + 3, r, (0, 0, 0, 80))
    shadow.put()
    for x, y, r in blobs:
        c.circle(x, y, r, (58, 120, 52))
        c.circle(x - 2, y - 2, r * 0.5, (84, 150, 70))
    for x, y in ((20, 22), (31, 20), (26, 31)):
        c.circle(x, y, 1.5, (220, 80, 90))
    return c.tile()


def cone(c, x, y):
    shadow = c.layer()
    shadow.rect(x - 5, y - 5, x + 7, y + 7, (0, 0, 0, 80))
    shadow.put()
    c.rect(x - 6, y - 6, x + 6, y + 6, (40, 40, 40))
    c.circle(x, y, 5, (242, 110, 24))
    c.circle(x, y, 3.4, (246, 246, 240))
    c.circle(x, y, 2.2, (242, 110, 24))


def cones(direction):
    c = Canvas()
    for i in (10, 25, 40):
        cone(c, i, 25) if direction == "h" else cone(c, 25, i)
    return c.tile()


def box_item(draw):
    c = Canvas()
    draw(c)
    return c.tile()


def ac_unit(c):
    shadow = c.layer()
    shadow.rect(12, 15, 44, 41, (0, 0, 0, 90))
    shadow.put()
    c.rect(8, 11, 40, 37, (168, 170, 172))
    c.rect(9, 12, 39, 36, (196, 198, 200))
    c.circle(24, 24, 9, (90, 92, 96))
    c.circle(24, 24, 7.5, (120, 122, 126))
    for dx, dy in ((0, -5), (5, 0), (0, 5), (-5, 0)):
        c.line([(24, 24), (24 + dx, 24 + dy)], (70, 72, 76), 2)
    c.circle(24, 24, 2, (60, 60, 64))


def skylight(c):
    shadow = c.layer()
    shadow.rect(11, 15, 43, 39, (0, 0, 0, 90))
    shadow.put()
    c.rect(8, 12, 40, 36, (200, 204, 208))
    c.rect(10, 14, 38, 34, (96, 150, 196))
    c.rect(23, 14, 25, 34, (200, 204, 208))
    glare = c.layer()
    glare.polygon([(11, 30), (20, 15), (23, 15), (14, 33)], (255, 255, 255, 90))
    glare.put()


def vents(c):
    for x, y in ((15, 16), (34, 20), (22, 35)):
        shadow = c.layer()
        shadow.circle(x + 3, y + 3, 6, (0, 0, 0, 90))
        shadow.put()
        c.circle(x, y, 6, (110, 112, 116))
        c.circle(x, y, 4.5, (170, 172, 176))
        c.circle(x, y, 2, (60, 62, 66))


def solar(c):
    shadow = c.layer()
    shadow.rect(8, 11, 46, 45, (0, 0, 0, 90))
    shadow.put()
    c.rect(5, 7, 43, 41, (180, 184, 190))
    c.rect(6, 8, 42, 40, (34, 52, 104))
    for x in range(6, 43, 9):
        c.rect(x, 8, x + 1, 40, (120, 140, 190))
    for y in range(8, 41, 8):
        c.rect(6, y, 42, y + 1, (120, 140, 190))
    glare = c.layer()
    glare.polygon([(8, 36), (26, 10), (32, 10), (14, 38)], (255, 255, 255, 40))
    glare.put()


def water_tank(c):
    shadow = c.layer()
    shadow.circle(28, 28, 16, (0, 0, 0, 90))
    shadow.put()
    c.circle(24, 24, 16, (92, 64, 42))
    c.circle(24, 24, 14.5, (132, 94, 60))
    for r in (11, 7):
        c.circle(24, 24, r, None, (100, 70, 46), 1)
    c.circle(24, 24, 3, (80, 56, 38))


def helipad():
    c = Canvas(2, 2)
    c.circle(50, 50, 44, (60, 62, 66))
    c.circle(50, 50, 40, None, (240, 200, 40), 3)
    c.rect(36, 32, 42, 68, (246, 246, 240))
    c.rect(58, 32, 64, 68, (246, 246, 240))
    c.rect(42, 47, 58, 53, (246, 246, 240))
    for a, b in ((50, 4), (50, 96), (4, 50), (96, 50)):
        c.circle(a, b, 2.5, (240, 90, 60))
    cells = c.tiles()
    return [("helipad_nw", cells[0][0]), ("helipad_ne", cells[0][1]),
            ("helipad_sw", cells[1][0]), ("helipad_se", cells[1][1])]


def bench(c):
    shadow = c.layer()
    shadow.rect(12, 22, 42, 34, (0, 0, 0, 80))
    shadow.put()
    c.rect(9, 19, 39, 31, (90, 60, 36))
    for y in (20, 24, 28):
        c.rect(10, y, 38, y + 2.5, (150, 104, 62))


def lamp(c):
    glow = c.layer()
    glow.circle(25, 25, 12, (255, 220, 140, 60))
    glow.put()
    c.circle(25, 25, 5, (60, 60, 64))
    c.circle(25, 25, 3.5, (255, 236, 180))


# Where each tile sits in the sheet, so that pieces that belong together
# stay together when picked in Tiled.
LAYOUT = [
    "roof_gravel_nw roof_gravel_n roof_gravel_ne roof_clay_nw roof_clay_n roof_clay_ne pond_nw pond_ne",
    "roof_gravel_w roof_gravel_c roof_gravel_e roof_clay_w roof_clay_c roof_clay_e pond_sw pond_se",
    "roof_gravel_sw roof_gravel_s roof_gravel_se roof_clay_sw roof_clay_s roof_clay_se grass grass_flowers",
    "roof_slate_nw roof_slate_n roof_slate_ne roof_sand_nw roof_sand_n roof_sand_ne helipad_nw helipad_ne",
    "roof_slate_w roof_slate_c roof_slate_e roof_sand_w roof_sand_c roof_sand_e helipad_sw helipad_se",
    "roof_slate_sw roof_slate_s roof_slate_se roof_sand_sw roof_sand_s roof_sand_se dirt dirt_puddle",
    "pave_nw pave_n pave_ne road_h_top road_v_left road_v_right road_x zebra_v",
    "pave_w pave_c pave_e road_h_bottom road_h_top_kerb road_v_left_kerb road_v_right_kerb zebra_h",
    "pave_sw pave_s pave_se wall road_h_bottom_kerb - - -",
    "road_x_kerb_nw road_x_kerb_n road_x_kerb_ne road_x_kerb_w road_x_kerb_e road_x_kerb_sw road_x_kerb_s road_x_kerb_se",
    "tree tree_dark bush bench lamp cones_h cones_v -",
    "ac_unit skylight vents solar water_tank - - -",
]


def catalogue():
    """Every tile by name, each a 50 x 50 picture."""
    tiles = []
    tiles += roads()
    tiles += pavement()
    tiles += grounds()
    tiles += pond()
    for kind in ROOFS:
        tiles += roof(kind)
    # things that stand on the floor: transparent around them
    tiles += [
        ("tree", tree(0)),
        ("tree_dark", tree(1)),
        ("bush", bush()),
        ("cones_h", cones("h")),
        ("cones_v", cones("v")),
        ("ac_unit", box_item(ac_unit)),
        ("skylight", box_item(skylight)),
        ("vents", box_item(vents)),
        ("solar", box_item(solar)),
        ("water_tank", box_item(water_tank)),
        ("bench", box_item(bench)),
        ("lamp", box_item(lamp)),
    ]
    tiles += helipad()
    return dict(tiles)


def tile_ids():
    """Tile name -> index in the sheet (the map's global id is this + 1)."""
    ids = {}
    for row, line in enumerate(LAYOUT):
        for col, name in enumerate(line.split()):
            if name != "-":
                ids[name] = row * COLUMNS + col
    return ids


def sheet(tiles):
    ids = tile_ids()
    assert set(ids) == set(tiles), set(ids) ^ set(tiles)
    img = Image.new("RGBA", (COLUMNS * TILE, len(LAYOUT) * TILE), (0, 0, 0, 0))
    for name, index in ids.items():
        img.paste(tiles[name], ((index % COLUMNS) * TILE, (index // COLUMNS) * TILE))
    return img
