#!/usr/bin/python3
"""The board's web page in headless Chromium, driven as a teacher drives it:
mouse and finger on the served page, checked by the pixels it shows."""

import argparse
import base64
import io
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path
from urllib.parse import urlparse

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Chromium, PythonHttpServer, QuietHandler, SiteServer  # noqa: E402
import imagecheck as ic  # noqa: E402

BOARD_SIZE = (822, 687)
# The page the suite opens: the board at its own size, with room beside it
# for the command bar (on a page of the board's own shape the board would
# give up some of its size to it).
PAGE_SIZE = (1000, 687)
CANVAS_ORIGIN = (8, 48)  # the canvas's top left corner in the window
# Controls, by the middle of each, in window pixels.
MEMO = (500, 24)
LINES = (292, 24)
RESET = (176, 24)
END = (780, 24)

# iPad-sized pages, either way up.
TABLET_PAGES = ((1024, 768), (768, 1024))
# The fragment of a link as the board writes it: every number to a tenth of
# a canvas pixel at most.
WRITTEN_FRAGMENT = r'FIGURE:2(:-?\d+(\.\d)?){11}'

ARGS = None  # set by main()


def decoded(image):
    """What zbarimg, Debian's QR reader, reads off the picture; '' for nothing."""
    with tempfile.TemporaryDirectory(prefix='board-code-') as folder:
        path = os.path.join(folder, 'code.png')
        image.save(path)
        return subprocess.run(['zbarimg', '--raw', '-q', path], capture_output=True,
                              text=True, timeout=60).stdout.strip()


class Geometry:
    """Where a point of the board's window lies on a page of this size: the
    board is scaled uniformly to fit and centred, as in full screen, unless
    the command bar beside it needs room and moves it left (found on the page
    by locate()). Each control, the canvas among them, is placed at whole
    pixels; the canvas's view is scaled exactly from its corner.

    On a page taller than wide the layout's controls stand above the canvas
    and the command bar below it: the canvas keeps its place across (the
    board at the page's width) and locate() finds it down the page; only
    the canvas's points are known then, not the layout's controls."""

    def __init__(self, width, height):
        self.scale = min(width / BOARD_SIZE[0], height / BOARD_SIZE[1])
        self.left = (width - BOARD_SIZE[0] * self.scale) / 2
        self.top = (height - BOARD_SIZE[1] * self.scale) / 2
        self.centred_left = self.left
        self.upright = height > width

    def locate(self, shot):
        """The board's left edge from the canvas's left edge, in a row across
        the canvas's middle, no further left than the screen's edge; the
        centred place where the row shows no canvas (yet). Upright, the
        canvas's top edge, from the top down the page's middle."""
        if self.upright:
            column = shot.width // 2
            for y in range(shot.height):
                if ic.near(shot, column, y, ic.BOARD, radius=0, tolerance=0):
                    self.top = y - CANVAS_ORIGIN[1] * self.scale
                    return
            return
        row = int(self.window(0, CANVAS_ORIGIN[1] + 315)[1])
        self.left = self.centred_left
        for x in range(int(self.centred_left + CANVAS_ORIGIN[0] * self.scale) + 2):
            if ic.near(shot, x, row, ic.BOARD, radius=0, tolerance=0):
                self.left = x - CANVAS_ORIGIN[0] * self.scale
                return

    def window(self, x, y):
        return (self.left + x * self.scale, self.top + y * self.scale)

    def canvas(self, x, y):
        left, top = (math.floor(v + 0.5) for v in self.window(*CANVAS_ORIGIN))
        return (left + x * self.scale, top + y * self.scale)


def l_at(top_x, y):
    """x of the transversal ℓ at height y, its top end at (top_x, 125), turned
    about its crossing with q at (250, 350)."""
    return 250 + (top_x - 250) * (350 - y) / (350 - 125)


# The PNG on the browser's clipboard as a data URL, or null while it holds none.
CLIPBOARD_PNG = """navigator.clipboard.read().then(async items => {
  const item = items.find(i => i.types.includes('image/png'));
  if (!item) return null;
  const blob = await item.getType('image/png');
  return await new Promise(done => {
    const reader = new FileReader();
    reader.onload = () => done(reader.result);
    reader.readAsDataURL(blob);
  });
}, () => null)"""


# Counts the frames that the page puts into its canvas.
COUNT_PUTS = """window.boardPuts = 0;
const put = CanvasRenderingContext2D.prototype.putImageData;
CanvasRenderingContext2D.prototype.putImageData = function (...args) {
  window.boardPuts += 1;
  return put.apply(this, args);
};"""


# Every behaviour works alike by each of them.
DEVICES = ('mouse', 'finger', 'pen')

# 20 Mbit/s each way and 40 ms more on every request, as school Wi-Fi.
SCHOOL_NETWORK = {'offline': False, 'latency': 40,
                  'downloadThroughput': 20e6 / 8, 'uploadThroughput': 20e6 / 8}

# The loading notice's bar and text, each time either changes, until the
# board shows: [value, text, whether the bar is seen, whether the board is].
WATCH_PROGRESS = """window.seenProgress = [];
document.addEventListener('DOMContentLoaded', () => {
  const bar = document.getElementById('progress');
  const text = document.getElementById('status');
  const look = () => {
    const board = document.getElementById('board').style.display === 'block';
    const seen = [bar.value, text.textContent, bar.getBoundingClientRect().width > 0, board];
    const last = seenProgress[seenProgress.length - 1];
    if (!last || last[0] !== seen[0] || last[1] !== seen[1])
      seenProgress.push(seen);
    if (!board)
      setTimeout(look, 10);
  };
  look();
});"""


def bytes_received(events):
    """The bytes that came over the network for each path the page asked
    for (headers and body as sent), from the DevTools session's events."""
    paths, received = {}, {}
    for event in events:
        params = event.get('params', {})
        if event.get('method') == 'Network.requestWillBeSent':
            paths[params['requestId']] = urlparse(params['request']['url']).path
        elif event.get('method') == 'Network.loadingFinished':
            path = paths.get(params['requestId'])
            received[path] = received.get(path, 0) + params['encodedDataLength']
    return received


class GzipEncodingHandler(QuietHandler):
    """A server set to say that its .gz files are gzip-encoded (as Apache's
    `AddEncoding gzip .gz` does): the browser inflates them before the page
    reads them."""

    def end_headers(self):
        if urlparse(self.path).path.endswith('.gz'):
            self.send_header('Content-Encoding', 'gzip')
        super().end_headers()


