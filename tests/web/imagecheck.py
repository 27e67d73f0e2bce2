"""Pixel checks on screenshots of the page: colours near a point, and a
comparison with the desktop board that allows for antialiasing."""

import numpy as np

WINDOW = (192, 255, 192)
BOARD = (0, 128, 0)
WHITE = (255, 255, 255)
RED = (255, 0, 0)
YELLOW = (255, 255, 0)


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


def count_changed(image, before, box):
    """Pixels within box (left, top, right, bottom) unlike those of before."""
    a = pixels(image)[box[1]:box[3], box[0]:box[2]]
    b = pixels(before)[box[1]:box[3], box[0]:box[2]]
    return int((a != b).any(axis=2).sum())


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


def white_line_centre(image, row, x_from, x_to):
    """Where a white line on the board's green crosses a pixel row, to a
    fraction of a pixel: the mean x of the row's whiteness (its red channel)
    between x_from and x_to, at pixel centres."""
    a = pixels(image)
    left, right = int(x_from), int(x_to) + 1
    whiteness = a[int(row), left:right, 0] / 255.0
    if whiteness.sum() < 1:
        return None
    xs = np.arange(left, right) + 0.5
    return float((xs * whiteness).sum() / whiteness.sum())


def window_to_board_edge(image, along, at, start, end):
    """Where the window's light green gives way to the board's green, to a
    fraction of a pixel, scanning from start to end (start lies in the
    window's colour): along='x' scans row `at`, along='y' column `at`."""
    a = pixels(image)
    low, high = sorted((int(start), int(end)))
    red = a[int(at), low:high + 1, 0] if along == 'x' else a[low:high + 1, int(at), 0]
    board = np.clip((WINDOW[0] - red) / (WINDOW[0] - BOARD[0]), 0, 1)
    if start < end:
        return float(high + 1 - board.sum())
    return float(low + board.sum())
