"""Writes the twenty stage dogs: gfx/dogs/dog-NN.png (plain) and
gfx/dogs/dog-NN-costume.png (in costume), 400x360 each, handle at the bottom
centre (200, 360), and previews/dogs.jpg, a sheet of all forty pictures."""
from PIL import Image, ImageDraw

from roster import *  # noqa: F401,F403


def main():
    sheet = Image.new("RGB", (10 * 210, 4 * 200), (245, 236, 220))
    for k, (i, name, breed, costume, owner) in enumerate(DOGS):
        plain = render(BREEDS[breed])
        dressed = render(BREEDS[breed], COSTUMES[costume])
        p0, p1 = dog_files(i)
        save_png(plain, p0)
        save_png(dressed, p1)
        for row, img in ((0, plain), (1, dressed)):
            th = img.resize((200, 180), Image.LANCZOS)
            x = (k % 10) * 210 + 5
            y = ((k // 10) * 2 + row) * 200 + 10
            sheet.paste(th, (x, y), th)
            ImageDraw.Draw(sheet).text((x + 4, y - 8), "%d %s" % (i, name), fill=(90, 60, 30))
    sheet.save(preview_path("dogs.jpg"), quality=85)


if __name__ == "__main__":
    main()
