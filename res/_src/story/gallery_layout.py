"""Places of the twenty cards on the gallery's pin board: (x, y) of the pin
point (the card's handle (64, 18)) and the card's tilt in degrees. Five columns
and four rows left of the sash, nudged and tilted a little so the board looks
pinned by hand; no two cards touch."""

COLUMNS = (100, 262, 424, 586, 748)
ROWS = (62, 234, 406, 578)
NUDGE = [(-4, 2, -6), (3, -3, 4), (-2, 4, -3), (4, 0, 6), (0, -2, -4),
         (2, 3, 3), (-3, -2, -7), (4, 2, 5), (-4, 0, -2), (2, 4, 6),
         (-2, -3, 4), (3, 2, -5), (-3, 0, 2), (2, -4, -6), (-2, 3, 5),
         (4, 0, -4), (-4, 3, 6), (2, -2, -3), (-3, 2, 7), (3, -2, -5)]

PLACES = [(COLUMNS[k % 5] + NUDGE[k][0], ROWS[k // 5] + NUDGE[k][1], NUDGE[k][2]) for k in range(20)]
