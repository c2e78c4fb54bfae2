"""gfx/point.png: the one-pixel probe that the jigsaw and gallery screens test
at the mouse position against their pictures (pixel-exact hit tests)."""
from PIL import Image

from palette import save_png

if __name__ == "__main__":
    save_png(Image.new("RGBA", (1, 1), (255, 255, 255, 255)), "gfx/point.png")
