"""The city map: streets, blocks, slow areas and the two players, written
as a Tiled map with CSV layers and one embedded tileset."""

from PIL import Image

from paint import TILE
import tiles as tileset

WIDTH, HEIGHT = 34, 30
# The play camera shows cells 2..31 x 2..27; everything outside is wall.
VISIBLE = (2, 2, 31, 27)

# Streets are two cells wide: (first row or column, from, to), inclusive.
HORIZONTAL_STREETS = [(2, 2, 31), (10, 2, 31), (18, 2, 19), (18, 24, 31), (26, 2, 31)]
VERTICAL_STREETS = [(2, 2, 27), (10, 2, 27), (18, 2, 27), (24, 10, 27), (30, 2, 27)]
RING = {"rows": (2, 26), "columns": (2, 30)}

# Blocks with a pavement ring: (column, row, width, height).
BLOCKS = [
    (4, 4, 6, 6), (12, 4, 6, 6), (20, 4, 10, 6),
    (4, 12, 6, 6), (12, 12, 6, 6), (20, 12, 4, 14), (26, 12, 4, 6),
    (4, 20, 6, 6), (12, 20, 6, 6), (26, 20, 4, 6),
]

# Buildings inside the blocks: (column, row, width, height, roof, roof details
# as (column, row, tile) relative to the building's top-left cell).
BUILDINGS = [
    ("Tower", 5, 5, 4, 4, "gravel",
     [(1, 1, "skylight"), (2, 1, "skylight"), (1, 2, "ac_unit"), (2, 2, "vents")]),
    ("Bakery", 13, 5, 2, 4, "clay", [(0, 1, "water_tank"), (1, 2, "vents")]),
    ("Library", 15, 5, 2, 4, "sand", [(0, 0, "ac_unit"), (1, 3, "solar")]),
    ("Hospital", 21, 5, 4, 4, "slate",
     [(1, 1, "helipad_nw"), (2, 1, "helipad_ne"), (1, 2, "helipad_sw"), (2, 2, "helipad_se")]),
    ("Hotel", 25, 5, 4, 2, "clay", [(1, 0, "solar"), (2, 0, "solar"), (3, 1, "vents")]),
    ("Garage", 25, 7, 4, 2, "gravel", [(0, 1, "ac_unit"), (2, 0, "water_tank")]),
    ("Market", 5, 13, 4, 4, "sand",
     [(1, 1, "solar"), (2, 1, "solar"), (1, 2, "solar"), (2, 2, "solar")]),
    ("Bank", 21, 13, 2, 5, "clay", [(1, 1, "ac_unit"), (0, 3, "vents")]),
    ("Museum", 21, 18, 2, 3, "slate", [(0, 1, "skylight")]),
    ("Warehouse", 21, 21, 2, 4, "gravel", [(1, 0, "water_tank"), (0, 2, "ac_unit")]),
    ("Cinema", 27, 13, 2, 4, "slate", [(0, 1, "vents"), (1, 2, "ac_unit")]),
    ("School", 5, 21, 2, 4, "slate", [(1, 1, "skylight")]),
    ("Diner", 7, 21, 2, 4, "clay", [(0, 2, "ac_unit"), (1, 0, "vents")]),
    ("Offices", 13, 21, 4, 2, "gravel", [(1, 0, "ac_unit"), (3, 1, "vents")]),
    ("Shops", 13, 23, 4, 2, "sand", [(0, 1, "water_tank"), (2, 0, "solar"), (3, 0, "solar")]),
    ("Flats", 27, 21, 2, 4, "sand", [(1, 0, "vents"), (0, 3, "ac_unit")]),
]

PARK = ("Park", 13, 13, 4, 4)
ROADWORKS = [("RoadworksWest", 5, 10, 4, 2), ("RoadworksEast", 24, 20, 2, 4)]

# Lamps and trees on the pavements: (column, row, tile).
STREET_THINGS = [
    (4, 4, "lamp"), (9, 9, "lamp"), (12, 9, "lamp"), (17, 4, "lamp"), (20, 9, "lamp"),
    (29, 4, "lamp"), (4, 17, "lamp"), (9, 12, "lamp"), (26, 17, "lamp"), (29, 12, "lamp"),
    (23, 12, "lamp"), (20, 25, "lamp"), (4, 25, "lamp"), (12, 25, "lamp"), (17, 20, "lamp"),
    (29, 25, "lamp"), (26, 20, "lamp"), (9, 20, "lamp"),
    (12, 12, "tree"), (17, 12, "tree_dark"), (12, 17, "tree_dark"), (17, 17, "tree"),
    (14, 12, "bush"), (15, 17, "bush"), (12, 14, "bush"), (17, 15, "bush"),
]
PARK_THINGS = [
    (13, 13, "tree"), (16, 13, "tree_dark"), (13, 16, "tree_dark"), (16, 16, "tree"),
    (14, 13, "bench"), (15, 16, "bench"),
]

