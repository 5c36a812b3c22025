"""Draws every picture of the game and writes the city map.

    /usr/bin/python3 tools/artgen/make_assets.py [asset folder]

Everything is drawn from primitives with fixed seeds, so the output is the
same on every run. Needs Debian's python3-pil, fonts-dejavu-core and
fonts-liberation (tools/install-deps.sh art installs them).
"""

import os
import shutil
import sys

sys.dont_write_bytecode = True

import system_files  # noqa: E402

# Before the modules that need Pillow are imported and before anything is written.
MISSING = system_files.missing_packages()
if MISSING:
    sys.exit("make_assets.py: missing the Debian packages " + " ".join(MISSING) +
             "; nothing was written (tools/install-deps.sh art installs them)")

import cars  # noqa: E402
import city  # noqa: E402
import screens  # noqa: E402
import tiles  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
FONTS = [
    (system_files.LIBERATION_SANS, "arial.ttf"),
    (system_files.LIBERATION_MONO_BOLD, "consolab.ttf"),
]


def write_fonts(out):
    for source, name in FONTS:
        shutil.copyfile(source, os.path.join(out, name))
    with open(os.path.join(out, "FONTS-LICENSE"), "w") as licence:
        licence.write("arial.ttf is an unchanged copy of Liberation Sans Regular and\n"
                      "consolab.ttf an unchanged copy of Liberation Mono Bold, both from\n"
                      "the Liberation fonts 1.07 (Debian package fonts-liberation).\n"
                      "They are distributed under the licence below.\n\n")
        with open(system_files.LIBERATION_COPYRIGHT) as text:
            licence.write(text.read())
        licence.write("\n\n")
        with open(system_files.GPL_2) as text:
            licence.write(text.read())


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "assets")
    os.makedirs(out, exist_ok=True)

    pictures = tiles.catalogue()
    sheet = tiles.sheet(pictures)
    sheet.save(os.path.join(out, "city_tiles.png"), optimize=True)

    floor, background = city.grids()
    city.check(floor)
    with open(os.path.join(out, "city.tmx"), "w") as tmx:
        tmx.write(city.tmx(floor, background, sheet.size, "city_tiles.png"))

    police, robber = cars.police(), cars.robber()
    police.save(os.path.join(out, "police.png"), optimize=True)
    robber.save(os.path.join(out, "robber.png"), optimize=True)

    screens.menu(pictures, police, robber).save(os.path.join(out, "menu.png"), optimize=True)
    screens.victory(pictures, police, robber, "police").save(
        os.path.join(out, "police_victory.png"), optimize=True)
    screens.victory(pictures, police, robber, "robber").save(
        os.path.join(out, "robber_victory.png"), optimize=True)

    write_fonts(out)


if __name__ == "__main__":
    main()