class PageTest(unittest.TestCase):
    """One browser and one server for the suite; each test opens the page afresh."""

    @classmethod
    def setUpClass(cls):
        cls.server = SiteServer(ARGS.site)
        cls.browser = Chromium(*PAGE_SIZE)
        cls.page = cls.browser.page()

    @classmethod
    def tearDownClass(cls):
        cls.page.close()
        cls.browser.close()
        cls.server.stop()

    def open_board(self, width=PAGE_SIZE[0], height=PAGE_SIZE[1], page=None, url=None):
        page = page or self.page
        page.set_viewport(width, height)
        page.navigate(url or self.server.url)
        self.geometry = Geometry(width, height)
        return self.wait_for_board(page)

    def wait_for_board(self, page=None):
        """The screenshot once the board's first frame is up and the page is still."""
        page = page or self.page
        page.wait_for("document.getElementById('board').style.display === 'block'")
        canvas = self.geometry.canvas(100, 100)
        margin = self.geometry.window(4, 100)
        last = None
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            shot = page.screenshot()
            self.geometry.locate(shot)
            canvas = self.geometry.canvas(100, 100)
            margin = self.geometry.window(4, 100)
            if (ic.near(shot, *canvas, ic.BOARD, radius=0, tolerance=0)
                    and ic.near(shot, *margin, ic.WINDOW, radius=0, tolerance=0)
                    and last is not None and list(shot.getdata()) == list(last.getdata())):
                return shot
            last = shot
            time.sleep(0.2)
        raise TimeoutError('the board never showed')

    def settled(self, page=None):
        """The screenshot once the board has painted what the last input did."""
        page = page or self.page
        page.evaluate('new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))')
        last = page.screenshot()
        for _ in range(50):
            time.sleep(0.1)
            shot = page.screenshot()
            if list(shot.getdata()) == list(last.getdata()):
                return shot
            last = shot
        return last

    def save(self, image, name):
        if ARGS.output:
            os.makedirs(ARGS.output, exist_ok=True)
            image.save(os.path.join(ARGS.output, name + '.png'))

    # What the screen shows, in canvas pixels at this page's scale.
    def assert_colour_near(self, shot, canvas_point, colour, message):
        x, y = self.geometry.canvas(*canvas_point)
        self.assertTrue(ic.near(shot, x, y, colour, radius=2), f'{message} at canvas {canvas_point}')

    def assert_no_colour_near(self, shot, canvas_point, colour, message):
        x, y = self.geometry.canvas(*canvas_point)
        self.assertFalse(ic.near(shot, x, y, colour, radius=1), f'{message} at canvas {canvas_point}')

    def assert_l_runs_from(self, shot, top_x):
        """ℓ lies where it should to within a fraction of a page pixel, in rows
        where nothing else is near it."""
        g = self.geometry
        for y in (200, 230, 400, 440, 540):
            row = int(g.canvas(0, y)[1])
            # The height of the row's pixel centres on the canvas.
            canvas_y = (row + 0.5 - g.canvas(0, 0)[1]) / g.scale
            expected = g.canvas(l_at(top_x, canvas_y), canvas_y)[0]
            found = ic.white_line_centre(shot, row, expected - 6 * g.scale, expected + 6 * g.scale)
            self.assertIsNotNone(found, f'ℓ with its top at {top_x}, at canvas y {y}')
            self.assertAlmostEqual(found, expected, delta=0.5,
                                   msg=f'ℓ with its top at {top_x}, at canvas y {y}')

    def assert_board_fits_the_page(self, shot):
        """The canvas's edges lie where the scale and the centring put them:
        its corner at a whole pixel, its size the scaled canvas's rounded up."""
        g = self.geometry
        middle_x, middle_y = g.canvas(403, 315)
        left, top = g.canvas(0, 0)
        right, bottom = left + math.ceil(806 * g.scale), top + math.ceil(630 * g.scale)
        margin = 4 * g.scale
        for along, at, start, end, expected in (
                ('x', middle_y, left - margin, left + margin, left),
                ('x', middle_y, right + margin, right - margin, right),
                ('y', g.window(700, 0)[0], top - margin, top + margin, top),
                ('y', middle_x, bottom + margin, bottom - margin, bottom)):
            found = ic.window_to_board_edge(shot, along, at, start, end)
            self.assertAlmostEqual(found, expected, delta=0.5, msg=f'the canvas edge along {along}')

    def changed_from(self, before, timeout=10):
        """The screenshot once the page shows something other than before."""
        deadline = time.monotonic() + timeout
        while True:
            shot = self.settled()
            if list(shot.getdata()) != list(before.getdata()) or time.monotonic() > deadline:
                return shot
            time.sleep(0.1)

    def canvas_box(self):
        """The canvas on the page, (left, top, right, bottom) in page pixels."""
        left, top = (round(v) for v in self.geometry.canvas(0, 0))
        right, bottom = (round(v) for v in self.geometry.canvas(806, 630))
        return left, top, right, bottom

    def open_share_view(self):
        """"共有" from the board's menu, its command before このソフトについて…:
        the screenshot with the view over the canvas."""
        before = self.settled()
        beside = self.geometry.window(3, 100)
        self.page.press(*beside, 'right')
        self.page.release(*beside, 'right')
        self.changed_from(before)
        self.page.key('ArrowUp', 38)
        self.page.key('ArrowUp', 38)
        self.page.key('Enter', 13)
        return self.settled()

    def view_buttons(self, shot):
        """The middles of the share view's buttons, left to right: light grey
        boxes on the board's green in a row along the canvas's foot."""
        left, top, right, bottom = self.canvas_box()
        a = ic.pixels(shot)

        def grey(y):
            row = a[y, left:right]
            return (row.min(axis=1) >= 200) & (row.max(axis=1) - row.min(axis=1) <= 16)

        for y in range(bottom - 1, (top + bottom) // 2, -1):
            inside = grey(y)
            runs, start = [], None
            for x, g in enumerate(list(inside) + [False]):
                if g and start is None:
                    start = x
                elif not g and start is not None:
                    if x - start >= 40:
                        runs.append((start, x))
                    start = None
            if runs:
                middles = []
                for first, last in runs:
                    x = (first + last) // 2
                    y_top = y
                    while y_top > top and grey(y_top - 1)[x]:
                        y_top -= 1
                    # Up to the text in the button's middle, or its top edge.
                    middles.append((left + x, (y + y_top) / 2 if y - y_top > 10 else y - 10))
                return middles
        return []

    def code_rows(self, shot):
        """(top, bottom) of the QR code's white square, down the canvas's middle."""
        left, top, right, bottom = self.canvas_box()
        a = ic.pixels(shot)
        column = (a[top:bottom, (left + right) // 2] == 255).all(axis=1)
        y = 0
        while y < len(column):
            if column[y]:
                end = y
                while end < len(column) and column[end]:
                    end += 1
                if end - y > 20:
                    # The square goes on below its first white run, through the modules.
                    last = max(i for i in range(len(column)) if column[i])
                    return top + y, top + last + 1
                y = end
            y += 1
        return None

    # device: 'mouse', 'finger' or 'pen'.
    def drag_on_window(self, start, end, device='mouse', page=None):
        page = page or self.page
        start, end = self.geometry.window(*start), self.geometry.window(*end)
        if device == 'finger':
            page.touch_drag(start, end)
        else:
            page.drag(start, end, pointer=device)

    def click_window(self, point, device='mouse'):
        x, y = self.geometry.window(*point)
        if device == 'finger':
            self.page.touch_drag((x, y), (x, y), steps=0)
        else:
            self.page.click(x, y, pointer=device)


class TestBoardPage(PageTest):
    def test_initial_screen_is_the_desktop_boards(self):
        shot = self.open_board()
        self.save(shot, 'initial-screen')
        self.assert_board_fits_the_page(shot)
        # The board's part of the page, up to the canvas's right edge: the
        # command bar stands in the layout's margin beyond it.
        left, top = int(self.geometry.left), int(self.geometry.top)
        width = CANVAS_ORIGIN[0] + 806
        board = shot.crop((left, top, left + width, top + BOARD_SIZE[1]))
        reference = Image.open(ARGS.reference).crop((0, 0, width, BOARD_SIZE[1]))
        in_place, unmatched = ic.compare(board, reference)
        self.assertLess(in_place, 0.005, 'share of pixels unlike the desktop board in place')
        self.assertLess(unmatched, 60, 'pixels unlike the desktop board even one pixel away')

    def test_board_is_put_on_the_page_once_as_it_opens(self):
        """The page puts the board into its canvas once as it opens, and not
        again while nothing on it changes."""
        script = self.page.send('Page.addScriptToEvaluateOnNewDocument', source=COUNT_PUTS)['identifier']
        try:
            self.page.navigate('about:blank')
            self.open_board()
            time.sleep(1)
            self.assertEqual(self.page.evaluate('window.boardPuts'), 1)
        finally:
            self.page.send('Page.removeScriptToEvaluateOnNewDocument', identifier=script)

    def test_browser_without_simd_is_told(self):
        """A browser whose WebAssembly lacks SIMD (Safari before 16.4) gets a
        page that says what the board needs, not a blank one."""
        script = self.page.send('Page.addScriptToEvaluateOnNewDocument',
                                source='WebAssembly.validate = () => false;')['identifier']
        try:
            self.page.set_viewport(*PAGE_SIZE)
            self.page.navigate(self.server.url)
            self.page.wait_for("document.getElementById('unsupported').style.display === 'block'")
            self.assertIn('SIMD', self.page.evaluate(
                "document.getElementById('unsupported').textContent"))
            self.assertEqual(self.page.evaluate("getComputedStyle(board).display"), 'none')
            self.assertEqual(self.page.evaluate("typeof Module === 'object' && !!Module.calledRun"),
                             False, 'the board never started')
        finally:
            self.page.send('Page.removeScriptToEvaluateOnNewDocument', identifier=script)

    def test_page_title_and_installable_app(self):
        self.open_board()
        self.assertEqual(self.page.evaluate('document.title'), '平行線と線分の比 (by j.Moravi)')
        manifest = self.page.send('Page.getAppManifest')
        self.assertEqual(manifest.get('errors'), [])
        errors = self.page.send('Page.getInstallabilityErrors')['installabilityErrors']
        self.assertEqual(errors, [])

    def test_swing_of_l(self):
        for device in DEVICES:
            with self.subTest(device=device):
                self.assert_l_runs_from(self.open_board(), 400)
                # Its top end: canvas (400, 125).
                self.drag_on_window((408, 173), (448, 173), device)
                shot = self.settled()
                self.save(shot, 'swing-of-l-' + device)
                self.assert_l_runs_from(shot, 440)
                for y in (200, 300):
                    self.assert_no_colour_near(shot, (l_at(400, y), y), ic.WHITE, 'ℓ where it was')

    def test_memo_stroke(self):
        for device in DEVICES:
            with self.subTest(device=device):
                self.open_board()
                stroke = (560, 150), (720, 230)
                box = (*map(int, self.geometry.canvas(*stroke[0])),
                       *map(int, self.geometry.canvas(*stroke[1])))
                # One tap turns memo mode on; a tap that also arrived as a
                # mouse click would turn it off again.
                self.click_window(MEMO, device)
                self.drag_on_window(*[(x + CANVAS_ORIGIN[0], y + CANVAS_ORIGIN[1])
                                      for x, y in stroke], device)
                shot = self.settled()
                self.save(shot, 'memo-' + device)
                self.assertGreater(ic.count(shot, box, ic.RED), 100, 'red stroke pixels')
                self.assert_colour_near(shot, (640, 190), ic.RED, 'the stroke')

    def test_finger_taps_beside_the_pens(self):
        """A finger's tap a few pixels off 黄 of either pen row chooses that
        row's 黄: the thick row's above it, the thin row's below it."""
        self.open_board()
        self.click_window(MEMO, 'finger')
        counts = []
        # 黄's widgets: (600, 8) and (600, 24), 57 x 17, in the window's layout.
        for row, tap in (('thick', (628, 4)), ('thin', (628, 44))):
            self.click_window(tap, 'finger')
            top = 170 if row == 'thick' else 260
            stroke = (560, top), (720, top)
            self.drag_on_window(*[(x + CANVAS_ORIGIN[0], y + CANVAS_ORIGIN[1])
                                  for x, y in stroke], 'finger')
            shot = self.settled()
            self.save(shot, 'pen-row-' + row)
            box = (*map(int, self.geometry.canvas(550, top - 10)),
                   *map(int, self.geometry.canvas(730, top + 10)))
            counts.append(ic.count(shot, box, ic.YELLOW))
            self.assertEqual(ic.count(shot, box, ic.RED), 0, f'the {row} row wrote red')
        thick, thin = counts
        self.assertGreater(thin, 100, 'yellow pixels of the thin stroke')
        self.assertGreater(thick, 1.5 * thin, 'the thick stroke against the thin one')

    def test_ipad_finger_undoes_a_reset(self):
        """On an iPad's page (1024 x 768, touch only), a finger's tap on
        初期画面 resets a swung ℓ, and a tap on 元に戻す, the first button of
        the command bar down the right of the canvas, brings it back."""
        self.page.send('Emulation.setTouchEmulationEnabled', enabled=True, maxTouchPoints=5)
        try:
            initial = self.open_board(1024, 768)
            self.save(initial, 'page-1024x768')
            g = self.geometry
            self.assertLess(g.left, g.centred_left, 'the board moved left to make room')
            # ℓ's top end, 45 whole page pixels right: a touch's position
            # reaches the board in whole pixels.
            start = tuple(round(v) for v in g.canvas(400, 125))
            top_x = 400 + 45 / g.scale
            self.page.touch_drag(start, (start[0] + 45, start[1]))
            self.assert_l_runs_from(self.settled(), top_x)
            self.click_window(RESET, 'finger')
            shot = self.settled()
            self.assert_l_runs_from(shot, 400)
            left, top = map(int, g.canvas(0, 0))
            canvas = (left, top, left + int(806 * g.scale), top + int(630 * g.scale))
            # (A line drawn again over a part repainted at this scale may
            # differ from the first paint by a level or two of its edges.)
            in_place, unmatched = ic.compare(shot.crop(canvas), initial.crop(canvas))
            self.assertEqual((in_place, unmatched), (0.0, 0), 'the canvas as it opened')
            right, top = g.canvas(806, 0)
            self.page.touch_drag((right + 30, top + 22), (right + 30, top + 22), steps=0)
            shot = self.settled()
            self.save(shot, 'ipad-reset-undone')
            self.assert_l_runs_from(shot, top_x)
        finally:
            self.page.send('Emulation.setTouchEmulationEnabled', enabled=False)

    def test_upright_ipad_page(self):
        """On an iPad's page upright (768 x 1024, touch only) the canvas is as
        wide as the page less its margins, the layout's controls stand in
        rows above it at a finger's size and the command bar below it; a
        finger's tap on 方眼, メモ, 太字 黄 and 元に戻す does what it does in
        the layout."""
        self.page.send('Emulation.setTouchEmulationEnabled', enabled=True, maxTouchPoints=5)
        try:
            initial = self.open_board(768, 1024)
            self.save(initial, 'page-768x1024')
            g = self.geometry
            self.assert_board_fits_the_page(initial)
            left, top = map(round, g.canvas(0, 0))
            self.assertEqual(left, 7, "the canvas's left margin")
            self.assertEqual(ic.window_to_board_edge(initial, 'x', top + 300, 768 - 2, 700), 761,
                             "the canvas's right edge")

            def tap(x, y):
                self.page.touch_drag((x, y), (x, y), steps=0)
                return self.settled()

            def canvas_box(x0, y0, x1, y1):
                return (*map(int, g.canvas(x0, y0)), *map(int, g.canvas(x1, y1)))

            # 方眼, in the first row above the canvas: the grid's dark lines
            # over a bare stretch of the board.
            bare = canvas_box(500, 30, 780, 110)
            dark = (0, 0, 0)
            self.assertEqual(ic.count(initial, bare, dark), 0)
            shot = tap(261, 102)
            self.assertGreater(ic.count(shot, bare, dark), 200, 'the grid after a tap on 方眼')
            # メモ and the thick row's 黄 in the rows below it, then a stroke.
            tap(427, 173)
            tap(583, 173)
            stroke = canvas_box(550, 160, 730, 180)
            self.page.touch_drag(g.canvas(560, 170), g.canvas(720, 170))
            shot = self.settled()
            self.save(shot, 'upright-stroke')
            self.assertGreater(ic.count(shot, stroke, ic.YELLOW), 300, 'the thick yellow stroke')
            # 元に戻す, the command bar's first button below the canvas,
            # where the screen reader's element for it says it is.
            self.page.wait_for("""[...document.querySelectorAll('#reader button')]
                                  .some(b => b.textContent === '元に戻す')""")
            undo_x, undo_y = self.page.evaluate("""(() => {
                const undo = [...document.querySelectorAll('#reader button')]
                    .find(b => b.textContent === '元に戻す').getBoundingClientRect();
                return [undo.x + undo.width / 2, undo.y + undo.height / 2];
            })()""")
            self.assertGreater(undo_y, g.canvas(0, 630)[1], '元に戻す below the canvas')
            shot = tap(round(undo_x), round(undo_y))
            self.assertEqual(ic.count(shot, stroke, ic.YELLOW), 0, 'the stroke taken back')
            self.assertGreater(ic.count(shot, bare, dark), 200, 'the grid still on')
        finally:
            self.page.send('Emulation.setTouchEmulationEnabled', enabled=False)

    def test_straight_line(self):
        shot = self.open_board()
        start, end = (450, 585), (780, 615)
        middle = ((start[0] + end[0]) / 2, (start[1] + end[1]) / 2)
        self.assert_no_colour_near(shot, middle, ic.WHITE, 'a line before any is drawn')
        self.click_window(LINES)
        self.drag_on_window(*[(x + CANVAS_ORIGIN[0], y + CANVAS_ORIGIN[1]) for x, y in (start, end)])
        shot = self.settled()
        self.save(shot, 'straight-line')
        for t in (0.25, 0.5, 0.75):
            point = (start[0] + (end[0] - start[0]) * t, start[1] + (end[1] - start[1]) * t)
            self.assert_colour_near(shot, point, ic.WHITE, 'the straight line')

    def test_right_press_resets_with_no_browser_menu(self):
        initial = self.open_board()
        self.page.evaluate("window.menus = []; window.addEventListener('contextmenu',"
                           " e => window.menus.push(e.defaultPrevented))")
        self.click_window(MEMO)
        self.drag_on_window((560, 200), (700, 260))
        self.drag_on_window((408, 173), (448, 173))  # memo mode: a stroke, not a swing
        self.assertNotEqual(list(self.settled().getdata()), list(initial.getdata()))
        x, y = self.geometry.canvas(600, 400)
        written = self.settled()
        self.page.press(x, y, 'right')
        self.page.release(x, y, 'right')
        shot = self.settled()
        self.save(shot, 'right-press-reset')
        # The canvas as it first was. (The option buttons keep their choice,
        # as on the desktop.)
        left, top = map(int, self.geometry.canvas(0, 0))
        canvas = (left, top, left + 806, top + 630)
        self.assertEqual(list(shot.crop(canvas).getdata()), list(initial.crop(canvas).getdata()),
                         'the initial canvas again')
        menus = self.page.evaluate('window.menus')
        self.assertTrue(menus, 'the right press asked for a context menu')
        self.assertTrue(all(menus), "the browser's context menu was not held back")

        # Undo gives the writing back, as on the desktop.
        self.page.control_key('z')
        shot = self.settled()
        self.save(shot, 'reset-undone')
        # (Its edges may differ by a level where the writing is drawn afresh.)
        in_place, unmatched = ic.compare(shot.crop(canvas), written.crop(canvas))
        self.assertLess(in_place, 0.001, 'share of the canvas unlike the writing before the reset')
        self.assertLess(unmatched, 20, 'pixels unlike the writing before the reset, even one away')
        self.assertGreater(ic.count(shot, (560, 200, 700, 260), ic.RED), 100, 'the stroke back')

    def test_windows_over_the_board_leave_nothing_behind(self):
        """The board's menu and the about box open over the board, and once
        they are closed the page shows the board exactly as before."""
        initial = self.open_board()
        # The window's margin left of the canvas, high enough for the menu,
        # whose entries are a finger's height, to open below it.
        beside = self.geometry.window(3, 100)
        self.page.press(*beside, 'right')
        self.page.release(*beside, 'right')
        menu = self.settled()
        self.save(menu, 'menu')
        under_menu = (int(beside[0]) + 4, int(beside[1]) + 4, int(beside[0]) + 80, int(beside[1]) + 60)
        self.assertGreater(ic.count_changed(menu, initial, under_menu), 1000, 'the menu shown')

        self.page.key('ArrowUp', 38)  # its last command: このソフトについて…
        self.page.key('Enter', 13)
        about = self.settled()
        self.save(about, 'about')
        middle = (300, 250, 520, 430)
        self.assertGreater(ic.count_changed(about, initial, middle), 1000, 'the about box shown')
        self.assertEqual(ic.count_changed(about, initial, under_menu), 0, 'the menu gone')

        self.page.key('Escape', 27)
        closed = self.settled()
        self.save(closed, 'about-closed')
        self.assertEqual(list(closed.getdata()), list(initial.getdata()), 'the board as before')

    def test_shared_link_opens_the_figure(self):
        """A link that "共有" gives opens the board with the teacher's figure: ℓ's
        top end at 440 as after a swing. A fragment that is no figure opens
        the initial board under a notice that Esc closes, and nothing of it
        reaches the page."""
        self.page.send('Page.enable')
        for fragment, top_x in (('figure=1,275,350,500,440,125,60,575,250,125,400,575', 440),
                                ('figure=1,<img src=x onerror=alert(1)>', 400)):
            with self.subTest(fragment=fragment):
                # From another page, so that the fragment is not a move within this one.
                self.page.navigate('about:blank')
                self.page.events.clear()
                shot = self.open_board(url=self.server.url + '#' + fragment)
                if top_x == 440:
                    self.save(shot, 'shared-link')
                else:
                    # No title bar of Qt's, with Qt's own icon (green as no
                    # pixel of the board is).
                    self.assertFalse((65, 205, 82) in set(shot.convert('RGB').getdata()),
                                     "Qt's icon on the notice")
                    self.page.key('Escape', 27)
                    closed = self.settled()
                    self.assertNotEqual(list(closed.getdata()), list(shot.getdata()),
                                        'a notice over the board, closed by Esc')
                    shot = closed
                self.assert_l_runs_from(shot, top_x)
                self.assertEqual(self.page.evaluate('document.images.length'), 0)
                self.page.send('Runtime.evaluate', expression='0')  # takes in what has arrived
                self.assertFalse([e for e in self.page.events
                                  if e.get('method') == 'Page.javascriptDialogOpening'])

    def test_share_view_code_reads_back_on_tablet_pages(self):
        """After drags by the mouse, "共有" shows the link with every number to a
        tenth of a canvas pixel, and its code as the page shows it reads back
        as that link at the view's size and at a quarter of it, on a tablet's
        page either way up."""
        for size in TABLET_PAGES:
            with self.subTest(page=size):
                self.page.navigate('about:blank')
                self.open_board(*size)
                self.drag_on_window((408, 173), (448.3, 173))  # ℓ's top end, from canvas x 400
                self.drag_on_window((38, 323), (38, 300.7))    # p, from canvas y 275
                self.settled()
                shot = self.open_share_view()
                self.save(shot, f'share-{size[0]}x{size[1]}')
                view = shot.crop(self.canvas_box())
                link = decoded(view)
                self.assertRegex(link, '^' + re.escape(self.server.url) + '#' + WRITTEN_FRAGMENT + '$')
                numbers = [float(n) for n in link.split('#')[1].split(':')[2:]]
                self.assertAlmostEqual(numbers[0], 252.7, delta=1, msg=link)  # p
                self.assertAlmostEqual(numbers[3], 440.3, delta=1, msg=link)  # ℓ's top end
                quarter = view.resize((view.width // 4, view.height // 4), Image.BOX)
                self.save(quarter, f'share-{size[0]}x{size[1]}-quarter')
                self.assertEqual(decoded(quarter), link, 'read at a quarter of the size')
                self.page.key('Escape', 27)
                self.settled()

    def test_copy_link(self):
        """"リンクをコピー" puts the link on the browser's clipboard; where the
        page may not write there, it selects the link in the view, for the user
        to copy."""
        origin = self.server.url.rstrip('/')
        self.page.navigate('about:blank')
        self.open_board(*TABLET_PAGES[0])
        # The clipboard takes writing only from a page that has the focus.
        self.page.send('Emulation.setFocusEmulationEnabled', enabled=True)
        try:
            # Emptied first, so that nothing from before can pass for the link.
            self.assertEqual(self.with_clipboard_permission(
                origin, "navigator.clipboard.writeText('').then(() => navigator.clipboard.readText())"),
                '', 'the clipboard emptied')
            shot = self.open_share_view()
            link = decoded(shot.crop(self.canvas_box()))
            buttons = self.view_buttons(shot)
            self.assertEqual(len(buttons), 2, 'リンクをコピー and 閉じる, and no share sheet here')
            self.page.click(*buttons[0])
            deadline = time.monotonic() + 10
            while ((copied := self.with_clipboard_permission(origin, 'navigator.clipboard.readText()'))
                   != link and time.monotonic() < deadline):
                time.sleep(0.2)
            self.assertEqual(copied, link)
            self.save(self.settled(), 'share-copied')
        finally:
            self.page.send('Browser.resetPermissions')
            self.page.send('Emulation.setFocusEmulationEnabled', enabled=False)

        # A page that may not write to the clipboard.
        no_clipboard = self.page.send(
            'Page.addScriptToEvaluateOnNewDocument',
            source="Object.defineProperty(Navigator.prototype, 'clipboard', {get: () => undefined});"
                   "document.execCommand = () => false;")['identifier']
        try:
            self.page.navigate('about:blank')
            self.open_board(*TABLET_PAGES[0])
            before = self.open_share_view()
            buttons = self.view_buttons(before)
            code_bottom = self.code_rows(before)[1]
            left, _, _, bottom = self.canvas_box()
            under_code = (left, code_bottom + 2, int(buttons[0][0]) - 40, bottom)
            self.page.click(*buttons[0])
            selected = self.changed_from(before)
            self.save(selected, 'share-selected')
            self.assertGreater(ic.count_changed(selected, before, under_code), 1000, 'the link selected')
        finally:
            self.page.send('Page.removeScriptToEvaluateOnNewDocument', identifier=no_clipboard)

    def test_share_sheet(self):
        """Where the browser has a share sheet (the Web Share API, as on
        tablets), "共有…" hands it the link, within the tap's gesture."""
        sheet = self.page.send('Page.addScriptToEvaluateOnNewDocument', source="""
navigator.canShare = data => typeof data.url === 'string';
navigator.share = data => {
  window.shared = {url: data.url, title: data.title, gesture: navigator.userActivation.isActive};
  return Promise.resolve();
};""")['identifier']
        try:
            self.page.navigate('about:blank')
            self.open_board(*TABLET_PAGES[1])
            shot = self.open_share_view()
            self.save(shot, 'share-sheet')
            link = decoded(shot.crop(self.canvas_box()))
            buttons = self.view_buttons(shot)
            self.assertEqual(len(buttons), 3, 'リンクをコピー, 共有… and 閉じる')
            self.page.click(*buttons[1])
            shared = self.page.wait_for('window.shared', timeout=10)
            self.assertEqual(shared, {'url': link, 'title': '平行線と線分の比 (by j.Moravi)',
                                      'gesture': True})
        finally:
            self.page.send('Page.removeScriptToEvaluateOnNewDocument', identifier=sheet)

    def test_changed_fragment_in_the_open_page(self):
        """A second link opened in the tab that shows the board changes the
        address's fragment alone: its figure is set as a step that Ctrl+Z takes
        back; a fragment that is no figure shows the notice, which Esc closes,
        and leaves the figure as it is."""
        self.page.navigate('about:blank')
        # The first in the link's first version, with which the page was opened.
        first = self.open_board(url=self.server.url + '#figure=1,275,350,500,440,125,60,575,250,125,400,575')
        self.assert_l_runs_from(first, 440)
        self.page.evaluate("location.hash = 'FIGURE:2:275:350:500:360:125:140:575:250:125:400:575'")
        second = self.changed_from(first)
        self.save(second, 'changed-fragment')
        self.assert_l_runs_from(second, 360)
        self.page.control_key('z')
        undone = self.changed_from(second)
        self.assert_l_runs_from(undone, 440)

        self.page.evaluate("location.hash = 'FIGURE:2:275:350:500:360'")
        notice = self.changed_from(undone)
        self.save(notice, 'changed-fragment-notice')
        middle = tuple(round(v) for v in (*self.geometry.canvas(200, 200), *self.geometry.canvas(600, 430)))
        self.assertGreater(ic.count_changed(notice, undone, middle), 1000, 'the notice shown')
        self.page.key('Escape', 27)
        closed = self.changed_from(notice)
        self.assert_l_runs_from(closed, 440)

    def save_into(self, folder):
        """"画像を保存…" by Ctrl+S, downloads going to the folder: the PNGs there."""
        self.page.allow_downloads(folder)
        self.page.control_key('s')
        deadline = time.monotonic() + 30
        while not (pictures := list(folder.glob('*.png'))) and time.monotonic() < deadline:
            time.sleep(0.1)
        self.assertEqual(len(pictures), 1, 'one PNG downloaded')
        return pictures

    def test_save_downloads_the_picture(self):
        self.open_board()
        folder = Path(tempfile.mkdtemp(prefix='board-downloads-'))
        try:
            pictures = self.save_into(folder)
            self.assertTrue(pictures[0].name.startswith('平行線と線分の比-'), pictures[0].name)
            with Image.open(pictures[0]) as picture:
                self.assertEqual(picture.format, 'PNG')
                self.assertEqual(picture.size, (1612, 1260))
        finally:
            shutil.rmtree(folder)

    def test_print_page_downloads_a_pdf(self):
        """"印刷用に保存…", fourth from the end of the board's menu, downloads the
        page to print: a PDF of one A4 page in landscape whose text a viewer
        reads, the figure's labels among it. (The page offers no "印刷…": were
        it there, the fourth from the end would be it, and nothing would come.)"""
        self.open_board()
        folder = Path(tempfile.mkdtemp(prefix='board-print-'))
        try:
            self.page.allow_downloads(folder)
            beside = self.geometry.window(3, 100)
            self.page.press(*beside, 'right')
            self.page.release(*beside, 'right')
            self.settled()
            for _ in range(4):  # このソフトについて…, 共有, 開く…, 印刷用に保存…
                self.page.key('ArrowUp', 38)
            self.page.key('Enter', 13)
            deadline = time.monotonic() + 30
            while not (pages := list(folder.glob('*.pdf'))) and time.monotonic() < deadline:
                time.sleep(0.1)
            self.assertEqual(len(pages), 1, 'one PDF downloaded')
            self.assertTrue(pages[0].name.startswith('平行線と線分の比-'), pages[0].name)
            info = subprocess.run(['pdfinfo', str(pages[0])], capture_output=True, text=True,
                                  check=True).stdout
            self.assertRegex(info, r'(?m)^Pages: +1$')
            # 297 x 210 mm in points, which Qt 6.8 writes rounded.
            size = re.search(r'(?m)^Page size: +([\d.]+) x ([\d.]+) pts', info)
            self.assertIsNotNone(size, info)
            self.assertAlmostEqual(float(size[1]), 841.89, delta=0.5)
            self.assertAlmostEqual(float(size[2]), 595.28, delta=0.5)
            text = subprocess.run(['pdftotext', str(pages[0]), '-'], capture_output=True,
                                  text=True, check=True).stdout
            for label in ('Ａ', 'Ｂ', 'Ｃ', "Ｂ'", "Ｃ'", '平行線と線分の比'):
                self.assertIn(label, text)
        finally:
            shutil.rmtree(folder)

    def test_saved_picture_opens_again_as_the_board(self):
        """The downloaded picture is the lesson: 開く… (Ctrl+O) takes it through
        the browser's file picker and gives back the board as saved. (The
        picker of a file input, as Firefox and Safari show it: the DevTools
        protocol cannot answer Chromium's file-system picker.)"""
        no_file_system_picker = self.page.send(
            'Page.addScriptToEvaluateOnNewDocument',
            source='delete window.showOpenFilePicker;')['identifier']
        self.open_board()
        self.drag_on_window((408, 173), (448, 173))
        self.settled()
        folder = Path(tempfile.mkdtemp(prefix='board-lesson-'))
        try:
            pictures = self.save_into(folder)

            self.page.navigate('about:blank')
            self.assert_l_runs_from(self.open_board(), 400)
            self.page.send('Page.enable')
            self.page.send('Page.setInterceptFileChooserDialog', enabled=True)
            self.page.events.clear()
            self.page.control_key('o')
            chooser = self.page.wait_for_event('Page.fileChooserOpened')
            self.page.send('DOM.setFileInputFiles', files=[str(pictures[0])],
                           backendNodeId=chooser['params']['backendNodeId'])
            deadline = time.monotonic() + 30
            while time.monotonic() < deadline:
                shot = self.settled()
                if ic.near(shot, *self.geometry.canvas(l_at(440, 300), 300), ic.WHITE, radius=1):
                    break
            self.save(shot, 'opened-lesson')
            self.assert_l_runs_from(shot, 440)
        finally:
            self.page.send('Page.setInterceptFileChooserDialog', enabled=False)
            self.page.send('Page.removeScriptToEvaluateOnNewDocument',
                           identifier=no_file_system_picker)
            shutil.rmtree(folder)

    def test_copy_puts_the_picture_on_the_clipboard(self):
        """Ctrl+C puts the picture that Save writes on the browser's
        clipboard, for any program on the machine to paste."""
        shown = self.open_board()
        origin = self.server.url.rstrip('/')
        # The clipboard takes writing only from a page that has the focus,
        # and gives back what it holds only with a permission.
        self.page.send('Emulation.setFocusEmulationEnabled', enabled=True)
        try:
            # Emptied first, so that no picture from before can pass for this one.
            self.assertIsNone(self.with_clipboard_permission(
                origin, "navigator.clipboard.writeText('').then(() => " + CLIPBOARD_PNG + ")"),
                'the clipboard emptied')
            self.page.control_key('c')
            deadline = time.monotonic() + 30
            while ((copied := self.with_clipboard_permission(origin, CLIPBOARD_PNG)) is None
                   and time.monotonic() < deadline):
                time.sleep(0.2)
            self.assertIsNotNone(copied, 'a PNG on the clipboard')
        finally:
            self.page.send('Browser.resetPermissions')
            self.page.send('Emulation.setFocusEmulationEnabled', enabled=False)
        picture = Image.open(io.BytesIO(base64.b64decode(copied.split(',', 1)[1])))
        self.assertEqual(picture.format, 'PNG')
        self.assertEqual(picture.size, (1612, 1260))
        # The canvas as the page shows it, drawn at twice its size.
        canvas = tuple(round(v) for v in (*self.geometry.canvas(0, 0), *self.geometry.canvas(806, 630)))
        halved = picture.convert('RGB').resize((806, 630), Image.BOX)
        in_place, _ = ic.compare(halved, shown.crop(canvas))
        # (A blank board would differ in 3 % of the pixels.)
        self.assertLess(in_place, 0.01, 'share of the picture unlike the canvas shown')

    def with_clipboard_permission(self, origin, expression):
        """The expression's value, evaluated with the permission that a script
        needs to use the clipboard; the board's own writing, on a key press,
        is tested without it."""
        self.page.send('Browser.grantPermissions', permissions=['clipboardReadWrite'], origin=origin)
        try:
            return self.page.evaluate(expression)
        finally:
            self.page.send('Browser.resetPermissions')

    def test_resized_page(self):
        self.open_board()
        for size in ((1400, 900), (600, 1000), (1000, 687)):
            with self.subTest(size=size):
                self.page.set_viewport(*size)
                self.geometry = Geometry(*size)
                self.page.evaluate("document.getElementById('reopen').click", awaited=False)
                shot = self.wait_for_board()
                self.save(shot, f'resized-{size[0]}x{size[1]}')
                # Bands in the window's colour beside the scaled board, or above and below it,
                # looked at below the command bar that stands in the band on the right.
                # (Upright, the bands above and below hold the controls.)
                left, top = self.geometry.window(0, 0)
                right, bottom = self.geometry.window(*BOARD_SIZE)
                for x, y in ((left / 2, size[1] - 10), ((right + size[0]) / 2, size[1] - 10),
                             (size[0] / 2, top / 2), (size[0] / 2, (bottom + size[1]) / 2)):
                    if self.geometry.upright:
                        break
                    if 0 <= x < size[0] - 1 and 0 <= y < size[1] - 1 and (x < left - 1 or x > right
                                                                        or y < top - 1 or y > bottom):
                        self.assertTrue(ic.near(shot, x, y, ic.WINDOW, radius=0, tolerance=0),
                                        f'band at {(x, y)}')
                self.assert_board_fits_the_page(shot)
                self.assert_l_runs_from(shot, 400)

        # A drag lands where it would on the board at its own size.
        self.drag_on_window((408, 173), (448, 173))
        shot = self.settled()
        self.save(shot, 'resized-swing-of-l')
        self.assert_l_runs_from(shot, 440)

    def test_high_density_screen(self):
        """Two device pixels to the page's pixel: the board is drawn at the
        screen's own resolution, and a drag still lands exactly."""
        self.page.set_viewport(*PAGE_SIZE, pixel_ratio=2)
        self.page.navigate(self.server.url)
        try:
            # The screenshot is in device pixels: twice the page's.
            self.geometry = Geometry(PAGE_SIZE[0] * 2, PAGE_SIZE[1] * 2)
            shot = self.wait_for_board()
            self.save(shot, 'pixel-ratio-2')
            self.assertEqual(shot.size, (PAGE_SIZE[0] * 2, PAGE_SIZE[1] * 2))
            self.assert_board_fits_the_page(shot)
            self.assert_l_runs_from(shot, 400)
            # Page pixels: the board at its own size.
            start, end = ([v / 2 for v in self.geometry.window(*p)] for p in ((408, 173), (448, 173)))
            self.page.drag(start, end)
            shot = self.settled()
            self.save(shot, 'pixel-ratio-2-swing-of-l')
            self.assert_l_runs_from(shot, 440)
        finally:
            self.page.set_viewport(*PAGE_SIZE)

    def test_end_leaves_an_ended_page_that_reopens(self):
        self.open_board()
        self.click_window(END)
        self.page.wait_for("getComputedStyle(document.getElementById('ended')).display === 'block'")
        self.assertEqual(self.page.evaluate("getComputedStyle(document.getElementById('board')).display"),
                         'none')
        self.assertIn('終了しました', self.page.evaluate('document.body.innerText'))
        self.save(self.page.screenshot(), 'ended')
        self.page.evaluate("document.getElementById('reopen').click()")
        self.wait_for_board()

    # The page's recovery copies in its local storage, by key.
    RECOVERY_COPIES = """Object.keys(localStorage).filter(k => k.startsWith('heikousen.recovery.'))"""

    def write_a_stroke(self):
        self.click_window(MEMO)
        self.drag_on_window(*[(x + CANVAS_ORIGIN[0], y + CANVAS_ORIGIN[1])
                              for x, y in ((300, 450), (420, 500))])
        self.click_window(MEMO)
        shot = self.settled()
        self.assert_colour_near(shot, (360, 475), ic.RED, 'the stroke')

    def assert_asked(self, shot):
        """The question over the board: the board dimmed behind it, not ended."""
        self.assertEqual(self.page.evaluate("getComputedStyle(document.getElementById('ended')).display"),
                         'none')
        x, y = self.geometry.canvas(40, 600)
        self.assertFalse(ic.near(shot, x, y, ic.BOARD, radius=0, tolerance=8), 'the board dimmed')

    def test_end_with_unkept_work_asks_first(self):
        self.open_board()
        self.page.evaluate('localStorage.clear()')
        self.write_a_stroke()
        self.click_window(END)
        shot = self.settled()
        self.save(shot, 'end-question')
        self.assert_asked(shot)
        # Esc goes back to the board as it was.
        self.page.key('Escape', 27)
        self.assert_colour_near(self.settled(), (360, 475), ic.RED, 'the stroke, back on the board')
        # "保存せずに終了", the second answer, ends it and leaves no copy behind.
        self.click_window(END)
        self.settled()
        self.page.key('Tab', 9)
        self.page.key('Enter', 13)
        self.page.wait_for("getComputedStyle(document.getElementById('ended')).display === 'block'")
        self.assertEqual(self.page.evaluate(self.RECOVERY_COPIES), [])

    def test_reload_with_unkept_work_warns_and_offers_it_back(self):
        self.open_board()
        self.page.evaluate('localStorage.clear()')
        self.write_a_stroke()
        self.page.wait_for(self.RECOVERY_COPIES + '.length === 1', timeout=10)
        left = self.page.evaluate(self.RECOVERY_COPIES)
        self.page.events.clear()
        self.page.send('Page.reload')  # the suite leaves it despite the warning
        dialog = self.page.wait_for_event('Page.javascriptDialogOpening')
        self.assertEqual(dialog['params']['type'], 'beforeunload')
        self.page.wait_for("document.getElementById('board').style.display === 'block'")
        x, y = self.geometry.canvas(40, 600)
        deadline = time.monotonic() + 30
        while ic.near(shot := self.settled(), x, y, ic.BOARD, radius=0, tolerance=8):
            self.assertLess(time.monotonic(), deadline, 'no offer of the copy')
        self.save(shot, 'recovery-offer')
        self.assert_asked(shot)
        self.page.key('Enter', 13)  # "板書を戻す"
        shot = self.settled()
        self.save(shot, 'recovery-brought-back')
        self.assert_colour_near(shot, (360, 475), ic.RED, 'the stroke, brought back')
        # One copy, the new page's own; the left one is gone.
        self.page.wait_for(self.RECOVERY_COPIES + f'.length === 1 && !{left}.includes({self.RECOVERY_COPIES}[0])',
                           timeout=10)
        # Undo takes the board back to the initial screen.
        self.page.control_key('z')
        self.assert_no_colour_near(self.settled(), (360, 475), ic.RED, 'the stroke, undone')


# The roles that a screen reader reads as controls or as the drawing.
READ_ROLES = ('button', 'checkbox', 'radio', 'image')


def read_tree(page):
    """What Chromium gives a screen reader: each control and the drawing, in
    reading order, as {name: (role, checked, disabled, group)} and the list
    of names; group is the name of the radio group around a radio button."""
    page.send('Accessibility.enable')
    nodes = page.send('Accessibility.getFullAXTree')['nodes']
    by_id = {node['nodeId']: node for node in nodes}
    read, order = {}, []

    def walk(node, group):
        if not node.get('ignored'):
            role = node['role'].get('value')
            name = node.get('name', {}).get('value', '')
            props = {p['name']: p['value'].get('value') for p in node.get('properties', [])}
            if role == 'radiogroup':
                group = name
            if role in READ_ROLES:
                read[name] = (role, props.get('checked'), bool(props.get('disabled')),
                              group if role == 'radio' else None)
                order.append(name)
        for child in node.get('childIds', []):
            if child in by_id:
                walk(by_id[child], group)

    walk(nodes[0], None)
    return read, order


def described(page, name='黒板'):
    """The description of the node so named."""
    page.send('Accessibility.enable')
    for node in page.send('Accessibility.getFullAXTree')['nodes']:
        if node.get('name', {}).get('value') == name:
            return node.get('description', {}).get('value', '')
    return None


# Every control the page shows, as the desktop names it, at the start: role,
# checked ('true', 'false' or None for a control that has no such state),
# disabled, and the radio group it is read in.
COLOURS = ('赤', '黄', '青')
READ_AT_START = {
    '黒板': ('image', None, False, None),
    '元に戻す': ('button', None, True, None),
    'やり直し': ('button', None, True, None),
    '長さと比': ('checkbox', 'false', False, None),
    '問題にする': ('checkbox', 'false', True, None),
    '方眼に合わせる': ('checkbox', 'false', False, None),
    'コピー': ('button', None, False, None),
    '画像を保存…': ('button', None, False, None),
    '開く…': ('button', None, False, None),
    'メニュー': ('button', None, False, None),
    '初期画面': ('button', None, False, None),
    '方眼': ('button', None, False, None),
    '直線': ('button', None, False, None),
    **{'直線の色 ' + c: ('radio', 'false', True, '直線の色') for c in COLOURS},
    '直線の色 白': ('radio', 'true', True, '直線の色'),
    **{f'直線 {k}': ('checkbox', 'false', False, None) for k in range(1, 6)},
    'メモ': ('button', None, False, None),
    **{f'{row} {pen}': ('radio', 'false', True, row)
       for row in ('太字', '細字') for pen in COLOURS + ('消しゴム',)},
    '太字 白': ('checkbox', 'false', True, None),
    '細字 白': ('checkbox', 'false', True, None),
    '終了': ('button', None, False, None),
}
# As the desktop's Tab goes from the canvas.
READING_ORDER = ['黒板', '元に戻す', 'やり直し', '長さと比', '問題にする', '方眼に合わせる', 'コピー', '画像を保存…',
                 '開く…', 'メニュー', '初期画面', '方眼', '直線',
                 *['直線の色 ' + c for c in COLOURS + ('白',)], *[f'直線 {k}' for k in range(1, 6)],
                 'メモ', *[f'{row} {pen}' for row in ('太字', '細字') for pen in COLOURS + ('消しゴム',)],
                 '太字 白', '細字 白', '終了']


class TestScreenReader(PageTest):
    """The page's accessibility tree, as Chromium hands it to a screen reader."""

    def open_read(self, width=1024, height=768):
        shot = self.open_board(width, height)
        self.page.wait_for("document.querySelectorAll('#reader [role=radio]').length === 12")
        return shot

    def reader_press(self, name):
        """A screen reader's press on the element so named."""
        self.page.evaluate(f"""[...document.querySelectorAll('#reader button')]
                               .find(b => b.textContent === {name!r}).click()""")

    def wait_read(self, name, expected):
        deadline = time.monotonic() + 10
        while (read := read_tree(self.page)[0].get(name)) != expected:
            if time.monotonic() > deadline:
                self.assertEqual(read, expected, name)
            time.sleep(0.1)

    def test_every_control_named_with_its_role_and_states(self):
        self.open_read()
        read, order = read_tree(self.page)
        for name, expected in READ_AT_START.items():
            with self.subTest(name=name):
                self.assertEqual(read.get(name), expected)
        self.assertEqual(order, READING_ORDER)
        # Qt's own switch, in English, is gone; nothing else is read unnamed.
        self.assertNotIn('Enable Screen Reader', read)
        self.assertNotIn('', read)

        # Memo mode, then 太字 赤 chosen on the board: the pens can act, the
        # thick row holds the choice, and the lines are still white.
        self.click_window(MEMO)
        self.wait_read('太字 赤', ('radio', 'false', False, '太字'))
        self.click_window((588, 16))
        self.wait_read('太字 赤', ('radio', 'true', False, '太字'))
        read = read_tree(self.page)[0]
        self.assertEqual(read['細字 赤'], ('radio', 'false', False, '細字'))
        self.assertEqual(read['直線の色 白'], ('radio', 'true', True, '直線の色'))
        self.assertEqual(read['元に戻す'][2], True, 'memo mode alone is no step')

        # A screen reader's press acts on the board: 方眼 shows the grid, a
        # step that can be undone.
        before = self.settled()
        self.reader_press('方眼')
        self.wait_read('元に戻す', ('button', None, False, None))
        left, top = map(int, self.geometry.canvas(600, 350))
        right, bottom = map(int, self.geometry.canvas(780, 550))
        self.assertGreater(ic.count_changed(self.settled(), before, (left, top, right, bottom)), 500,
                           'the grid shown')

    def test_description_follows_the_figure(self):
        self.open_read()
        initial = described(self.page)
        self.assertIn('p, q, r', initial)
        self.assertNotIn("A'", initial)
        spoken = "document.querySelector('#reader [role=status]').textContent"
        self.assertEqual(self.page.evaluate(spoken), '', 'nothing read out as the board opens')

        # p dragged down: ℓ and m cut it apart at A and A'; told once the drag ends.
        start, end = self.geometry.window(38, 323), self.geometry.window(38, 348)
        self.page.move(*start, held=False)
        self.page.press(*start)
        for step in range(1, 9):
            self.page.move(start[0], start[1] + (end[1] - start[1]) * step / 8)
        time.sleep(0.5)
        self.assertEqual(described(self.page), initial, 'told in the middle of a drag')
        self.page.release(*end)
        self.page.wait_for(f"document.getElementById('reader-description').textContent.includes(\"A', B', C'\")",
                           timeout=10)
        apart = described(self.page)
        self.assertIn("A', B', C'", apart)
        self.assertEqual(self.page.evaluate(spoken), apart, 'read out politely once the drag ended')

        # The readout, pressed through the tree: its rows end the description.
        self.reader_press('長さと比')
        self.wait_read('長さと比', ('checkbox', 'true', False, None))
        measured = described(self.page)
        self.assertTrue(measured.startswith(apart), measured)
        self.assertRegex(measured[len(apart):], r'AB\s*[:：]?')

        # The readout off and the drag undone: the description as it began.
        self.reader_press('長さと比')
        self.page.control_key('z')
        self.page.wait_for(f"!document.getElementById('reader-description').textContent.includes(\"A'\")",
                           timeout=10)
        self.assertEqual(described(self.page), initial)

    def reader_boxes(self):
        """Each read element's box on the page, by name."""
        return self.page.evaluate("""Object.fromEntries([...document.querySelectorAll(
            '#reader button, #reader [role=img]')].map(e => {
              const r = e.getBoundingClientRect();
              return [e.getAttribute('aria-label') || e.textContent, [r.left, r.top, r.width, r.height]];
            }))""")

    def test_boxes_follow_the_layout_as_the_tablet_turns(self):
        self.open_read(1024, 768)
        landscape = self.reader_boxes()
        self.page.set_viewport(768, 1024)
        self.geometry = Geometry(768, 1024)
        shot = self.wait_for_board()
        deadline = time.monotonic() + 10
        while (boxes := self.reader_boxes()) == landscape and time.monotonic() < deadline:
            time.sleep(0.1)
        self.save(shot, 'reader-portrait')
        self.assertEqual(set(boxes), set(READ_AT_START))
        # The drawing's box is the canvas, as the page shows it.
        left, top, width, height = boxes['黒板']
        g = self.geometry
        self.assertAlmostEqual(left, g.canvas(0, 0)[0], delta=1)
        self.assertAlmostEqual(top, g.canvas(0, 0)[1], delta=1)
        self.assertAlmostEqual(width, 806 * g.scale, delta=1.5)
        self.assertAlmostEqual(height, 630 * g.scale, delta=1.5)
        canvas = (left, top, left + width, top + height)
        for name, (left, top, width, height) in boxes.items():
            if name == '黒板':
                continue
            with self.subTest(name=name):
                self.assertGreater(width, 4)
                self.assertGreater(height, 4)
                self.assertLessEqual(left + width, 768 + 0.5, 'within the page')
                self.assertLessEqual(top + height, 1024 + 0.5, 'within the page')
                self.assertFalse(left < canvas[2] - 1 and left + width > canvas[0] + 1
                                 and top < canvas[3] - 1 and top + height > canvas[1] + 1,
                                 'clear of the canvas')
                # Where a control is drawn: something unlike the window's colour.
                box = tuple(int(v) for v in (left, top, left + width, top + height))
                unlike = sum(1 for x in range(box[0], box[2]) for y in range(box[1], box[3])
                             if not ic.near(shot, x, y, ic.WINDOW, radius=0, tolerance=24))
                self.assertGreater(unlike, 10, 'pixels of the control in its box')


class TestKeptSite(PageTest):
    """A first visit and the service worker: each test has a browser (nothing
    cached) and a copy of the site of its own."""

    def setUp(self):
        self.folder = Path(tempfile.mkdtemp(prefix='board-site-'))
        shutil.copytree(ARGS.site, self.folder / 'site')
        self.own_server = SiteServer(self.folder / 'site')
        self.own_browser = Chromium(*PAGE_SIZE)
        self.own_page = self.own_browser.page()

    def tearDown(self):
        self.own_page.close()
        self.own_browser.close()
        if self.own_server:
            self.own_server.stop()
        shutil.rmtree(self.folder)

    def kept_files(self):
        """Files in each of the site's caches, by cache."""
        return self.own_page.evaluate("""(async () => {
            await navigator.serviceWorker.ready;
            const kept = {};
            for (const name of await caches.keys())
                kept[name] = (await (await caches.open(name)).keys()).length;
            return kept; })()""")

    def wait_until_kept(self):
        listed = (self.folder / 'site' / 'service-worker.js').read_text()
        files = listed.split('const FILES = ')[1].split(';')[0].count(',') + 1
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            kept = self.kept_files()
            if kept and max(kept.values()) == files:
                return kept
            time.sleep(0.2)
        raise TimeoutError('the service worker never kept the site')

    def test_first_visit_from_pythons_server_then_with_no_network(self):
        """`python3 -m http.server`, which compresses nothing, sends the
        program as the site keeps it, compressed: what comes for it is its
        file's size, and nothing else of the page comes in more than 100 KB
        (the .wasm as built is 14 MB, its .js 258 KB). The site then opens
        with the server stopped."""
        self.own_server.stop()
        self.own_server = PythonHttpServer(self.folder / 'site')
        self.own_page.send('Network.enable')
        self.own_page.events.clear()
        self.open_board(page=self.own_page, url=self.own_server.url)
        received = bytes_received(self.own_page.events)
        program = (self.folder / 'site' / 'heikousen.wasm.gz').stat().st_size
        self.assertLess(program, 6_000_000)
        # Its headers are a few hundred bytes.
        self.assertGreaterEqual(received.get('/heikousen.wasm.gz', 0), program)
        self.assertLess(received['/heikousen.wasm.gz'], program + 1000)
        self.assertEqual({path: size for path, size in received.items() if size > 100_000},
                         {'/heikousen.wasm.gz': received['/heikousen.wasm.gz']})
        self.assertEqual([path for path in ('/heikousen.wasm', '/heikousen.js', '/qtloader.js')
                          if path in received], [])
        self.own_page.send('Network.disable')

        self.wait_until_kept()
        url = self.own_server.url
        self.own_server.stop()
        self.own_server = None
        shot = self.open_board(page=self.own_page, url=url)
        self.save(shot, 'no-network')
        self.assert_l_runs_from(shot, 400)
        self.drag_on_window((408, 173), (448, 173), page=self.own_page)
        self.assert_l_runs_from(self.settled(self.own_page), 440)

    def test_server_that_marks_the_files_gzip_encoded(self):
        """A server that says that the .gz files are gzip-encoded: the browser
        inflates them, and the page takes them as they come; the bar still
        reaches 100 %."""
        self.own_server.stop()
        self.own_server = SiteServer(self.folder / 'site', handler_class=GzipEncodingHandler)
        self.own_page.send('Network.enable')
        self.own_page.events.clear()
        shot = self.open_board(page=self.own_page, url=self.own_server.url)
        self.assert_l_runs_from(shot, 400)
        received = bytes_received(self.own_page.events)['/heikousen.wasm.gz']
        self.assertLess(received, (self.folder / 'site' / 'heikousen.wasm.gz').stat().st_size + 1000)
        self.assertEqual(self.own_page.evaluate("document.getElementById('progress').value"), 100)
        self.own_page.send('Network.disable')

    def test_progress_shows_while_the_board_loads(self):
        """Over school Wi-Fi the loading notice's bar rises with the bytes
        read, its text saying how far in Japanese, to 100 % before the
        board shows."""
        page = self.own_page
        page.send('Network.enable')
        page.send('Network.emulateNetworkConditions', **SCHOOL_NETWORK)
        page.send('Page.addScriptToEvaluateOnNewDocument', source=WATCH_PROGRESS)
        page.set_viewport(*PAGE_SIZE)
        page.navigate(self.own_server.url)
        page.wait_for('window.seenProgress && seenProgress.some(([value]) => value >= 40)', timeout=60)
        self.save(page.screenshot(), 'loading')
        self.geometry = Geometry(*PAGE_SIZE)
        self.wait_for_board(page)
        seen = page.evaluate('seenProgress')
        self.assertEqual(seen[0][:2], [0, '読み込み中…'])
        values = [value for value, *_ in seen]
        self.assertEqual(values, sorted(values), 'the bar never goes back')
        self.assertEqual(values[-1], 100)
        self.assertGreater(len({v for v in values if 0 < v < 100}), 10, 'values on the way')
        for value, text, shown, board in seen[1:]:
            self.assertEqual(text, f'読み込み中… {value} %')
            self.assertTrue(shown or board, f'the bar at {value} %')
        page.send('Network.disable')

    def test_new_version_replaces_the_kept_one(self):
        page, url = self.own_page, self.own_server.url
        self.open_board(page=page, url=url)
        first = self.wait_until_kept()

        site = self.folder / 'site'
        index = site / 'index.html'
        index.write_text(index.read_text().replace('<head>', '<head><meta name="site" content="2">'))
        worker = site / 'service-worker.js'
        worker.write_text(worker.read_text().replace("const VERSION = '", "const VERSION = '2"))

        # The next visit still shows the kept version, and fetches the new one.
        self.open_board(page=page, url=url)
        self.assertIsNone(page.evaluate("document.querySelector('meta[name=site]')"))
        page.wait_for('navigator.serviceWorker.getRegistration().then(r => !!(r && r.waiting))')
        # The visit after shows the new one, and only it is kept.
        self.open_board(page=page, url=url)
        page.wait_for("document.querySelector('meta[name=site]') !== null")
        self.wait_for_board(page)
        kept = self.wait_until_kept()
        self.assertEqual(len(kept), 1)
        self.assertNotEqual(set(kept), set(first))


def main():
    global ARGS
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument('--site', required=True, help='the built site folder')
    parser.add_argument('--reference', required=True, help="the desktop board's initial screen")
    parser.add_argument('--output', help='where to keep screenshots')
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == '__main__':
    main()