# Players: centre of the box (the game places a sprite by its centre).
CAR_SIZE = (40, 64)
PLAYERS = [
    # name, centre, texture, player index
    ("Police", (3 * TILE + 25, 23 * TILE), "police.png", 0),
    ("Robber", (30 * TILE + 25, 6 * TILE), "robber.png", 1),
]


def in_rect(c, r, rect):
    x, y, w, h = rect
    return x <= c < x + w and y <= r < y + h


def street_at(c, r):
    horizontal = next((s for s in HORIZONTAL_STREETS if r in (s[0], s[0] + 1) and s[1] <= c <= s[2]), None)
    vertical = next((s for s in VERTICAL_STREETS if c in (s[0], s[0] + 1) and s[1] <= r <= s[2]), None)
    return horizontal, vertical


def is_junction(c, r):
    h, v = street_at(c, r)
    return h is not None and v is not None


def road_tile(c, r):
    horizontal, vertical = street_at(c, r)
    left, top, right, bottom = VISIBLE
    kerbs = ("n" if r == top else "s" if r == bottom else "") + \
            ("w" if c == left else "e" if c == right else "")
    if horizontal and vertical:
        return "road_x_kerb_" + kerbs if kerbs else "road_x"
    if horizontal:
        lane = "top" if r == horizontal[0] else "bottom"
        if not kerbs and r not in RING["rows"] and r - 1 not in RING["rows"] \
                and (is_junction(c - 1, r) or is_junction(c + 1, r)):
            return "zebra_h"
        return "road_h_" + lane + ("_kerb" if kerbs else "")
    if vertical:
        lane = "left" if c == vertical[0] else "right"
        if not kerbs and c not in RING["columns"] and c - 1 not in RING["columns"] \
                and (is_junction(c, r - 1) or is_junction(c, r + 1)):
            return "zebra_v"
        return "road_v_" + lane + ("_kerb" if kerbs else "")
    return None


def nine_slice(prefix, c, r, rect):
    x, y, w, h = rect
    row = "n" if r == y else "s" if r == y + h - 1 else ""
    col = "w" if c == x else "e" if c == x + w - 1 else ""
    return prefix + "_" + ((row + col) or "c")


