"""What the generator takes from the system (Pillow and some files), each
with the Debian package that installs it. All of it is checked before anything
is written, so a missing piece never leaves the asset folder half regenerated."""

import os

DEJAVU_SANS_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
LIBERATION_SANS = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"
LIBERATION_SANS_BOLD = "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"
LIBERATION_MONO_BOLD = "/usr/share/fonts/truetype/liberation/LiberationMono-Bold.ttf"
LIBERATION_COPYRIGHT = "/usr/share/doc/fonts-liberation/copyright"
GPL_2 = "/usr/share/common-licenses/GPL-2"

PACKAGES = {
    DEJAVU_SANS_BOLD: "fonts-dejavu-core",
    LIBERATION_SANS: "fonts-liberation",
    LIBERATION_SANS_BOLD: "fonts-liberation",
    LIBERATION_MONO_BOLD: "fonts-liberation",
    LIBERATION_COPYRIGHT: "fonts-liberation",
    GPL_2: "base-files",
}


def missing_packages():
    """The packages of what is missing, in a stable order."""
    missing = {package for path, package in PACKAGES.items() if not os.access(path, os.R_OK)}
    try:
        import PIL.Image  # noqa: F401
    except ImportError:
        missing.add("python3-pil")
    return sorted(missing)
