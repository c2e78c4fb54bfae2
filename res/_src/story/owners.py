"""Writes the twenty dog owners, gfx/owners/owner-01.png .. owner-20.png
(300x380, handle at the bottom-right corner; the dog stage draws it at
(1024, 400)), and previews/owners.jpg. Boys own the odd dogs, girls the even
ones (the dog list's "::owner"); each child has its own hair and clothes."""
from PIL import Image, ImageDraw

from kids import *  # noqa: F401,F403
from roster import DOGS

C = hexrgb
LOOKS = {
    1: Look(False, "short", "brown", 1, C("#E8493F"), C("#4F6FA8"), C("#3A3438"), badge="star"),
    2: Look(True, "pigtails", "blond", 0, C("#F7A8B8"), C("#8E6AD8"), C("#E8493F"), bow=C("#FFD45E"),
            badge="heart"),
    3: Look(False, "curly", "black", 3, C("#5FAE4A"), C("#D9C38C"), C("#7A4A2C"), stripes=C("#8BD36B"),
            lower="trousers"),
    4: Look(True, "bob", "black", 2, C("#B9A4E8"), C("#F7A8B8"), C("#FFFFFF"), bow=C("#FF8A7A"), badge="star"),
    5: Look(False, "spiky", "blond", 0, C("#4FA3D6"), C("#3A4A6A"), C("#E8493F"), badge="paw",
            lower="trousers", freckles=True),
    6: Look(True, "ponytail", "ginger", 0, C("#4CC3B5"), C("#4F6FA8"), C("#F7A8B8"), bow=C("#F7A8B8"),
            freckles=True, lower="trousers"),
    7: Look(False, "cap", "chestnut", 2, C("#FFD45E"), C("#4F6FA8"), C("#4FA3D6"), cap=C("#4FA3D6"),
            badge="bone"),
    8: Look(True, "curlylong", "brown", 4, C("#FF9F43"), C("#FFD45E"), C("#8E6AD8"), bow=C("#8E6AD8"),
            stripes=C("#FFC07A")),
    9: Look(False, "side", "ginger", 0, C("#7EC8F0"), C("#A8703E"), C("#3A3438"), glasses=True,
            lower="trousers", badge="star"),
    10: Look(True, "long", "chestnut", 1, C("#E8493F"), C("#3A4A6A"), C("#3A3438"), bow=C("#FFFFFF"),
             stripes=C("#FFFFFF")),
    11: Look(False, "curly", "auburn", 1, C("#FF8A7A"), C("#5FAE4A"), C("#FFFFFF"), glasses=True),
    12: Look(True, "buns", "black", 3, C("#8BD36B"), C("#D9C38C"), C("#A8703E"), bow=C("#FF8A7A"),
             lower="trousers", badge="paw"),
    13: Look(False, "short", "black", 4, C("#8E6AD8"), C("#3A3438"), C("#FFD45E"), badge="star",
             lower="trousers"),
    14: Look(True, "bob", "auburn", 0, C("#FFD45E"), C("#E8493F"), C("#3A3438"), glasses=True, bow=C("#4FA3D6")),
    15: Look(False, "cap", "blond", 1, C("#FFFFFF"), C("#2F4E8C"), C("#E8493F"), cap=C("#E8493F"),
             stripes=C("#4FA3D6")),
    16: Look(True, "pigtails", "chestnut", 2, C("#FFFFFF"), C("#5FAE4A"), C("#FFD45E"), bow=C("#F7A8B8"),
             badge="heart", stripes=C("#F7A8B8")),
    17: Look(False, "spiky", "brown", 3, C("#FF9F43"), C("#4F6FA8"), C("#7A4A2C"), lower="trousers",
             badge="bone"),
    18: Look(True, "ponytail", "blond", 1, C("#7EC8F0"), C("#FFFFFF"), C("#4FA3D6"), bow=C("#FFD45E"),
             badge="star"),
    19: Look(False, "side", "black", 2, C("#5FAE4A"), C("#FFFFFF"), C("#3A3438"), stripes=C("#FFFFFF"),
             freckles=True),
    20: Look(True, "curlylong", "blond", 0, C("#F7A8B8"), C("#B9A4E8"), C("#FFD45E"), bow=C("#FFD45E"),
             badge="star"),
}


def main():
    sheet = Image.new("RGB", (10 * 160, 2 * 220), (245, 236, 220))
    for k, (i, name, breed, costume, owner) in enumerate(DOGS):
        look = LOOKS[i]
        assert look.girl == (owner == 1)
        img = render_child(look)
        save_png(img, "gfx/owners/owner-%02d.png" % i)
        th = img.resize((150, 190), Image.LANCZOS)
        x, y = (k % 10) * 160 + 5, (k // 10) * 220 + 20
        sheet.paste(th, (x, y), th)
        ImageDraw.Draw(sheet).text((x + 4, y - 14), "%d (%s)" % (i, name), fill=(90, 60, 30))
    sheet.save(preview_path("owners.jpg"), quality=85)


if __name__ == "__main__":
    main()