def floor_tile(c, r):
    left, top, right, bottom = VISIBLE
    if not (left <= c <= right and top <= r <= bottom):
        return "wall"
    for name, x, y, w, h in ROADWORKS:
        if in_rect(c, r, (x, y, w, h)):
            # a puddle in the middle, clear of the cones at the ends
            middle = (x + w // 2 - 1, y + h // 2) if w > h else (x, y + h // 2 - 1)
            return "dirt_puddle" if (c, r) == middle else "dirt"
    for name, x, y, w, h, kind, _ in BUILDINGS:
        if in_rect(c, r, (x, y, w, h)):
            return nine_slice("roof_" + kind, c, r, (x, y, w, h))
    _, px, py, pw, ph = PARK
    if in_rect(c, r, (px, py, pw, ph)):
        pond = {(px + 1, py + 1): "pond_nw", (px + 2, py + 1): "pond_ne",
                (px + 1, py + 2): "pond_sw", (px + 2, py + 2): "pond_se"}
        return pond.get((c, r), "grass_flowers" if (c + r) % 3 == 0 else "grass")
    for block in BLOCKS:
        if in_rect(c, r, block):
            return nine_slice("pave", c, r, block)
    tile = road_tile(c, r)
    assert tile is not None, (c, r)
    return tile


def background_tiles():
    cells = {}
    for name, x, y, w, h, kind, details in BUILDINGS:
        for dx, dy, tile in details:
            cells[(x + dx, y + dy)] = tile
    for c, r, tile in STREET_THINGS + PARK_THINGS:
        cells[(c, r)] = tile
    for name, x, y, w, h in ROADWORKS:
        if w > h:
            for r in range(y, y + h):
                cells[(x, r)] = cells[(x + w - 1, r)] = "cones_v"
        else:
            for c in range(x, x + w):
                cells[(c, y)] = cells[(c, y + h - 1)] = "cones_h"
    return cells


def grids():
    floor = [[floor_tile(c, r) for c in range(WIDTH)] for r in range(HEIGHT)]
    things = background_tiles()
    background = [[things.get((c, r)) for c in range(WIDTH)] for r in range(HEIGHT)]
    return floor, background


def objects():
    """Map objects in document order: (name, type, x, y, width, height, properties)."""
    out = []
    for name, (cx, cy), texture, index in PLAYERS:
        w, h = CAR_SIZE
        out.append((name, "Sprite", cx, cy, w, h, [("Texture", "string", texture),
                                                   ("InputPlayerIdx", "int", str(index))]))
    span_w, span_h = WIDTH * TILE, HEIGHT * TILE
    left, top, right, bottom = VISIBLE
    out += [
        ("WallNorth", "StopCollider", 0, 0, span_w, top * TILE, []),
        ("WallSouth", "StopCollider", 0, (bottom + 1) * TILE, span_w, span_h - (bottom + 1) * TILE, []),
        ("WallWest", "StopCollider", 0, top * TILE, left * TILE, (bottom - top + 1) * TILE, []),
        ("WallEast", "StopCollider", (right + 1) * TILE, top * TILE,
         span_w - (right + 1) * TILE, (bottom - top + 1) * TILE, []),
    ]
    for name, x, y, w, h, _, _ in BUILDINGS:
        out.append((name, "StopCollider", x * TILE, y * TILE, w * TILE, h * TILE, []))
    for name, x, y, w, h in [PARK] + ROADWORKS:
        out.append((name, "SlowCollider", x * TILE, y * TILE, w * TILE, h * TILE, []))
    return out


def check(floor):
    """The players start on a street, clear of every wall and slow area."""
    objs = objects()
    for name, kind, cx, cy, w, h, _ in objs:
        if kind != "Sprite":
            continue
        x0, y0, x1, y1 = cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2
        for other, other_kind, x, y, ow, oh, _ in objs:
            if other_kind != "Sprite":
                assert x1 <= x or x + ow <= x0 or y1 <= y or y + oh <= y0, (name, other)
        for r in range(int(y0 // TILE), int((y1 - 1) // TILE) + 1):
            for c in range(int(x0 // TILE), int((x1 - 1) // TILE) + 1):
                assert floor[r][c].startswith("road"), (name, c, r, floor[r][c])


def csv(grid, ids):
    rows = [",".join(str(ids[t] + 1 if t else 0) for t in row) for row in grid]
    return ",\n".join(rows)


def tmx(floor, background, sheet_size, image_name):
    ids = tileset.tile_ids()
    sheet_w, sheet_h = sheet_size
    objs = objects()
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down"'
        f' width="{WIDTH}" height="{HEIGHT}" tilewidth="{TILE}" tileheight="{TILE}" infinite="0"'
        f' nextlayerid="4" nextobjectid="{len(objs) + 1}">',
        f' <tileset firstgid="1" name="city" tilewidth="{TILE}" tileheight="{TILE}"'
        f' tilecount="{(sheet_w // TILE) * (sheet_h // TILE)}" columns="{sheet_w // TILE}">',
        f'  <image source="{image_name}" width="{sheet_w}" height="{sheet_h}"/>',
        ' </tileset>',
    ]
    for layer_id, (name, grid) in enumerate((("Floor", floor), ("Background", background)), 1):
        lines += [
            f' <layer id="{layer_id}" name="{name}" width="{WIDTH}" height="{HEIGHT}">',
            '  <data encoding="csv">',
            csv(grid, ids),
            '</data>',
            ' </layer>',
        ]
    lines.append(' <objectgroup id="3" name="GameObjects">')
    for object_id, (name, kind, x, y, w, h, props) in enumerate(objs, 1):
        head = f'  <object id="{object_id}" name="{name}" type="{kind}" x="{x}" y="{y}" width="{w}" height="{h}"'
        if not props:
            lines.append(head + '/>')
            continue
        lines += [head + '>', '   <properties>']
        # Tiled writes properties sorted by name; so do we, so a save in Tiled changes nothing.
        for pname, ptype, value in sorted(props, key=lambda prop: prop[0]):
            type_attr = f' type="{ptype}"' if ptype != "string" else ""
            lines.append(f'    <property name="{pname}"{type_attr} value="{value}"/>')
        lines += ['   </properties>', '  </object>']
    lines += [' </objectgroup>', '</map>', '']
    return "\n".join(lines)


def render(floor, background, pictures):
    """The whole map as one picture, for checking and for the screens."""
    img = Image.new("RGBA", (WIDTH * TILE, HEIGHT * TILE))
    for grid in (floor, background):
        for r, row in enumerate(grid):
            for c, name in enumerate(row):
                if name:
                    img.alpha_composite(pictures[name], (c * TILE, r * TILE))
    return img
