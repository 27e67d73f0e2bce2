"""Pixel checks on screenshots of the page: colours near a point, and a
comparison with the desktop board that allows for antialiasing."""

import numpy as np

WINDOW = (192, 255, 192)
BOARD = (0, 128, 0)
WHITE = (255, 255, 255)
RED = (255, 0, 0)


def pixels(image):
    return np.asarray(image.convert('RGB')).astype(int)


def near(image, x, y, colour, radius=2, tolerance=40):
    """Whether a pixel of about this colour lies within radius of (x, y)."""
    a = pixels(image)
    x, y = int(round(x)), int(round(y))
    area = a[max(0, y - radius):y + radius + 1, max(0, x - radius):x + radius + 1]
    return bool((np.abs(area - np.array(colour)).max(axis=2) <= tolerance).any())


def count(image, box, colour, tolerance=40):
    """Pixels of about this colour within box (left, top, right, bottom)."""
    a = pixels(image)[box[1]:box[3], box[0]:box[2]]
    return int((np.abs(a - np.array(colour)).max(axis=2) <= tolerance).sum())


def _unmatched(a, b, tolerance, radius):
    """Pixels of a with no pixel of about their colour within radius in b."""
    height, width, _ = a.shape
    best = np.full((height, width), 1 << 30)
    padded = np.pad(b, ((radius, radius), (radius, radius), (0, 0)), mode='edge')
    for dy in range(-radius, radius + 1):
        for dx in range(-radius, radius + 1):
            shifted = padded[radius + dy:radius + dy + height, radius + dx:radius + dx + width]
            best = np.minimum(best, np.abs(a - shifted).max(axis=2))
    return best > tolerance


def compare(page, reference):
    """(share of pixels that differ in place, pixels with no near match either way).

    Glyphs that the browser's FreeType and the desktop's rasterize a little
    differently differ in place but find their colour one pixel away; a
    missing, moved or recoloured object does not."""
    a, b = pixels(page), pixels(reference)
    if a.shape != b.shape:
        raise AssertionError(f'sizes differ: {a.shape[1::-1]} and {b.shape[1::-1]}')
    in_place = (np.abs(a - b).max(axis=2) > 24).mean()
    unmatched = _unmatched(a, b, 64, 1) | _unmatched(b, a, 64, 1)
    return float(in_place), int(unmatched.sum())
